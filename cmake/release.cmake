# The release: what `cmake --install` puts where, the manual pages, the package's documents, and
# the Debian package that `cpack -G DEB` makes in the build folder.
#
#   bin/tract                       the booklet reader
#   bin/bijbel                      a launcher: runs the Bible reader in the current folder when
#                                   that holds a book file, else in the installed books' folder
#   libexec/velmaris/bijbel         the Bible reader itself (the build's bible/bible)
#   libexec/velmaris/bijbelmodule   its reader of Bible modules, the one program with libsword
#   share/velmaris/books/           the five book files
#   share/man/man1/, share/man/nl/man1/   tract(1) and bijbel(1) in English and in Dutch
#   share/doc/velmaris/             copyright, changelog.gz and README (the README's Dutch part)
#
# The Bible reader is installed as bijbel, since Debian's bible-kjv already owns /usr/bin/bible
# and bible(1); the build tree and the tests go on calling it bible.
include(GNUInstallDirs)

# Every folder the install makes is rwxr-xr-x whatever the umask, as files are rw-r--r-- and
# programs rwxr-xr-x, so that the tree and the package are the same under any umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(velmaris_programdir ${CMAKE_INSTALL_LIBEXECDIR}/velmaris)
set(velmaris_bookdir ${CMAKE_INSTALL_DATADIR}/velmaris/books)
set(velmaris_bookfiles PSALMEN LUKAS JOHANNES HANDELIN.GEN ROMEINEN)

# The launcher finds the program and the books from its own folder, so the paths it holds are
# relative to the installed bin folder and stay right under DESTDIR or another prefix.
file(RELATIVE_PATH launcher_program ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/velmaris/bijbel)
file(RELATIVE_PATH launcher_books ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/velmaris/books)
configure_file(${CMAKE_CURRENT_LIST_DIR}/bijbel-launcher.sh.in
               ${CMAKE_BINARY_DIR}/launcher/bijbel @ONLY)

# A program installed under its installed name (install(TARGETS) would keep the target's), and
# stripped when the install strips (cmake --install --strip, cpack) as Debian strips programs:
# no symbols and no .comment section. A program names itself in its messages by the name it
# was started under, so the installed reader says bijbel.
function(installprogram target destination name)
  install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION ${destination} RENAME ${name})
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(
        COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/${name}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endfunction()

installprogram(tract ${CMAKE_INSTALL_BINDIR} tract)
installprogram(bible ${velmaris_programdir} bijbel)
installprogram(bijbelmodule ${velmaris_programdir} bijbelmodule)
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/bijbel DESTINATION ${CMAKE_INSTALL_BINDIR})
list(TRANSFORM velmaris_bookfiles PREPEND ${CMAKE_BINARY_DIR}/books/
     OUTPUT_VARIABLE velmaris_bookpaths)
install(FILES ${velmaris_bookpaths} DESTINATION ${velmaris_bookdir})
install(FILES ${PROJECT_SOURCE_DIR}/completion/bijbel
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# Manual pages and the changelog are compressed as Debian keeps them, when gzip is at hand:
# gzip -9n, with no name and no time in the file, so two builds give the same bytes.
find_program(GZIP_PROGRAM gzip)
set(velmaris_releasefiles)
function(installcompressed source copy destination)
  if(GZIP_PROGRAM)
    add_custom_command(
      OUTPUT ${copy}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
      COMMAND ${GZIP_PROGRAM} -9nf ${copy}
      DEPENDS ${source}
      COMMENT "Compressing ${copy}")
    set(velmaris_releasefiles ${velmaris_releasefiles} ${copy}.gz PARENT_SCOPE)
    install(FILES ${copy}.gz DESTINATION ${destination})
  else()
    get_filename_component(name ${copy} NAME)
    install(FILES ${source} DESTINATION ${destination} RENAME ${name})
  endif()
endfunction()

foreach(page man1/tract.1 man1/bijbel.1 nl/man1/tract.1 nl/man1/bijbel.1)
  get_filename_component(section ${page} DIRECTORY)
  installcompressed(${PROJECT_SOURCE_DIR}/man/${page} ${CMAKE_BINARY_DIR}/man/${page}
                    ${CMAKE_INSTALL_MANDIR}/${section})
endforeach()

# The package's documents: the licence terms in Debian's machine-readable form, the changelog
# and, for the readers, the Dutch part of the README.
installcompressed(${PROJECT_SOURCE_DIR}/debian/changelog ${CMAKE_BINARY_DIR}/doc/changelog
                  ${CMAKE_INSTALL_DOCDIR})
set(readerdoc ${CMAKE_BINARY_DIR}/doc/README)
add_custom_command(
  OUTPUT ${readerdoc}
  COMMAND ${CMAKE_COMMAND} -DREADME=${PROJECT_SOURCE_DIR}/README.md -DOUTPUT=${readerdoc}
          -P ${CMAKE_CURRENT_LIST_DIR}/readerdoc.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_LIST_DIR}/readerdoc.cmake
  COMMENT "Taking the readers' part of the README")
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${readerdoc}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_target(releasefiles ALL DEPENDS ${velmaris_releasefiles} ${readerdoc})

if(BUILD_TESTING)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/release ${PROJECT_BINARY_DIR}/tests/release)
endif()

# The Debian package: `cpack -G DEB` in the build folder gives velmaris_VERSION_ARCH.deb, with
# the fields of debian/control (cmake/debianmeta.cmake reads them).
set(CPACK_PACKAGE_NAME ${velmaris_package})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${velmaris_maintainer})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${velmaris_summary})
set(CPACK_PACKAGE_DESCRIPTION ${velmaris_description})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${velmaris_homepage})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION ${velmaris_section})
set(CPACK_DEBIAN_PACKAGE_PRIORITY ${velmaris_priority})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
# dpkg-shlibdeps names the dependencies where it can run, which takes `file` beside it; else
# cpackproject.cmake names them from the built programs.
find_program(DPKG_SHLIBDEPS_PROGRAM dpkg-shlibdeps)
find_program(FILE_PROGRAM file)
if(DPKG_SHLIBDEPS_PROGRAM AND FILE_PROGRAM)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/cpackprograms.cmake
     CONTENT "set(velmaris_programs \"$<TARGET_FILE:tract>;$<TARGET_FILE:bible>;$<TARGET_FILE:bijbelmodule>\")\n")
set(CPACK_VELMARIS_PROGRAMS ${CMAKE_BINARY_DIR}/cpackprograms.cmake)
set(CPACK_VELMARIS_READELF ${CMAKE_READELF})
set(CPACK_VELMARIS_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpackproject.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debmodes.cmake)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/build-[^/]*/")
include(CPack)

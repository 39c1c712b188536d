# The release: what `cmake --install` puts where, the manual pages, and the Debian package that
# `cpack -G DEB` makes in the build folder.
#
#   bin/tract                       the booklet reader
#   bin/bible                       a launcher: runs the Bible reader in the current folder when
#                                   that holds a book file, else in the installed books' folder
#   libexec/velmaris/bible          the Bible reader itself
#   share/velmaris/books/           the five book files
#   share/man/man1/, share/man/nl/man1/   tract(1) and bible(1) in English and in Dutch
include(GNUInstallDirs)

set(velmaris_programdir ${CMAKE_INSTALL_LIBEXECDIR}/velmaris)
set(velmaris_bookdir ${CMAKE_INSTALL_DATADIR}/velmaris/books)
set(velmaris_bookfiles PSALMEN LUKAS JOHANNES HANDELIN.GEN ROMEINEN)

# The launcher finds the program and the books from its own folder, so the paths it holds are
# relative to the installed bin folder and stay right under DESTDIR or another prefix.
file(RELATIVE_PATH launcher_program ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/velmaris/bible)
file(RELATIVE_PATH launcher_books ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/velmaris/books)
configure_file(${CMAKE_CURRENT_LIST_DIR}/bible-launcher.sh.in
               ${CMAKE_BINARY_DIR}/launcher/bible @ONLY)

install(TARGETS tract RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS bible RUNTIME DESTINATION ${velmaris_programdir})
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/bible DESTINATION ${CMAKE_INSTALL_BINDIR})
list(TRANSFORM velmaris_bookfiles PREPEND ${CMAKE_BINARY_DIR}/books/
     OUTPUT_VARIABLE velmaris_bookpaths)
install(FILES ${velmaris_bookpaths} DESTINATION ${velmaris_bookdir})

# The manual pages, compressed as Debian keeps them when gzip is at hand.
find_program(GZIP_PROGRAM gzip)
set(velmaris_manpages man1/tract.1 man1/bible.1 nl/man1/tract.1 nl/man1/bible.1)
set(velmaris_manfiles)
foreach(page ${velmaris_manpages})
  get_filename_component(section ${page} DIRECTORY)
  set(source ${PROJECT_SOURCE_DIR}/man/${page})
  if(GZIP_PROGRAM)
    set(copy ${CMAKE_BINARY_DIR}/man/${page})
    add_custom_command(
      OUTPUT ${copy}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
      COMMAND ${GZIP_PROGRAM} -9nf ${copy}
      DEPENDS ${source}
      COMMENT "Compressing the manual page ${page}")
    list(APPEND velmaris_manfiles ${copy}.gz)
    install(FILES ${copy}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${section})
  else()
    install(FILES ${source} DESTINATION ${CMAKE_INSTALL_MANDIR}/${section})
  endif()
endforeach()
add_custom_target(manpages ALL DEPENDS ${velmaris_manfiles})

add_subdirectory(${PROJECT_SOURCE_DIR}/tests/release ${PROJECT_BINARY_DIR}/tests/release)

# The Debian package: `cpack -G DEB` in the build folder gives velmaris_VERSION_ARCH.deb.
set(CPACK_PACKAGE_NAME velmaris)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Stichting De Kandelaar")
set(CPACK_PACKAGE_CONTACT "Joris van Kandelaar <joris@kandelaar.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Dutch reading programs: the booklet Velmaris and a Bible reader")
set(CPACK_PACKAGE_DESCRIPTION
    "Two full-screen, keyboard-driven reading programs for an 80x25 colour text
screen in a terminal, all their text in Dutch.

tract shows the booklet Velmaris: 107 pages about the Bible in a framed
reader, with a contents screen of 38 chapters.

bible shows Bible portions in the Statenvertaling wording (twenty Psalms,
Lukas, Johannes, Handelingen, Romeinen), with menus for book and chapter, a
guide through fourteen key texts and three info pages.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
find_program(DPKG_SHLIBDEPS_PROGRAM dpkg-shlibdeps)
if(DPKG_SHLIBDEPS_PROGRAM)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # What the programs link against on Debian 12, named by hand.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6 (>= 2.34), libtinfo6 (>= 6)")
endif()
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/build-[^/]*/")
include(CPack)

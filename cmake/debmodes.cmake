# Run by cpack after it has made the package (CPACK_POST_BUILD_SCRIPTS): cpack gives the three
# members of the .deb (an ar archive: debian-binary, control.tar.gz, data.tar.gz) the modes of
# its scratch files, which follow the umask; they are set to rw-r--r--, as dpkg-deb writes them,
# so that the package has the same bytes under any umask.
#
# An ar archive is the line "!<arch>\n" followed by the members, each a 60-byte header and its
# data, padded to an even length; in the header the mode stands in octal at byte 40 (8 bytes)
# and the data's length in decimal at byte 48 (10 bytes).
set(wantedmode "100644  ")
file(WRITE ${CPACK_TOPLEVEL_DIRECTORY}/debmode "${wantedmode}")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE ${package} end)
  set(offset 8)
  while(offset LESS end)
    file(READ ${package} header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 40 8 mode)
    string(SUBSTRING "${header}" 48 10 length)
    string(STRIP "${length}" length)
    if(NOT length MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${package}: no ar member header at byte ${offset}")
    endif()
    if(NOT mode STREQUAL wantedmode)
      math(EXPR at "${offset} + 40")
      execute_process(COMMAND dd if=${CPACK_TOPLEVEL_DIRECTORY}/debmode of=${package} bs=1
                              seek=${at} count=8 conv=notrunc status=none
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()
    math(EXPR offset "${offset} + 60 + ${length} + ${length} % 2")
  endwhile()
endforeach()
file(REMOVE ${CPACK_TOPLEVEL_DIRECTORY}/debmode)

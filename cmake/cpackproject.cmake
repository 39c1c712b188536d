# Read by cpack before it makes each package, after the build: the package's time stamps and,
# where dpkg-shlibdeps cannot run, its dependencies.

# Every file in the package carries the time of the last commit, or outside a git checkout the
# date of the changelog's last entry, so that two builds of one source give the same package.
# A SOURCE_DATE_EPOCH already set is kept.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git log -1 --format=%ct
                  WORKING_DIRECTORY ${CPACK_VELMARIS_SOURCE_DIR}
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT epoch MATCHES "^[0-9]+$")
    execute_process(COMMAND dpkg-parsechangelog -STimestamp
                            -l ${CPACK_VELMARIS_SOURCE_DIR}/packaging/changelog
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  else()
    message(WARNING "Neither git nor dpkg-parsechangelog gave a date: the package carries the "
                    "time of this build")
  endif()
endif()

# The Debian package of each shared library the programs may need (its soname as a pattern),
# with the least version that offers what they use; libc6's version comes from the programs'
# own symbol versions.
set(packagesofsonames
    "^libc\\.so\\.6$=libc6"
    "^libm\\.so\\.6$=libc6"
    "^ld-linux[-a-z0-9_]*\\.so\\.[0-9]+$=libc6"
    "^libncursesw\\.so\\.6$=libncursesw6 (>= 6)"
    "^libtinfo\\.so\\.6$=libtinfo6 (>= 6)")

# Sets `out` to the dependencies of the built programs: the package of every library they name
# (a library not in the table above is an error, so that none is left out), and libc6 at the
# highest GLIBC_ symbol version that they use.
function(programdependencies out)
  include(${CPACK_VELMARIS_PROGRAMS}) # velmaris_programs
  if(NOT CPACK_VELMARIS_READELF)
    message(FATAL_ERROR "Naming the package's dependencies needs readelf (binutils), or "
                        "dpkg-shlibdeps with file (dpkg-dev and file) at configure time")
  endif()
  set(packages)
  set(glibc 0)
  foreach(program IN LISTS velmaris_programs)
    execute_process(COMMAND ${CPACK_VELMARIS_READELF} --wide --dynamic --version-info ${program}
                    OUTPUT_VARIABLE elf RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "readelf cannot read ${program}")
    endif()
    string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]*\\]" needed "${elf}")
    foreach(line IN LISTS needed)
      string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" soname "${line}")
      set(package)
      foreach(entry IN LISTS packagesofsonames)
        string(FIND "${entry}" "=" split)
        string(SUBSTRING "${entry}" 0 ${split} pattern)
        math(EXPR split "${split} + 1")
        if(soname MATCHES "${pattern}")
          string(SUBSTRING "${entry}" ${split} -1 package)
        endif()
      endforeach()
      if(NOT package)
        message(FATAL_ERROR "${program} needs ${soname}, whose Debian package is unknown: "
                            "name it in cmake/cpackproject.cmake")
      endif()
      list(APPEND packages "${package}")
    endforeach()
    string(REGEX MATCHALL "GLIBC_[0-9]+(\\.[0-9]+)+" versions "${elf}")
    foreach(version IN LISTS versions)
      string(REPLACE "GLIBC_" "" version ${version})
      if(version VERSION_GREATER glibc)
        set(glibc ${version})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES packages)
  list(TRANSFORM packages REPLACE "^libc6$" "libc6 (>= ${glibc})")
  list(SORT packages)
  list(JOIN packages ", " depends)
  set(${out} "${depends}" PARENT_SCOPE)
endfunction()

if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
  programdependencies(CPACK_DEBIAN_PACKAGE_DEPENDS)
  message(STATUS "Depends, from the programs: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
endif()

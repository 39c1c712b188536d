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
                            -l ${CPACK_VELMARIS_SOURCE_DIR}/debian/changelog
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  else()
    message(WARNING "Neither git nor dpkg-parsechangelog gave a date: the package carries the "
                    "time of this build")
  endif()
endif()

# The Debian package of each shared library the programs may need (its soname as a pattern).
# A package named with a version asks that version; one named alone asks the least version that
# offers every symbol version the programs use from it: libc6 the highest GLIBC_ version
# itself, the C++ runtime's packages the version in the table below.
set(packagesofsonames
    "^libc\\.so\\.6$=libc6"
    "^libm\\.so\\.6$=libc6"
    "^ld-linux[-a-z0-9_]*\\.so\\.[0-9]+$=libc6"
    "^libncursesw\\.so\\.6$=libncursesw6 (>= 6)"
    "^libtinfo\\.so\\.6$=libtinfo6 (>= 6)"
    "^libstdc\\+\\+\\.so\\.6$=libstdc++6"
    "^libgcc_s\\.so\\.1$=libgcc-s1"
    "^libsword\\.so\\.1\\.9\\.0$=libsword1.9.0 (>= 1.9.0+dfsg)")

# The version of libstdc++6 and libgcc-s1 that first offers each symbol version, as Debian's
# symbols files of these packages give it (every symbol of a symbol version has the same).
set(versionsofnodes
    CXXABI_1.3=4.1.1 CXXABI_1.3.1=4.1.1 CXXABI_1.3.2=4.3 CXXABI_1.3.3=4.3 CXXABI_1.3.4=4.3
    CXXABI_1.3.5=4.3 CXXABI_1.3.6=4.3 CXXABI_1.3.7=4.3 CXXABI_1.3.8=4.3 CXXABI_1.3.9=5
    CXXABI_1.3.10=6 CXXABI_1.3.11=10.2 CXXABI_1.3.12=9 CXXABI_1.3.13=11 CXXABI_FLOAT128=5
    GLIBCXX_3.4=4.1.1 GLIBCXX_3.4.1=4.1.1 GLIBCXX_3.4.2=4.1.1 GLIBCXX_3.4.3=4.1.1
    GLIBCXX_3.4.4=4.1.1 GLIBCXX_3.4.5=4.1.1 GLIBCXX_3.4.6=4.1.1 GLIBCXX_3.4.7=4.1.1
    GLIBCXX_3.4.8=4.1.1 GLIBCXX_3.4.9=4.2.1 GLIBCXX_3.4.10=4.3 GLIBCXX_3.4.11=4.4
    GLIBCXX_3.4.12=4.4 GLIBCXX_3.4.13=4.4.2 GLIBCXX_3.4.14=4.5 GLIBCXX_3.4.15=4.6
    GLIBCXX_3.4.16=4.6 GLIBCXX_3.4.17=4.7 GLIBCXX_3.4.18=4.8 GLIBCXX_3.4.19=4.8
    GLIBCXX_3.4.20=4.9 GLIBCXX_3.4.21=5.2 GLIBCXX_3.4.22=6 GLIBCXX_3.4.23=10.2
    GLIBCXX_3.4.24=7 GLIBCXX_3.4.25=8 GLIBCXX_3.4.26=9 GLIBCXX_3.4.27=9.1 GLIBCXX_3.4.28=10.2
    GLIBCXX_3.4.29=11 GLIBCXX_3.4.30=12
    GCC_3.0=3.0 GCC_3.3=3.3 GCC_3.3.1=3.3.1 GCC_3.4=3.4 GCC_3.4.2=3.4.2 GCC_3.4.4=3.4.4
    GCC_4.0.0=4.0 GCC_4.2.0=4.2 GCC_4.3.0=4.3 GCC_4.7.0=4.7 GCC_4.8.0=4.8 GCC_7.0.0=7
    GCC_12.0.0=12)

# Sets `out` to the Debian package of the library `soname`, as named in the table (an unknown
# library is an error, so that none is left out).
function(packageofsoname out soname)
  foreach(entry IN LISTS packagesofsonames)
    string(FIND "${entry}" "=" split)
    string(SUBSTRING "${entry}" 0 ${split} pattern)
    math(EXPR split "${split} + 1")
    if(soname MATCHES "${pattern}")
      string(SUBSTRING "${entry}" ${split} -1 package)
      set(${out} "${package}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "The programs need ${soname}, whose Debian package is unknown: "
                      "name it in cmake/cpackproject.cmake")
endfunction()

# Sets `out` to the package version that first offers the symbol version `node`.
function(versionofnode out node)
  if(node MATCHES "^GLIBC_([0-9]+(\\.[0-9]+)+)$")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
    return()
  endif()
  foreach(entry IN LISTS versionsofnodes)
    if(entry MATCHES "^${node}=(.*)$")
      set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "The programs use the symbol version ${node}, whose package version "
                      "is unknown: name it in cmake/cpackproject.cmake")
endfunction()

# Sets `out` to the dependencies of the built programs: the package of every library they name
# (readelf's NEEDED entries), with the version that the symbol versions they need from it ask
# (readelf's version needs: a "File:" line and its "Name:" lines below it).
function(programdependencies out)
  include(${CPACK_VELMARIS_PROGRAMS}) # velmaris_programs
  if(NOT CPACK_VELMARIS_READELF)
    message(FATAL_ERROR "Naming the package's dependencies needs readelf (binutils), or "
                        "dpkg-shlibdeps with file (dpkg-dev and file) at configure time")
  endif()
  set(packages)
  foreach(program IN LISTS velmaris_programs)
    execute_process(COMMAND ${CPACK_VELMARIS_READELF} --wide --dynamic --version-info ${program}
                    OUTPUT_VARIABLE elf RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "readelf cannot read ${program}")
    endif()
    string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]*\\]" needed "${elf}")
    foreach(line IN LISTS needed)
      string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" soname "${line}")
      packageofsoname(package ${soname})
      list(APPEND packages "${package}")
    endforeach()
    string(REGEX MATCHALL "File: [^ \n]+|Name: [^ \n]+" versionneeds "${elf}")
    foreach(item IN LISTS versionneeds)
      if(item MATCHES "^File: (.*)")
        packageofsoname(package ${CMAKE_MATCH_1})
      elseif(NOT package MATCHES "\\(" AND item MATCHES "^Name: (.*)")
        versionofnode(version ${CMAKE_MATCH_1})
        string(MAKE_C_IDENTIFIER "least_${package}" least)
        if(NOT DEFINED ${least} OR version VERSION_GREATER ${least})
          set(${least} ${version})
        endif()
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES packages)
  set(depends)
  foreach(package IN LISTS packages)
    string(MAKE_C_IDENTIFIER "least_${package}" least)
    if(DEFINED ${least})
      set(package "${package} (>= ${${least}})")
    endif()
    list(APPEND depends "${package}")
  endforeach()
  list(SORT depends)
  list(JOIN depends ", " depends)
  set(${out} "${depends}" PARENT_SCOPE)
endfunction()

if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
  programdependencies(CPACK_DEBIAN_PACKAGE_DEPENDS)
  message(STATUS "Depends, from the programs: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
endif()

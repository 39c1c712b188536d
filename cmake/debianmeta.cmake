# The package's metadata has one home, debian/: the version and its date in debian/changelog,
# the name, maintainer, section, priority, home page and description in debian/control, the
# licence terms in debian/copyright. The project's version and the package that cpack makes
# are read from there, so that both packages say the same. Included before project(), which
# takes the version; sets:
#   velmaris_package     the binary package's name
#   velmaris_version     the version of the changelog's newest entry
#   velmaris_maintainer  the Maintainer field
#   velmaris_section velmaris_priority velmaris_homepage   the fields of the same name
#   velmaris_summary     the first line of the Description
#   velmaris_description the rest of it as plain lines (" ." lines made empty)
set(velmaris_debiandir ${CMAKE_CURRENT_LIST_DIR}/../debian)

file(STRINGS ${velmaris_debiandir}/changelog velmaris_changelogtop LIMIT_COUNT 1)
if(NOT velmaris_changelogtop MATCHES "^[a-z0-9.+-]+ \\(([0-9][0-9A-Za-z.+~-]*)\\) ")
  message(FATAL_ERROR "debian/changelog begins with no \"name (version)\": "
                      "${velmaris_changelogtop}")
endif()
set(velmaris_version ${CMAKE_MATCH_1})

# Sets `out` to the field `name` of the control paragraph `paragraph`, its continuation lines
# joined by line breaks with their leading blank removed.
function(controlfield out paragraph name)
  if(NOT paragraph MATCHES "(^|\n)${name}:[ \t]*([^\n]*(\n[ \t][^\n]*)*)")
    message(FATAL_ERROR "debian/control has no field ${name} in its paragraph")
  endif()
  string(REGEX REPLACE "\n[ \t]" "\n" value "${CMAKE_MATCH_2}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

file(READ ${velmaris_debiandir}/control velmaris_control)
string(FIND "${velmaris_control}" "\n\nPackage:" velmaris_split)
if(velmaris_split EQUAL -1)
  message(FATAL_ERROR "debian/control has no binary package paragraph")
endif()
string(SUBSTRING "${velmaris_control}" 0 ${velmaris_split} velmaris_sourcepart)
math(EXPR velmaris_split "${velmaris_split} + 2")
string(SUBSTRING "${velmaris_control}" ${velmaris_split} -1 velmaris_binarypart)

controlfield(velmaris_package "${velmaris_binarypart}" Package)
controlfield(velmaris_maintainer "${velmaris_sourcepart}" Maintainer)
controlfield(velmaris_section "${velmaris_sourcepart}" Section)
controlfield(velmaris_priority "${velmaris_sourcepart}" Priority)
controlfield(velmaris_homepage "${velmaris_sourcepart}" Homepage)
controlfield(velmaris_fulldescription "${velmaris_binarypart}" Description)
string(FIND "${velmaris_fulldescription}" "\n" velmaris_split)
string(SUBSTRING "${velmaris_fulldescription}" 0 ${velmaris_split} velmaris_summary)
math(EXPR velmaris_split "${velmaris_split} + 1")
string(SUBSTRING "${velmaris_fulldescription}" ${velmaris_split} -1 velmaris_description)
# Twice: two " ." lines in a row share the line break between them.
string(REGEX REPLACE "(^|\n)\\.(\n|$)" "\\1\\2" velmaris_description "${velmaris_description}")
string(REGEX REPLACE "(^|\n)\\.(\n|$)" "\\1\\2" velmaris_description "${velmaris_description}")

# An edit of either file configures the build again, so that the version and the package's
# fields follow it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${velmaris_debiandir}/changelog
                                                              ${velmaris_debiandir}/control)

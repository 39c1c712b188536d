# Writes the README's part for readers (its Dutch section "Voor lezers", up to the next section)
# as the plain text that the package puts in /usr/share/doc/velmaris/README.
#   cmake -DREADME=README.md -DOUTPUT=doc/README -P readerdoc.cmake
file(READ ${README} text)
string(FIND "${text}" "\n## Voor lezers\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${README} has no section \"## Voor lezers\"")
endif()
math(EXPR start "${start} + 4") # past the line break and the "## "
string(SUBSTRING "${text}" ${start} -1 text)
string(FIND "${text}" "\n## " end)
if(NOT end EQUAL -1)
  string(SUBSTRING "${text}" 0 ${end} text)
endif()
string(STRIP "${text}" text)
file(WRITE ${OUTPUT} "${text}\n")

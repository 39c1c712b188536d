# The maps that keep build paths out of the objects (debug information, __FILE__), in
# `prefixmaps`; the last map that fits a path wins.
# - The source and build folders, each with its closing slash, so that no other folder that
#   begins with the same letters matches, are mapped to nothing; the build folder's map comes
#   after the source folder's, so that it wins for a build folder inside the sources.
# - A generator that compiles in the build folder itself (Ninja) records that folder, without a
#   closing slash, as the directory of every compilation: it is mapped to ".". That map would
#   also fit the folders beside it that begin with its letters (s/bible beside a build folder
#   s/b), so each of those inside the sources gets its own map after it, to what the source
#   folder's map makes of it.
set(prefixmaps -ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}=.
               -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
get_filename_component(buildparent ${PROJECT_BINARY_DIR} DIRECTORY)
file(GLOB besidebuild LIST_DIRECTORIES true ${buildparent}/*)
string(LENGTH "${PROJECT_BINARY_DIR}" buildlength)
string(LENGTH "${PROJECT_SOURCE_DIR}/" sourcelength)
foreach(path ${besidebuild})
  string(SUBSTRING "${path}" 0 ${buildlength} start)
  string(SUBSTRING "${path}" 0 ${sourcelength} sourcestart)
  if(start STREQUAL PROJECT_BINARY_DIR AND NOT path STREQUAL PROJECT_BINARY_DIR
     AND sourcestart STREQUAL "${PROJECT_SOURCE_DIR}/")
    string(SUBSTRING "${path}" ${sourcelength} -1 relative)
    if(IS_DIRECTORY ${path})
      list(APPEND prefixmaps -ffile-prefix-map=${path}/=${relative}/)
    else()
      list(APPEND prefixmaps -ffile-prefix-map=${path}=${relative})
    endif()
  endif()
endforeach()

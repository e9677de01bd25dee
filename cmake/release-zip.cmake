# Lays out the release folder NAME in DESTINATION by installing the build
# BUILD_DIR there, its programs stripped, and zips it into
# DESTINATION/NAME.zip with the folder itself as the archive's one top
# entry.
#   cmake -DBUILD_DIR=dir -DDESTINATION=dir -DNAME=name -P release-zip.cmake
foreach(variable BUILD_DIR DESTINATION NAME)
    if(NOT ${variable})
        message(FATAL_ERROR "${variable} not given")
    endif()
endforeach()

set(folder ${DESTINATION}/${NAME})
file(REMOVE_RECURSE ${folder} ${folder}.zip)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${folder} --strip
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${NAME}.zip --format=zip ${NAME}
                WORKING_DIRECTORY ${DESTINATION} COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Release: ${folder}.zip")

# The release folder that `cmake --install` lays out: the programs and the
# DLGLAB package (installed by their folders), the README and the
# documents beside them; and the target release_zip that zips it into
# release/<RELEASE_NAME>.zip in the build tree.
if(NOT WIN32)
    return()
endif()

set(RELEASE_NAME tabform-dlglab-${PROJECT_VERSION}-win64)

install(FILES README.md DESTINATION .)
install(DIRECTORY docs/ DESTINATION docs FILES_MATCHING PATTERN "*.md" PATTERN "*.png")

add_custom_target(release_zip
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DDESTINATION=${CMAKE_BINARY_DIR}/release
            -DNAME=${RELEASE_NAME} -P ${CMAKE_CURRENT_LIST_DIR}/release-zip.cmake
    VERBATIM)
add_dependencies(release_zip tabform dlglab dlglab_lib)

# The release folder that `cmake --install` lays out: the programs and the
# DLGLAB package (installed by their folders), the README for Windows
# users and the documents beside them; and the target release_zip that
# zips it, with the programs stripped, into release/<RELEASE_NAME>.zip in
# the build tree.  The programs of the build tree keep their symbols, for
# Wine's crash reports and the debugger.
if(NOT WIN32)
    return()
endif()

set(RELEASE_NAME tabform-dlglab-${PROJECT_VERSION}-win64)
set(RELEASE_PROGRAMS tabform dlglab tabcheck)

# Each program's resource script includes release/program.rc, its manifest
# and version information, with the version of project(VERSION).
configure_file(release/version.h.in ${PROJECT_BINARY_DIR}/release/version.h @ONLY)
foreach(PROGRAM IN LISTS RELEASE_PROGRAMS)
    set(manifest ${PROJECT_BINARY_DIR}/release/${PROGRAM}.manifest)
    configure_file(release/program.manifest.in ${manifest} @ONLY)
    target_include_directories(${PROGRAM} PRIVATE $<$<COMPILE_LANGUAGE:RC>:${PROJECT_BINARY_DIR}>)
    # windres names no files it read, so the program's resource script is
    # told what it includes.
    get_target_property(folder ${PROGRAM} SOURCE_DIR)
    get_target_property(sources ${PROGRAM} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.rc$")
    foreach(script IN LISTS sources)
        cmake_path(ABSOLUTE_PATH script BASE_DIRECTORY ${folder})
        set_source_files_properties(${script} TARGET_DIRECTORY ${PROGRAM} PROPERTIES OBJECT_DEPENDS
            "${PROJECT_SOURCE_DIR}/release/program.rc;${PROJECT_BINARY_DIR}/release/version.h;${manifest}")
    endforeach()
endforeach()

# Notepad before Windows 10 shows a text with bare line feeds on one line,
# so the texts for the user have CR LF line ends: README.txt, the sample
# script that TABFORM's folder installs (TABFORM drops every CR) and the
# documents.
configure_file(release/README.txt ${PROJECT_BINARY_DIR}/release/README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/release/README.txt DESTINATION .)
# The documents for the user; how the tests run is the developers', like
# README.md.
install(DIRECTORY docs/ DESTINATION docs FILES_MATCHING PATTERN "*.md" PATTERN "*.png"
        PATTERN "testing.md" EXCLUDE)
install(CODE "set(sample \"${CMAKE_INSTALL_BINDIR}/TABFORM.DLG\")")
install(CODE [[
    set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    file(GLOB documents "${folder}/docs/*.md")
    foreach(document IN LISTS documents ITEMS "${folder}/${sample}")
        file(READ "${document}" text)
        string(REPLACE "\r\n" "\n" text "${text}")
        string(REPLACE "\n" "\r\n" text "${text}")
        file(WRITE "${document}" "${text}")
    endforeach()
]])

add_custom_target(release_zip
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DDESTINATION=${CMAKE_BINARY_DIR}/release
            -DNAME=${RELEASE_NAME} -P ${CMAKE_CURRENT_LIST_DIR}/release-zip.cmake
    VERBATIM)
add_dependencies(release_zip ${RELEASE_PROGRAMS} dlglab_lib)

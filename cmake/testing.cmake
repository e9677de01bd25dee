# Test helpers shared by every folder.

# add_unit_test(NAME SOURCES ... [LIBS ...] [TIMEOUT s])
# One GoogleTest executable and one CTest entry.  In the cross build CTest
# runs it through CMAKE_CROSSCOMPILING_EMULATOR, i.e. under Wine.
function(add_unit_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 180)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} gtest_main)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# add_fuzz_target(NAME SOURCES ... [LIBS ...] CORPUS dir [SECONDS s])
# A libFuzzer executable (native clang build only) and a bounded run of it
# as a test.  New inputs go to a scratch corpus in the build tree; the
# committed corpus is only read.  A crash, leak or sanitizer report fails.
function(add_fuzz_target name)
    cmake_parse_arguments(F "" "CORPUS;SECONDS" "SOURCES;LIBS" ${ARGN})
    if(NOT FUZZING_SUPPORTED)
        return()
    endif()
    if(NOT F_SECONDS)
        set(F_SECONDS 30)
    endif()
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(scratch ${CMAKE_CURRENT_BINARY_DIR}/${name}.corpus)
    file(MAKE_DIRECTORY ${scratch})
    add_test(NAME ${name}
             COMMAND ${name} -max_total_time=${F_SECONDS} -timeout=10
                     -rss_limit_mb=2048 -print_final_stats=1
                     -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}-
                     ${scratch} ${F_CORPUS})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${F_SECONDS}0)
endfunction()

# UI tests each take one "desktop", a lane of their own (add_ui_test in
# tests/support).  The build's own resource file has one: the current
# display and Wine prefix, so `ctest -j N` run by hand runs the UI tests
# one after another beside the others.  scripts/test.sh hands CTest a file
# of more lanes instead (--resource-spec-file wins over this one).
if(WIN32)
    set(CTEST_RESOURCE_SPEC_FILE ${CMAKE_BINARY_DIR}/desktop.json)
    file(CONFIGURE OUTPUT ${CTEST_RESOURCE_SPEC_FILE} CONTENT
         [[{"version": {"major": 1, "minor": 0}, "local": [{"desktops": [{"id": "1", "slots": 1}]}]}
]])
endif()

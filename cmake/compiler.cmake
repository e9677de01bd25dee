# Compiler settings of the two builds.

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-Wall -Wextra)
endif()

if(WIN32)
    # One self-contained .exe each: no MinGW runtime DLLs to ship beside it.
    add_link_options(-static -static-libgcc -static-libstdc++)
    add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601)
endif()

if(PLATFORM_FREE_ONLY)
    if(WIN32)
        message(FATAL_ERROR "PLATFORM_FREE_ONLY is a native build")
    endif()
    set(SANITIZE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${SANITIZE} -g)
    add_link_options(${SANITIZE})
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        # Coverage for libFuzzer in every object; only fuzz targets link its main.
        add_compile_options(-fsanitize=fuzzer-no-link)
        set(FUZZING_SUPPORTED ON)
    endif()
endif()

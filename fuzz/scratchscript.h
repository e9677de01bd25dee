// What the fuzz targets share: a check that stops the run, and the one
// script file through which each input reaches the reader, which takes its
// script from a path.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

// A broken expectation is a crash, so libFuzzer keeps the input.
inline void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A file of this process in /tmp, removed when the process ends.
class SCRATCHSCRIPT {
public:
    explicit SCRATCHSCRIPT(const char* name)
        : path("/tmp/" + std::string(name) + "." + std::to_string(getpid()) + ".dlg")
    {
    }
    ~SCRATCHSCRIPT() { std::remove(path.c_str()); }

    // The file now holds exactly these bytes.
    const char* Write(const uint8_t* data, size_t size) const
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        Require(file != nullptr);
        Require(std::fwrite(data, 1, size, file) == size);
        std::fclose(file);
        return path.c_str();
    }

private:
    std::string path;
};

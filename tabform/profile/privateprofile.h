#ifndef TABFORM_PROFILE_PRIVATEPROFILE_H
#define TABFORM_PROFILE_PRIVATEPROFILE_H

#include <cstddef>
#include <cstdint>
#include <string>

class INIREADING;

// The system's private-profile (INI file) functions as INIPROFILE uses them,
// with the signed 16-bit sizes and results of the Windows 3.1 interface.
// Sections and keys are texts of the ANSI code page, values (and default
// texts) UTF-8, the path UTF-8: the wide functions are called, so a value
// of a UTF-16 file keeps every letter.
// INIPROFILE reaches the system only through the installed table, so a test
// can install a table that watches every call before passing it on.
class PRIVATEPROFILE {
public:
    virtual ~PRIVATEPROFILE();

    // Copies the stored text, or `defaultText` when the key is absent, into
    // `buffer`, cut to `size` - 1 bytes (never inside a character); returns
    // the bytes copied, size - 1 when the text was or may have been cut.
    virtual int16_t GetString(const char* section, const char* key, const char* defaultText,
                              char* buffer, int16_t size, const char* path);

    // The stored text read as a decimal integer (its low 16 bits), or
    // `defaultValue` when the key is absent.
    virtual int16_t GetInt(const char* section, const char* key, int16_t defaultValue,
                           const char* path);

    // Stores the text, creating the file and the section as needed; nonzero
    // when stored, zero also when the disk filled up while the file was
    // rewritten (the file is then cut).
    virtual int16_t WriteString(const char* section, const char* key, const char* text,
                                const char* path);

    // Writes out what the functions keep in memory of the file `path` and
    // forgets it, so the next call reads the file again.
    virtual void Release(const char* path);
};

// Copies the first `count` characters of the UTF-16 `text` into `buffer`
// as GetString hands out a text the system gave: UTF-8, cut to `size` - 1
// bytes; the bytes copied, size - 1 when it was or may have been cut.
int16_t CopyProfileText(const char16_t* text, std::size_t count, char* buffer, int16_t size);

// The file's bytes read as the system's functions read a file: by its mark
// UTF-16 or the ANSI code page, decoded by the system's own conversion.
INIREADING ProfileReadingOf(const std::string& bytes);

// The table in use: the system's own unless another one is installed.
PRIVATEPROFILE& PrivateProfile();

// Installs `calls` (not owned; null restores the system's) and returns the
// table that was installed before.
PRIVATEPROFILE* InstallPrivateProfile(PRIVATEPROFILE* calls);

#endif

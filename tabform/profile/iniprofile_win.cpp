#include "tabform/profile/iniprofile.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "tabform/profile/inifile_win.h"
#include "tabform/profile/inikey.h"
#include "tabform/profile/inilock_win.h"
#include "tabform/profile/inivalue.h"
#include "tabform/profile/privateprofile.h"
#include "tabform/text/readgrowing.h"

// One load or save pass: the file's lock, the file kept open while it is
// read, the keys used so far, and the writes gathered for the end.
struct INIPASS {
    bool saving = false;
    INILOCK lock;
    HANDLE heldFile = INVALID_HANDLE_VALUE;
    std::vector<std::string> keys;
    std::vector<INIWRITE> writes;
    std::string refusedKey;  // the first key whose value holds a line break

    ~INIPASS()
    {
        if (heldFile != INVALID_HANDLE_VALUE)
            ::CloseHandle(heldFile);
    }
};

namespace {

// GetString reads with a buffer of 80 characters, doubled while the text
// may have been cut; after 20,480 the last read takes the largest 16-bit
// size, so a longer value comes back cut to its 32,766 characters.
const int16_t FIRST_READ_SIZE = 80;

void SetProblem(DYNSTR& problem, const char* what, const char* path, const std::string& reason)
{
    problem.Assign(what).Append(path).Append(":\n").Append(reason.c_str());
}

}  // namespace

INIPROFILE::INIPROFILE(const char* path, const char* section)
    : iniPath(path), section(section ? section : "DEFAULT"), heldDialog(nullptr), pass(nullptr)
{
}

INIPROFILE::~INIPROFILE()
{
    ReleaseHeldDialog();
    EndPass();
}

bool INIPROFILE::TakesKey(const char* key)
{
    if (!IniKeyHoldsApart(key))
        return false;
    if (!pass)
        return true;
    for (const std::string& used : pass->keys)
        if (IniKeysCollide(used.c_str(), key))
            return false;
    pass->keys.push_back(key);
    return true;
}

const char* INIPROFILE::GetString(const char* key, DYNSTR& value)
{
    if (!TakesKey(key))
        return value.Chars();
    const bool read = ReadGrowing(value, FIRST_READ_SIZE, [&](char* buffer, int16_t size) {
        return PrivateProfile().GetString(section.Chars(), key, value.Chars(), buffer, size,
                                          iniPath.Chars());
    });
    if (!read)  // no buffer: the value ends up empty
        value.Assign(static_cast<const char*>(nullptr));
    return value.Chars();
}

int16_t INIPROFILE::WriteString(const char* key, const char* text)
{
    // Outside a pass a write is a save pass of its own.
    if (!pass || !pass->saving) {
        if (pass)
            return 0;
        BeginSave();
        if (!pass)
            return 0;
        const int16_t taken = WriteString(key, text);
        DYNSTR problem;
        return EndSave(problem) && taken;
    }
    if (!TakesKey(key))
        return 0;
    if (!IniValueFitsLine(text)) {
        if (pass->refusedKey.empty())
            pass->refusedKey = key;
        return 0;
    }
    pass->writes.push_back(INIWRITE{key, IniValueWritten(text)});
    return 1;
}

int16_t INIPROFILE::GetInt(const char* key, int16_t defaultValue)
{
    if (!TakesKey(key))
        return defaultValue;
    return PrivateProfile().GetInt(section.Chars(), key, defaultValue, iniPath.Chars());
}

int16_t INIPROFILE::WriteInt(const char* key, int16_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return INIPROFILE::WriteString(key, text);
}

const char* INIPROFILE::ValueRefusal(const char* text, DYNSTR& reason)
{
    if (IniValueFitsLine(text))
        return nullptr;
    return reason.Assign("It holds a line break, which a line of ")
        .Append(iniPath.Chars())
        .Append(" cannot hold.")
        .Chars();
}

int16_t INIPROFILE::BeginLoad(DYNSTR& problem)
{
    EndPass();
    pass = new (std::nothrow) INIPASS;
    if (!pass) {
        problem.Assign("Out of memory.");
        return 0;
    }
    DWORD error = pass->lock.Acquire(iniPath.Chars());
    if (!error)
        error = HoldIniForReading(iniPath.Chars(), pass->heldFile);
    if (!error)
        return 1;
    EndPass();
    SetProblem(problem, "The stored values cannot be read from ", iniPath.Chars(),
               IniErrorReason(error));
    return 0;
}

void INIPROFILE::EndLoad()
{
    EndPass();
}

void INIPROFILE::BeginSave()
{
    EndPass();
    pass = new (std::nothrow) INIPASS;
    if (pass)
        pass->saving = true;
}

int16_t INIPROFILE::EndSave(DYNSTR& problem)
{
    if (!pass || !pass->saving) {
        EndPass();
        problem.Assign("Out of memory.");
        return 0;
    }
    const char* what = "The values cannot be saved in ";
    if (!pass->refusedKey.empty()) {
        SetProblem(problem, what, iniPath.Chars(),
                   "The value of " + pass->refusedKey
                       + " holds a line break, which a line of the file cannot hold.");
        EndPass();
        return 0;
    }
    DWORD error = pass->lock.Acquire(iniPath.Chars());
    if (!error)
        error = ReplaceIniValues(iniPath.Chars(), section.Chars(), pass->writes);
    EndPass();
    if (!error)
        return 1;
    SetProblem(problem, what, iniPath.Chars(), IniErrorReason(error));
    return 0;
}

void INIPROFILE::EndPass()
{
    delete pass;
    pass = nullptr;
}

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

// One load or save pass: the file's lock (which keeps the file open), the
// scratch copy a load pass reads, the keys used so far, the writes gathered for
// the end, and the repair copies the pass kept since they did not fit.
struct INIPASS {
    bool saving = false;
    bool noFile = false;  // a load pass that found no file to read
    INILOCK lock;
    INISCRATCH scratch;
    std::vector<std::string> keys;
    std::vector<INIWRITE> writes;
    std::string refusedKey;  // the first key whose value holds a line break
    std::vector<std::string> kept;
};

struct INICUTS {
    std::vector<std::pair<std::string, std::string>> handedOut;  // key, text
};

namespace {

// GetString reads with a buffer of 80 characters, doubled while the text
// may have been cut; after 20,480 the last read takes the largest 16-bit
// size, so a longer value comes back cut to its 32,766 characters.
const int16_t FIRST_READ_SIZE = 80;
const uint16_t LONGEST_READ = INT16_MAX - 1;

void SetProblem(DYNSTR& problem, const char* what, const char* path, const std::string& reason)
{
    problem.Assign(what).Append(path).Append(":\n").Append(reason.c_str());
}

// What the user is told of repair copies that were kept, not applied.
void TellKept(DYNSTR& notice, const char* path, const std::vector<std::string>& kept)
{
    if (kept.empty())
        return;
    notice.Assign("A save of ")
        .Append(path)
        .Append(" that was cut short earlier was not completed, since the file has changed"
                " since then. What that save was to write is kept in:");
    for (const std::string& copy : kept)
        notice.Append("\n").Append(copy.c_str());
}

}  // namespace

INIPROFILE::INIPROFILE(const char* path, const char* section)
    : iniPath(path), section(section ? section : "DEFAULT"), heldDialog(nullptr), pass(nullptr),
      cuts(nullptr)
{
}

INIPROFILE::~INIPROFILE()
{
    ReleaseHeldDialog();
    EndPass();
    delete cuts;
}

const char* INIPROFILE::ReadPath() const
{
    return pass && !pass->scratch.Path().empty() ? pass->scratch.Path().c_str() : iniPath.Chars();
}

void INIPROFILE::NoteCut(const char* key, const DYNSTR& value)
{
    if (value.Length() < LONGEST_READ)
        return;
    if (!cuts)
        cuts = new (std::nothrow) INICUTS;
    if (cuts)
        cuts->handedOut.emplace_back(key, value.Chars());
}

bool INIPROFILE::HandedOutCut(const char* key, const char* text) const
{
    if (!cuts || !text)
        return false;
    for (const auto& cut : cuts->handedOut)
        if (cut.first == key && cut.second == text)
            return true;
    return false;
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

// A load pass that found no file reads the file as it was then: every key
// is absent, which gives each read its default.  Where that answer is plain
// (a number, an empty text) it is given here without the system, whose
// every read looks the path up again (under Wine also the registry's
// mapping of INI files, a request to its server).  A default text, whose
// trailing blanks the system strips, is read from an empty copy, so that a
// file made during the pass is not read either.
bool INIPROFILE::ReadsNoFile() const
{
    return pass && pass->noFile;
}

const char* INIPROFILE::GetString(const char* key, DYNSTR& value)
{
    if (!TakesKey(key) || (ReadsNoFile() && value.Length() == 0))
        return value.Chars();
    if (ReadsNoFile() && pass->scratch.Path().empty())
        pass->scratch.Create(std::string(), iniPath.Chars());
    const bool read = ReadGrowing(value, FIRST_READ_SIZE, [&](char* buffer, int16_t size) {
        return PrivateProfile().GetString(section.Chars(), key, value.Chars(), buffer, size,
                                          ReadPath());
    });
    if (!read)  // no buffer: the value ends up empty
        value.Assign(static_cast<const char*>(nullptr));
    NoteCut(key, value);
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
    if (HandedOutCut(key, text))
        return 1;  // unchanged: the whole stored value stays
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
    if (!TakesKey(key) || ReadsNoFile())
        return defaultValue;
    return PrivateProfile().GetInt(section.Chars(), key, defaultValue, ReadPath());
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
    DWORD error = pass->lock.Acquire(iniPath.Chars(), false);
    if (!error)
        error = PrepareIniForReading(pass->lock, iniPath.Chars(), pass->scratch, pass->kept);
    if (!error) {
        pass->noFile = pass->lock.File() == INVALID_HANDLE_VALUE;
        TellKept(problem, iniPath.Chars(), pass->kept);
        return 1;
    }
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
    std::vector<std::string> kept;
    DWORD error = pass->lock.Acquire(iniPath.Chars(), true);
    if (!error)
        error =
            SaveIniValues(pass->lock, iniPath.Chars(), section.Chars(), pass->writes, true, kept);
    if (error == INI_LOCK_LET_GO) {
        error = pass->lock.Acquire(iniPath.Chars(), true);
        if (!error)
            error = SaveIniValues(pass->lock, iniPath.Chars(), section.Chars(), pass->writes, false,
                                  kept);
    }
    EndPass();
    if (!error) {
        TellKept(problem, iniPath.Chars(), kept);
        return 1;
    }
    SetProblem(problem, what, iniPath.Chars(), IniErrorReason(error));
    return 0;
}

void INIPROFILE::EndPass()
{
    delete pass;
    pass = nullptr;
}

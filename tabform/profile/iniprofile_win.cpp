#include "tabform/profile/iniprofile.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "tabform/profile/inifile_win.h"
#include "tabform/profile/inijournal_win.h"
#include "tabform/profile/inikey.h"
#include "tabform/profile/inilock_win.h"
#include "tabform/profile/inivalue.h"
#include "tabform/profile/privateprofile.h"
#include "tabform/text/readgrowing.h"
#include "tabform/text/scriptencoding.h"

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
    std::vector<std::string> kept;
    std::string refusal;  // why the first value the file cannot keep was refused
};

struct INIHANDEDOUT {
    std::vector<std::pair<std::string, std::string>> values;  // key, text
};

namespace {

// GetString reads with a buffer of 80 bytes, doubled while the text may
// have been cut; after 20,480 the last read takes the largest 16-bit size,
// so a longer value comes back cut to its first 32,766 bytes.
const int16_t FIRST_READ_SIZE = 80;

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

// How to keep letters the code page lacks, for every message that refuses them.
const char KEEP_LETTERS[] =
    "To keep such letters, the file must be in UTF-16: in Notepad, save it (or a new, empty"
    " file of its name) with the encoding \"Unicode\" or \"UTF-16 LE\", as scripts.md"
    " explains.";

// Why `file`, in the ANSI code page, cannot keep `letters`.
std::string LettersRefused(const std::string& file, const std::string& letters)
{
    return "It holds letters that " + file + " cannot hold in the system's code page ("
           + std::to_string(::GetACP()) + "): " + letters + ". " + KEEP_LETTERS;
}

// Why a file in `encoding` is not read: the system's functions read it
// in the ANSI code page (showing its letters garbled), or on Windows miss
// the section behind a UTF-8 mark, and a save would garble or hide values.
std::string EncodingUnread(SCRIPTENCODING encoding)
{
    const char* name = encoding == ENCODING_UTF16BE ? "UTF-16 big-endian" : "UTF-8";
    return std::string("It is saved in ") + name
           + ", which the system's profile functions do not read as it is. Save it in"
             " Notepad with the encoding \"Unicode\" (UTF-16 LE), which keeps every letter,"
             " or \"ANSI\", as scripts.md explains.";
}

// The encoding of the locked file's bytes, told as a script's is.
DWORD EncodingOf(HANDLE file, SCRIPTENCODING& encoding)
{
    std::string bytes;
    const DWORD error = ReadWhole(file, bytes);
    encoding = DetectEncoding(bytes.data(), bytes.size());
    return error;
}

// Whether the system's profile functions read and keep a file in `encoding`:
// the ANSI code page and UTF-16 LE with its mark.  Valid UTF-8 without a
// mark is ANSI where the code page is UTF-8.
bool EncodingRead(SCRIPTENCODING encoding)
{
    return encoding == ENCODING_ANSI || encoding == ENCODING_UTF16LE
           || (encoding == ENCODING_UTF8 && ::GetACP() == CP_UTF8);
}

}  // namespace

INIPROFILE::INIPROFILE(const char* path, const char* section)
    : iniPath(path), section(section ? section : "DEFAULT"), heldDialog(nullptr), pass(nullptr),
      handedOut(nullptr), wide(false)
{
}

INIPROFILE::~INIPROFILE()
{
    ReleaseHeldDialog();
    EndPass();
    delete handedOut;
}

const char* INIPROFILE::ReadPath() const
{
    return pass && !pass->scratch.Path().empty() ? pass->scratch.Path().c_str() : iniPath.Chars();
}

// A read that gave its default text back may have found that very text
// stored (a script's default equal to the stored value): a read without a
// default tells, so the stored bytes stay when the text comes back on OK.
void INIPROFILE::NoteHandedOut(const char* key, const std::string& defaultText, const DYNSTR& value)
{
    if (defaultText == value.Chars()) {
        char probe[2] = "";
        if (defaultText.empty()
            || PrivateProfile().GetString(section.Chars(), key, "", probe, sizeof probe, ReadPath())
                   == 0)
            return;
    }
    if (!handedOut)
        handedOut = new (std::nothrow) INIHANDEDOUT;
    if (handedOut)
        handedOut->values.emplace_back(key, value.Chars());
}

bool INIPROFILE::HandedOut(const char* key, const char* text) const
{
    if (!handedOut || !text)
        return false;
    for (const auto& value : handedOut->values)
        if (value.first == key && value.second == text)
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
    const std::string defaultText = value.Chars();
    const bool read = ReadGrowing(value, FIRST_READ_SIZE, [&](char* buffer, int16_t size) {
        return PrivateProfile().GetString(section.Chars(), key, value.Chars(), buffer, size,
                                          ReadPath());
    });
    if (!read)  // no buffer: the value ends up empty
        value.Assign(static_cast<const char*>(nullptr));
    NoteHandedOut(key, defaultText, value);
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
    if (HandedOut(key, text))
        return 1;  // unchanged: the stored value stays as it is, byte for byte
    const std::string refusal = Refusal(text, "the file");
    if (!refusal.empty()) {
        if (pass->refusal.empty())
            pass->refusal = "The value of " + std::string(key) + " cannot be kept. " + refusal;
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

std::string INIPROFILE::Refusal(const char* text, const std::string& file) const
{
    if (!IniValueFitsLine(text))
        return LineBreakRefusal(file);
    if (wide)
        return std::string();
    const std::string letters = LettersNotHeld(text);
    return letters.empty() ? letters : LettersRefused(file, letters);
}

const char* INIPROFILE::ValueRefusal(const char* text, DYNSTR& reason)
{
    const std::string refusal = Refusal(text, iniPath.Chars());
    if (refusal.empty())
        return nullptr;
    return reason.Assign(refusal.c_str()).Chars();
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
    SCRIPTENCODING encoding = ENCODING_ANSI;
    if (!error && pass->lock.File() != INVALID_HANDLE_VALUE)
        error = EncodingOf(pass->lock.File(), encoding);
    if (!error && !EncodingRead(encoding)) {
        EndPass();
        SetProblem(problem, "The stored values cannot be read from ", iniPath.Chars(),
                   EncodingUnread(encoding));
        return 0;
    }
    if (!error) {
        pass->noFile = pass->lock.File() == INVALID_HANDLE_VALUE;
        wide = encoding == ENCODING_UTF16LE;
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
    if (!pass->refusal.empty()) {
        SetProblem(problem, what, iniPath.Chars(), pass->refusal);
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

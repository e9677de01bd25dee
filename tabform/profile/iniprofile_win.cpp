#include "tabform/profile/iniprofile.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "tabform/profile/inifile_win.h"
#include "tabform/profile/inikey.h"
#include "tabform/profile/inilock_win.h"
#include "tabform/profile/inireading.h"
#include "tabform/profile/inivalue.h"
#include "tabform/profile/privateprofile.h"
#include "tabform/text/fileaccess.h"
#include "tabform/text/readgrowing.h"
#include "tabform/text/scriptencoding.h"
#include "tabform/text/widepath_win.h"

// One load or save pass: the file's lock (which keeps the file open), what
// a load pass reads (the file's bytes as they were when it began, read at
// once, and the scratch copy of them that the system's functions read
// where the reading leaves a question to them, made then), the keys used
// so far, the writes gathered for the end, and the repair copies the pass
// kept since they did not fit.
struct INIPASS {
    bool saving = false;
    INILOCK lock;
    std::string bytes;
    INIREADING reading;
    bool scratchMade = false;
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

// Why `file`, in the ANSI code page, cannot keep `letters`; named when
// the text is shown.
std::string LettersRefused(const std::string& file, const std::string& letters,
                           PROFILE::TEXTSHOWN shown)
{
    const std::string named = shown == PROFILE::SHOWN ? ": " + letters : std::string();
    return "It holds letters that " + file + " cannot hold in the system's code page ("
           + std::to_string(::GetACP()) + ")" + named + ". " + KEEP_LETTERS;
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

// A text of `codePage` as the wide functions take it.
std::u16string Utf16Text(const char* text, unsigned int codePage)
{
    const std::wstring wide = Widened(text, codePage);
    return std::u16string(wide.begin(), wide.end());
}

// A section or key, a text of the ANSI code page.
std::u16string Utf16Name(const char* name)
{
    return Utf16Text(name, CP_ACP);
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
      handedOut(nullptr), wide(-1)
{
}

INIPROFILE::~INIPROFILE()
{
    ReleaseHeldDialog();
    EndPass();
    delete handedOut;
}

const char* INIPROFILE::ReadPath()
{
    if (!pass)
        return iniPath.Chars();
    if (!pass->scratchMade) {
        // Made at the first question the reading leaves to the system; a
        // copy that cannot be made has the file itself read (as when the
        // pass began), which under the lock holds the same bytes.
        ScratchForReading(pass->bytes, iniPath.Chars(), pass->scratch);
        pass->scratchMade = true;
    }
    return !pass->scratch.Path().empty() ? pass->scratch.Path().c_str() : iniPath.Chars();
}

// A read that gave its default text back may have found that very text
// stored (a script's default equal to the stored value): a read without a
// default tells, so the stored bytes stay when the text comes back on OK.
void INIPROFILE::NoteHandedOut(const char* key, const std::string& defaultText, const DYNSTR& value)
{
    if (defaultText == value.Chars() && (defaultText.empty() || !StoresText(key)))
        return;
    if (!handedOut)
        handedOut = new (std::nothrow) INIHANDEDOUT;
    if (handedOut)
        handedOut->values.emplace_back(key, value.Chars());
}

bool INIPROFILE::StoresText(const char* key)
{
    std::u16string stored;
    if (pass
        && pass->reading.GetString(Utf16Name(section.Chars()), Utf16Name(key), u"", stored)
               != INIREADING::ASK_SYSTEM)
        return !stored.empty();
    char probe[2] = "";
    return PrivateProfile().GetString(section.Chars(), key, "", probe, sizeof probe, ReadPath())
           != 0;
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

// A load pass answers from the file's bytes as they were when it began,
// read at once (INIREADING), with no call per value: each system call would
// look the path up again (under Wine also the registry's mapping of INI
// files, a request to its server) and its file.  A question the reading
// leaves to the system (a default text, whose trailing blanks the system
// strips, or what Windows and Wine may read apart) goes to the system's
// function over a copy of the same bytes, so that a file changed or made
// during the pass is not read either.  Outside a pass the system reads the
// file at once.
const char* INIPROFILE::GetString(const char* key, DYNSTR& value)
{
    if (!TakesKey(key))
        return value.Chars();
    const std::string defaultText = value.Chars();
    std::u16string stored;
    const bool answered =
        pass
        && pass->reading.GetString(Utf16Name(section.Chars()), Utf16Name(key),
                                   Utf16Text(defaultText.c_str(), CP_UTF8), stored)
               != INIREADING::ASK_SYSTEM;
    const bool read = ReadGrowing(value, FIRST_READ_SIZE, [&](char* buffer, int16_t size) {
        if (answered)
            return CopyProfileText(stored.data(), stored.size(), buffer, size);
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
    // The store cannot tell a secret here, so it names no letter.
    const std::string refusal = Refusal(text, "the file", HIDDEN);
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
    if (!TakesKey(key))
        return defaultValue;
    int16_t value = defaultValue;
    if (pass
        && pass->reading.GetInt(Utf16Name(section.Chars()), Utf16Name(key), defaultValue, value)
               != INIREADING::ASK_SYSTEM)
        return value;
    return PrivateProfile().GetInt(section.Chars(), key, defaultValue, ReadPath());
}

int16_t INIPROFILE::WriteInt(const char* key, int16_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return INIPROFILE::WriteString(key, text);
}

std::string INIPROFILE::Refusal(const char* text, const std::string& file, TEXTSHOWN shown) const
{
    if (!IniValueFitsLine(text))
        return LineBreakRefusal(file);
    const std::string letters = LettersNotHeld(text);
    if (letters.empty() || KeepsEveryLetter())
        return std::string();
    return LettersRefused(file, letters, shown);
}

// As the last load pass found the file; without one, as it is now.
bool INIPROFILE::KeepsEveryLetter() const
{
    if (wide >= 0)
        return wide != 0;
    char mark[2] = {0, 0};
    if (std::FILE* file = OpenFileForReading(iniPath.Chars())) {
        const std::size_t read = std::fread(mark, 1, sizeof mark, file);
        std::fclose(file);
        return DetectEncoding(mark, read) == ENCODING_UTF16LE;
    }
    return false;
}

const char* INIPROFILE::ValueRefusal(const char* text, TEXTSHOWN shown, DYNSTR& reason)
{
    const std::string refusal = Refusal(text, iniPath.Chars(), shown);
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
        error = PrepareIniForReading(pass->lock, iniPath.Chars(), pass->bytes, pass->kept);
    const SCRIPTENCODING encoding = DetectEncoding(pass->bytes.data(), pass->bytes.size());
    if (!error && !EncodingRead(encoding)) {
        EndPass();
        SetProblem(problem, "The stored values cannot be read from ", iniPath.Chars(),
                   EncodingUnread(encoding));
        return 0;
    }
    if (!error) {
        pass->reading = ProfileReadingOf(pass->bytes);
        // What the reading leaves to the system, the whole file, is read
        // from a copy made now, so that a copy that cannot be made is told.
        if (pass->reading.AsksSystem() && !pass->bytes.empty()) {
            error = ScratchForReading(pass->bytes, iniPath.Chars(), pass->scratch);
            pass->scratchMade = true;
        }
    }
    if (!error) {
        wide = encoding == ENCODING_UTF16LE ? 1 : 0;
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

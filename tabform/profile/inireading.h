#ifndef TABFORM_PROFILE_INIREADING_H
#define TABFORM_PROFILE_INIREADING_H

#include <cstdint>
#include <string>
#include <vector>

// An INI file read once, its values handed out as the system's
// private-profile functions hand them out, without a call per value.
//
// It answers only where Windows and Wine read the file alike; wherever the
// two may differ, or the file holds what it was not made for, a question
// is answered "ask the system" and the caller calls the system's function
// for it, so that no value ever differs from the platform's own reading.
//
// The rules both read by: a line ends at a line feed (CR LF or LF); blanks
// (tab and space) around a line, a key and a value are dropped; a line
// that begins with '[' and ends with ']' starts a section; every other
// line is a key, up to its first '=', and its value; sections and keys
// match with ASCII letters compared without regard to case; the first
// section of a name is the one read, and in it the first line of a key;
// one pair of quotes (double or single) enclosing a whole value is
// dropped from it.
//
// Where the system is asked instead: a file with a UTF-8 or big-endian
// UTF-16 mark, an odd-sized UTF-16 file, a NUL, a carriage return that
// ends a line alone, a line longer than a 16-bit read can take, a
// bracketed line that is not "[name]" with its name unpadded, a character
// at the edge of a line, key or value that one system may take for a blank
// and the other not (vertical tab, form feed, Ctrl-Z, the Unicode spaces),
// or a key or section name holding a letter that folds to ASCII under
// some case rule (dotted and dotless I, long s, Kelvin sign): for every
// question about the file.  For one question: a section or key that is
// not plain ASCII text, or begins with '[' or ';'; a key whose first line
// has no '='; a key found in no section of the name but one appears again;
// a missing key with a default text (whose trailing blanks and quotes the
// systems treat each in their own way); a number that is not plain digits.

enum class INIENCODING {
    ANSI,     // bytes of the system's ANSI code page, decoded by the caller
    UTF16LE,  // the FF FE mark, then UTF-16 little-endian
    OTHER,    // a mark the systems do not read alike: ask the system
};

// How the system reads the file's bytes, by their mark.
INIENCODING IniEncodingOf(const std::string& bytes);

// The UTF-16 text after an FF FE mark; empty for any other bytes or an
// odd size.
std::u16string IniUtf16Text(const std::string& bytes);

class INIREADING {
public:
    enum ANSWER { FOUND, ABSENT, ASK_SYSTEM };

    // `text`: the whole file as UTF-16, decoded as the system decodes it.
    explicit INIREADING(const std::u16string& text);
    // No file read: every question is asked of the system.
    INIREADING() : asksSystem(true) {}

    // True when every question is to be asked of the system.
    bool AsksSystem() const { return asksSystem; }

    // The text GetPrivateProfileString would give with room to spare:
    // FOUND with the value, ABSENT (the default is given, an empty one
    // only: a default text is ASK_SYSTEM), or ASK_SYSTEM.
    ANSWER GetString(const std::u16string& section, const std::u16string& key,
                     const std::u16string& defaultText, std::u16string& value) const;

    // The number GetPrivateProfileInt would give, its low 16 bits, in
    // `value`; FOUND, ABSENT (`value` is then the default) or ASK_SYSTEM.
    ANSWER GetInt(const std::u16string& section, const std::u16string& key, int16_t defaultValue,
                  int16_t& value) const;

private:
    struct ENTRY {
        std::u16string key;
        std::u16string value;  // the text after '=', blanks dropped
        bool hasValue;         // false for a line without '='
    };
    struct SECTION {
        std::u16string name;
        std::vector<ENTRY> entries;
    };

    std::vector<SECTION> sections;  // keys ahead of any header are not kept
    bool asksSystem = false;

    void ReadLine(const char16_t* begin, const char16_t* end);
    bool ReadHeader(const char16_t* begin, const char16_t* end);
    ANSWER Find(const std::u16string& section, const std::u16string& key,
                const ENTRY*& entry) const;
};

#endif

#ifndef TABFORM_TEXT_SCRIPTENCODING_H
#define TABFORM_TEXT_SCRIPTENCODING_H

#include <cstddef>
#include <cstdint>
#include <string>

// The encodings a script file is read in, told by its first bytes: a byte
// order mark, or, without one, a text that is valid UTF-8 and holds at
// least one character beyond ASCII.  Any other file is in the ANSI code
// page, in which the program keeps all its texts.
enum SCRIPTENCODING : int16_t {
    ENCODING_ANSI,
    ENCODING_UTF8,       // valid UTF-8 without a mark
    ENCODING_UTF8_MARK,  // EF BB BF
    ENCODING_UTF16LE,    // FF FE
    ENCODING_UTF16BE,    // FE FF
};

SCRIPTENCODING DetectEncoding(const char* bytes, std::size_t size);

// The UTF-8 character at `i` of the `size` bytes: its length, with its
// code point in `codePoint`; 0 when the bytes there form none (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate
// or a code point past U+10FFFF).
std::size_t Utf8CharAt(const char* bytes, std::size_t size, std::size_t i, uint32_t& codePoint);

// What a decoded text holds for a letter that the ANSI code page lacks:
// a '?', or the letter itself, marked: LETTER_MARK, then the letter's
// UTF-8 bytes.  The program's texts stay in the code page, each marked
// letter the only exception; what shows a text to the user (ScriptWide,
// widepath_win.h) gives back the letter, what keeps it in the code page (a
// key of the INI) the '?' (Unmarked).  Neither the script's syntax nor a
// letter of any code page uses the mark, the ESC character.
enum class UNHELD { QUESTION_MARK, MARKED };
const char LETTER_MARK = '\x1B';

// The length of the marked letter at `text` (its mark included), or 0 when
// no marked letter starts there.
std::size_t MarkedLetterAt(const char* text, std::size_t size);

// `text` with each marked letter a '?', as the code page holds it.
std::string Unmarked(const char* text);

// The letters of `text` (UTF-8) that the ANSI code page cannot hold, each
// once, in the order they first come; empty when it holds them all.  A
// byte that forms no character counts as U+FFFD.
std::string LettersNotHeld(const char* text);

// Told of each character of a decoded text that the ANSI code page cannot
// hold, or that the bytes do not form (U+FFFD then): `offset` is where its
// '?', or its mark, stands in the decoded text.
class DECODEWATCH {
public:
    virtual void Unrepresentable(std::size_t offset, uint32_t codePoint) = 0;

protected:
    ~DECODEWATCH() = default;
};

// The most bytes that DecodeScript writes for `size` bytes in `encoding`.
std::size_t DecodedRoom(SCRIPTENCODING encoding, std::size_t size,
                        UNHELD unheld = UNHELD::QUESTION_MARK);

// The text of the `size` bytes in `encoding`, its mark skipped, converted
// to the ANSI code page into `out`, which has room for DecodedRoom bytes;
// returns the bytes written.  A character that the code page cannot hold
// (no best-fit look-alike is taken) becomes what `unheld` says, every byte
// that forms no character '?'.  `watch` (may be null) hears of each.
std::size_t DecodeScript(const char* bytes, std::size_t size, SCRIPTENCODING encoding, char* out,
                         DECODEWATCH* watch, UNHELD unheld = UNHELD::QUESTION_MARK);

#endif

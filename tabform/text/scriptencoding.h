#ifndef TABFORM_TEXT_SCRIPTENCODING_H
#define TABFORM_TEXT_SCRIPTENCODING_H

#include <cstddef>
#include <cstdint>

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

// Told of each character of a decoded text that the ANSI code page cannot
// hold, or that the bytes do not form (U+FFFD then): `offset` is where its
// '?' stands in the decoded text.
class DECODEWATCH {
public:
    virtual void Unrepresentable(std::size_t offset, uint32_t codePoint) = 0;

protected:
    ~DECODEWATCH() = default;
};

// The most bytes that DecodeScript writes for `size` bytes in `encoding`.
std::size_t DecodedRoom(SCRIPTENCODING encoding, std::size_t size);

// The text of the `size` bytes in `encoding`, its mark skipped, converted
// to the ANSI code page into `out`, which has room for DecodedRoom bytes;
// returns the bytes written.  A character that the code page cannot hold
// (no best-fit look-alike is taken) becomes '?', and so does every byte
// that forms no character.  `watch` (may be null) hears of each '?' put
// in that way.
std::size_t DecodeScript(const char* bytes, std::size_t size, SCRIPTENCODING encoding, char* out,
                         DECODEWATCH* watch);

#endif

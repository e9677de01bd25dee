#ifndef TABFORM_TEXT_WIDEPATH_WIN_H
#define TABFORM_TEXT_WIDEPATH_WIN_H

#include <string>

// TABFORM carries its file paths as UTF-8 in its single-byte strings, so a
// folder named with letters outside the ANSI code page survives them; the
// files themselves are reached through the system's wide-character
// functions, with the path converted here.

// `utf8Path` as the wide-character file functions take it.  A full path
// of MAX_PATH characters or more gets the "\\?\" prefix ("\\?\UNC\" for a
// share), with which those functions take it whole; a shorter or relative
// one is left as it is.  Empty when the text is not valid UTF-8.
std::wstring WidePath(const char* utf8Path);

// A wide-character text (a path the system gave) as UTF-8; empty when it
// holds an unpaired surrogate.
std::string Utf8Text(const wchar_t* text, int length);

// A text for the wide-character message box: `codePage` is CP_UTF8 for
// paths and the messages that name them, CP_ACP for the script's own texts
// (captions, labels, keys).  A byte that is no character of the code page
// shows as the system's replacement character.  A null text is empty.
std::wstring Widened(const char* text, unsigned int codePage);

// A text of the script (captions, labels, keys: the ANSI code page, each
// letter the code page lacks marked, scriptencoding.h) as written, for the
// wide-character functions that show it.  A null text is empty.
std::wstring ScriptWide(const char* text);

// The first `length` characters of a wide text in `codePage`, the reverse
// of Widened (CP_ACP: as the ANSI functions would convert it).  In CP_UTF8
// an unpaired surrogate becomes U+FFFD.
std::string Narrowed(const wchar_t* text, int length, unsigned int codePage);

// The first `length` characters of a wide text as UTF-8 in `buffer` of
// `size` bytes, as a 16-bit call hands out a text: cut to at most size - 1
// bytes, never inside a character, and terminated.  Returns the bytes
// copied, or size - 1 when the text was cut or may have been (`length`
// reached size - 1 characters), so that a caller reading with growing
// buffers (ReadGrowing) reads again with more room.
int CopyUtf8(const wchar_t* text, int length, char* buffer, int size);

#endif

#ifndef TABFORM_TEXT_ASCIICHAR_H
#define TABFORM_TEXT_ASCIICHAR_H

// Character classes of TABFORM's texts: plain ASCII rules whatever the
// locale, so no character from 0x80 up is a letter or white space.

inline bool IsWhiteChar(char ch)
{
    return (ch >= '\t' && ch <= '\r') || ch == ' ';
}

inline char UpperChar(char ch)
{
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

inline bool IsDigitChar(char ch)
{
    return ch >= '0' && ch <= '9';
}

#endif

#ifndef TOOLS_TABCHECK_VALUECHECK_H
#define TOOLS_TABCHECK_VALUECHECK_H

#include <string>

// What is wrong with `value` as a number, or null when TABFORM reads it as
// the number it shows: optional white space, an optional sign, at least
// one digit, optional white space, nothing else, and within the signed 16
// bits that TABFORM keeps of it.
const char* NumberFault(const std::string& value);

// The mnemonic of a control text, in capitals: the character after its
// first '&' that is not doubled ("&&" shows one '&'); 0 when it has none.
char MnemonicOf(const std::string& text);

#endif

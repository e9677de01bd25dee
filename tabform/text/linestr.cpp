/*
 * Defines LINESTR's virtual destructor out of line, so its body is compiled only here.
 */
#include "tabform/text/linestr.h"

LINESTR::~LINESTR() = default;

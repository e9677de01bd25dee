/*
 * Defaults for a store without passes: no text is refused, both passes succeed, output texts stay
 * untouched.
 */
#include "tabform/profile/profile.h"

PROFILE::~PROFILE() = default;

const char* PROFILE::ValueRefusal(const char*, TEXTSHOWN, DYNSTR&)
{
    return nullptr;
}

int16_t PROFILE::BeginLoad(DYNSTR&)
{
    return 1;
}

void PROFILE::EndLoad() {}

void PROFILE::BeginSave() {}

int16_t PROFILE::EndSave(DYNSTR&)
{
    return 1;
}

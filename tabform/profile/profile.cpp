#include "tabform/profile/profile.h"

PROFILE::~PROFILE() = default;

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

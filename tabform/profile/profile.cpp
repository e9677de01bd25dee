#include "tabform/profile/profile.h"

PROFILE::~PROFILE() = default;

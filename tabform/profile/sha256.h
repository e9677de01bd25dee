#ifndef TABFORM_PROFILE_SHA256_H
#define TABFORM_PROFILE_SHA256_H

#include <array>
#include <cstddef>
#include <cstdint>

// SHA-256 (FIPS 180-4) of a block of bytes: the checksum a repair copy
// keeps of each of its parts, strong enough that no cut or damaged copy,
// nor one made up to pass, is taken for whole.
using SHA256DIGEST = std::array<uint8_t, 32>;

SHA256DIGEST Sha256(const char* bytes, std::size_t length);

#endif

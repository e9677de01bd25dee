// A PROFILE held in memory, for tests.
#pragma once

#include <cstdlib>
#include <map>
#include <string>

#include "tabform/profile/profile.h"
#include "tabform/text/dynstr.h"

// Everything is stored as text, numbers included, so what WriteInt stores can be read by GetString
// and the other way round.
class MEMPROFILE final : public PROFILE {
public:
    const char* GetString(const char* key, DYNSTR& value) override
    {
        // A missing key leaves `value` as the caller passed it.
        const auto stored = values.find(key);
        if (stored != values.end())
            value.Assign(stored->second.c_str());
        return value.Chars();
    }
    int16_t WriteString(const char* key, const char* text) override
    {
        values[key] = text;
        return 1;
    }
    int16_t GetInt(const char* key, int16_t defaultValue) override
    {
        const auto stored = values.find(key);
        if (stored == values.end())
            return defaultValue;
        // Text without a leading number gives 0, not `defaultValue`; "12ab" gives 12.
        return static_cast<int16_t>(std::strtol(stored->second.c_str(), nullptr, 10));
    }
    int16_t WriteInt(const char* key, int16_t value) override
    {
        values[key] = std::to_string(value);
        return 1;
    }

    bool Has(const std::string& key) const { return values.count(key) != 0; }
    // Throws std::out_of_range for a missing key instead of adding an empty one.
    const std::string& operator[](const std::string& key) const { return values.at(key); }

    std::map<std::string, std::string> values;
};

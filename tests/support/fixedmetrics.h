// Layout metrics of fixed widths for tests: 4 units per character (a
// marked letter, scriptencoding.h, is one) unless a width is given for the
// text, 4 more when padded, the standard heights.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tabform/layout/dlgmetrics.h"
#include "tabform/text/scriptencoding.h"

struct MEASURED {
    std::string text;
    int16_t padded;
};

class FIXEDMETRICS final : public STDMETRICS {
public:
    explicit FIXEDMETRICS(int16_t maxWidth = 320) : maxWidth(maxWidth) {}

    // `text` measures `width` units unpadded.
    FIXEDMETRICS& Give(const std::string& text, int16_t width)
    {
        widths[text] = width;
        return *this;
    }

    int16_t TextWidth(const char* text, int16_t padded) override
    {
        measured.push_back({text, padded});
        const auto given = widths.find(text);
        const int width = given != widths.end() ? given->second : 4 * int(Unmarked(text).size());
        return static_cast<int16_t>(padded ? width + 4 : width);
    }
    // Every text measured alike, however it is drawn.
    int16_t DrawnTextWidth(const char* text, TEXTDRAWN) override { return TextWidth(text, 0); }
    int16_t MaxWidth() override { return maxWidth; }
    int16_t MaxHeight() override { return 240; }

    std::vector<MEASURED> measured;

private:
    int16_t maxWidth;
    std::map<std::string, int16_t> widths;
};

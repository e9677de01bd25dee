#include "tools/tabcheck/checkmetrics.h"

// Without a platform there are no fonts to measure with.
std::unique_ptr<TEXTMEASURE> TextMeasure(const CHECKSCREEN& screen)
{
    return EstimatedTexts(screen.dpi);
}

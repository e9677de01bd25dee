/*
 * Converts performance counter ticks to milliseconds in floating point, which keeps fractions of a
 * millisecond.
 */
#include "bench/clock.h"

#include <windows.h>

double NowMs()
{
    LARGE_INTEGER counter, frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The benchmark's clock: milliseconds on the performance counter.
#pragma once

double NowMs();

// A program that crashes: the prefix must end it at once with a report
// on its output rather than wait in a crash dialog for nobody.
#include <cstdio>

int main()
{
    std::puts("about to crash");
    std::fflush(stdout);
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 0;
}

// The arguments are the system's own bytes, as the file functions take them.
#include "tools/tabcheck/tabcheck_main.h"

int main(int argc, char** argv)
{
    return TabcheckMain(argc, argv);
}

/*
 * Each call ignores its instance, keeps no state and returns 1.
 */
#include "win16/ctl3d.h"

int Ctl3dRegister(HINSTANCE)
{
    return 1;
}

int Ctl3dAutoSubclass(HINSTANCE)
{
    return 1;
}

int Ctl3dUnregister(HINSTANCE)
{
    return 1;
}

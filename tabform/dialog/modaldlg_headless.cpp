#include "tabform/dialog/modaldlg.h"

// Without a window system no dialog runs: no message ever arrives and no
// control font is made.

int16_t MODALDLG::HandleMessage(unsigned, uintptr_t, intptr_t)
{
    return 0;
}

void MODALDLG::DeleteControlFont() {}

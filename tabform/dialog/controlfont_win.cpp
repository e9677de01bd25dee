/*
 * Frees controlFont, which SetControlFont leaves null when no copy was made.
 */
#include <windows.h>

#include "tabform/dialog/modaldlg.h"

void MODALDLG::DeleteControlFont()
{
    ::DeleteObject(controlFont);
}

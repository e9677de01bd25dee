// Every header of the package before <windows.h>, with NO_STRICT.
#include <dlglab/dxdatobj.h>
#include <dlglab/dxobjlst.h>

#include <dlglab/dxcomdlg.h>
#include <dlglab/dxdlg.h>
#include <dlglab/dxinpdlg.h>
#include <dlglab/dxlstdlg.h>

#include <type_traits>

static_assert(std::is_same<HWND, void*>::value, "NO_STRICT is not in effect");

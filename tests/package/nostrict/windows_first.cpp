// <windows.h> before every header of the package, with NO_STRICT.
#include <windows.h>

#include <dlglab/dxcomdlg.h>
#include <dlglab/dxdatobj.h>
#include <dlglab/dxdlg.h>
#include <dlglab/dxinpdlg.h>
#include <dlglab/dxlstdlg.h>
#include <dlglab/dxobjlst.h>

#include <type_traits>

static_assert(std::is_same<HWND, void*>::value, "NO_STRICT is not in effect");

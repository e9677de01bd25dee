// Window-system handle types for code that must build without the platform
// headers.  They match the STRICT declarations of <windows.h>, so a file may
// include both.
#pragma once

struct HWND__;
struct HINSTANCE__;
struct HFONT__;
struct HDC__;
struct HHOOK__;

typedef HWND__* HWND;
typedef HINSTANCE__* HINSTANCE;
typedef HFONT__* HFONT;
typedef HDC__* HDC;
typedef HHOOK__* HHOOK;
typedef void* HGLOBAL;

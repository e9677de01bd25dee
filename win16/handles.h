// Window-system handle types for code that must build without the platform
// headers.  They match the declarations of <windows.h>, so a file may include
// both, in either order: the distinct handle types of STRICT (what
// <windows.h> declares unless NO_STRICT is defined), or with NO_STRICT the
// untyped handle that every one of them then is.
#pragma once

#if defined(NO_STRICT) && !defined(STRICT)
typedef void* HWND;
typedef void* HINSTANCE;
typedef void* HFONT;
typedef void* HDC;
typedef void* HHOOK;
#else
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
#endif
typedef void* HGLOBAL;

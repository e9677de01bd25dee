// The demonstration program: a window showing the settings as text lines
// and a rectangle in the chosen colour; its menu edits them in the data
// list dialog and ends the program.
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "dlglab/demo/tssetlst.h"
#include "dlglab/dxdatobj.h"
#include "dlglab/dxlstdlg.h"
#include "win16/command.h"

// The data objects in the list are given the addresses of this record's fields, so it has to
// outlive them.
setup_record g_setup;
tlist_box_data g_list_data;
int16_t init_item = 1;

namespace {

const uint16_t command_exit = 150;
const uint16_t command_dialog = 151;

// Positions count from 1. The cast is unchecked and holds because setup_to_collection puts only
// ttyped_data_obj items in the list.
ttyped_data_obj* setting(int16_t position)
{
    return static_cast<ttyped_data_obj*>(g_list_data.list->at(position));
}

// One display line per setting from one line height down, then after an
// empty line a rectangle two lines tall and ten X-widths wide.
void paint_settings(HDC context)
{
    SIZE x_size;
    ::GetTextExtentPoint32A(context, "X", 1, &x_size);
    // One and a half times the height of "X", with the fraction cut off: a height of 15 gives 22.
    const int16_t line_height = static_cast<int16_t>(static_cast<float>(x_size.cy) * 1.5f);
    const int16_t left = static_cast<int16_t>(5 * x_size.cx);
    const int16_t lines = g_list_data.list->get_count();
    for (int16_t i = 1; i <= lines; ++i) {
        const char* line = setting(i)->get_display_str(80);
        ::TextOutA(context, left, i * line_height, line, static_cast<int>(std::strlen(line)));
    }
    // With three settings, a line height of 24 and an X-width of 8, the text starts at 24, 48 and
    // 72, and the rectangle spans 120 to 168 down and 40 to 120 across.
    const RECT area = {left, (lines + 2) * line_height, left + 10 * x_size.cx,
                       (lines + 4) * line_height};
    // Made anew for each paint because the colour can change between paints; each brush has to be
    // deleted or the process would pile up GDI objects.
    HBRUSH brush = ::CreateSolidBrush(g_setup.rect_color);
    ::FillRect(context, &area, brush);
    ::DeleteObject(brush);
}

// The dialog's result is not looked at: the whole window is repainted at once either way, so the
// lines and the rectangle show the current settings.
void edit_settings(HWND window)
{
    tdialog* dialog = new tdata_list_dialog(window, "Test Data List Dialog",
                                            "Select Item:", &g_list_data, init_item);
    dialog->exec_dialog();
    delete dialog;
    ::InvalidateRect(window, nullptr, TRUE);
    ::UpdateWindow(window);
}

}  // namespace

extern "C" LRESULT CALLBACK main_window_procedure(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint also marks the window as painted; without it WM_PAINT would keep coming.
        HDC context = ::BeginPaint(window, &paint);
        paint_settings(context);
        ::EndPaint(window, &paint);
        return 0;
    }
    case WM_COMMAND:
        switch (win16::UnpackCommand(wParam, lParam).id) {
        // Takes the same way out as closing the window: the default handling of WM_CLOSE destroys
        // it, and WM_DESTROY then posts the quit message that ends the loop in WinMain.
        case command_exit:
            ::SendMessageA(window, WM_CLOSE, 0, 0);
            return 0;
        case command_dialog:
            edit_settings(window);
            return 0;
        default:
            return 0;
        }
    default:
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

namespace {

const char class_name[] = "DataListDlg";

bool register_window_class(HINSTANCE instance)
{
    WNDCLASSA window_class;
    std::memset(&window_class, 0, sizeof window_class);
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = main_window_procedure;
    window_class.hInstance = instance;
    window_class.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
    window_class.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    window_class.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    window_class.lpszMenuName = "DialogTestMenu";
    window_class.lpszClassName = class_name;
    return ::RegisterClassA(&window_class) != 0;
}

// The objects first, then the list that held them.
void release_settings()
{
    for (int16_t i = 1; i <= g_list_data.list->get_count(); ++i)
        delete setting(i);
    delete g_list_data.list;
    g_list_data.list = nullptr;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous_instance, LPSTR, int show_state)
{
    const int screen_width = ::GetSystemMetrics(SM_CXSCREEN);
    const int screen_height = ::GetSystemMetrics(SM_CYSCREEN);
    gdlg_instance = instance;
    // Win32 always passes null for the previous instance, so the class is registered at every
    // start.
    if (!previous_instance && !register_window_class(instance))
        return 0;
    HWND window =
        ::CreateWindowA(class_name, "Data Object List Dialog Test", WS_OVERLAPPEDWINDOW, 0, 0,
                        screen_width, screen_height, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 0;
    // The window is created without WS_VISIBLE, so painting starts only after ShowWindow; the
    // record and the list must be filled by then because paint_settings reads both.
    init_setup(&g_setup);
    g_list_data.list = new object_list(10);
    g_list_data.selected = 1;
    setup_to_collection(&g_setup, g_list_data.list);
    ::ShowWindow(window, show_state);
    ::UpdateWindow(window);

    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    // Runs only after the loop has ended, when the destroyed window can no longer paint from the
    // list.
    release_settings();
    // WM_QUIT carries the value given to PostQuitMessage, here 0.
    return static_cast<int>(message.wParam);
}

// A program of its own built against the installed DLGLAB package, using
// every class of the library.  Its dialog, a tdialog subclass over its own
// resource, opens the text prompt for a greeting, a list dialog to pick a
// fruit and a data list dialog over three typed values.  After OK it
// writes what it holds to "settings.txt" in the working directory.  Exit
// code: the dialog's result, 1 after OK.
#include <windows.h>

#include <cstdio>

#include <dlglab/dxdatobj.h>
#include <dlglab/dxdlg.h>
#include <dlglab/dxlstdlg.h>
#include <dlglab/dxobjlst.h>

#include "consumer.h"

namespace {

// A path of at most 15 characters, and right behind it a note that the
// file-name editor must leave alone.
struct document {
    char path[16];
    char note[64];
};

struct settings {
    char greeting[40] = "hello";
    char title[24] = "draft";
    document file = {"start.dat", "keep me"};
    COLORREF colour = RGB(0, 128, 255);
};

// The fruit chosen in a list of texts.
const char* chosen_fruit(const tlist_box_data& fruits)
{
    const char* name = static_cast<const char*>(fruits.list->at(fruits.selected));
    return name ? name : "none";
}

// The program's own dialog: tdialog's OK and Cancel, and a button for each
// of the library's other dialogs, which nest in it (each class has its own
// current object).
class consumer_dialog : public tdialog {
public:
    consumer_dialog(settings* values, tlist_box_data* fruits, tlist_box_data* typed)
        : tdialog(nullptr, "CONSUMER_DIALOG", nullptr), values(values), fruits(fruits), typed(typed)
    {
    }

    BOOL respond_wm_initdialog() override
    {
        show_values();
        // Centres the dialog; its 1 gives the focus to the first button.
        return tdialog::respond_wm_initdialog();
    }

    BOOL respond_wm_command(uint16_t id, int32_t lParam) override
    {
        switch (id) {
        case ID_GREETING:
            edit_greeting();
            break;
        case ID_FRUIT:
            pick_fruit();
            break;
        case ID_SETTINGS:
            edit_settings();
            break;
        default:
            return tdialog::respond_wm_command(id, lParam);
        }
        show_values();
        return 1;
    }

private:
    void edit_greeting()
    {
        tinput_dialog prompt(hwnd, "Greeting", "Say hello:", values->greeting);
        if (prompt.exec_dialog())
            std::snprintf(values->greeting, sizeof values->greeting, "%s", prompt.text);
    }

    void pick_fruit()
    {
        tlist_dialog list(hwnd, "Fruit", "Pick one:", fruits, fruits->selected);
        if (list.exec_dialog())
            list.get_data(fruits);
    }

    // The editors change the values at once, whatever ends the list.
    void edit_settings()
    {
        tdata_list_dialog list(hwnd, "Settings", "Select Item:", typed, 1);
        list.exec_dialog();
    }

    void show_values()
    {
        char line[80];
        std::snprintf(line, sizeof line, "Greeting: %s", values->greeting);
        ::SetDlgItemTextA(hwnd, ID_GREETING_TEXT, line);
        std::snprintf(line, sizeof line, "Fruit: %s", chosen_fruit(*fruits));
        ::SetDlgItemTextA(hwnd, ID_FRUIT_TEXT, line);
    }

    settings* values;        // borrowed, like the two records
    tlist_box_data* fruits;  // a list of texts
    tlist_box_data* typed;   // a list of typed data objects
};

void save(const settings& values, const char* fruit, object_list& typed)
{
    FILE* file = std::fopen("settings.txt", "w");
    if (!file)
        return;
    std::fprintf(file, "greeting: %s\nfruit: %s\n", values.greeting, fruit);
    for (int16_t i = 1; i <= typed.get_count(); ++i)
        std::fprintf(file, "%s\n", static_cast<ttyped_data_obj*>(typed.at(i))->get_display_str(80));
    std::fprintf(file, "note: %s\n", values.file.note);
    std::fclose(file);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    gdlg_instance = instance;
    settings values;

    // The lists store pointers and own nothing: the texts and the typed
    // objects below outlive them, and nothing is released through them.
    char pear[] = "pear", fig[] = "fig", apple[] = "apple", plum[] = "plum", kiwi[] = "kiwi";
    object_list fruit_list(4);
    fruit_list.add_item(pear);
    fruit_list.add_item(fig);
    fruit_list.insert_item(1, apple);  // apple, pear, fig
    fruit_list.insert_item(9, kiwi);   // refused: outside 1 to count + 1
    fruit_list.add_item(plum);         // apple, pear, fig, plum: full
    fruit_list.add_item(kiwi);         // refused: full
    fruit_list.delete_item(3);         // apple, pear, plum
    tlist_box_data fruits = {&fruit_list, 0};

    // One typed data object per field, each with the field's own size.
    ttyped_data_obj title("Title", values.title, tdata_string, sizeof values.title, "", 1);
    ttyped_data_obj path("Data File", values.file.path, tdata_file_name, sizeof values.file.path,
                         "*.DAT", 2);
    ttyped_data_obj colour("Colour", &values.colour, tdata_rgb_color, sizeof values.colour, "", 3);
    object_list typed_list(3);
    typed_list.add_item(&title);
    typed_list.add_item(&path);
    typed_list.add_item(&colour);
    tlist_box_data typed = {&typed_list, 1};

    consumer_dialog dialog(&values, &fruits, &typed);
    const int result = dialog.exec_dialog();
    if (result)
        save(values, chosen_fruit(fruits), typed_list);
    return result;
}

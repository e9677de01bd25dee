#ifndef TABFORM_DIALOG_MODALDLG_H
#define TABFORM_DIALOG_MODALDLG_H

#include <cstdint>

#include "tabform/dialog/idrange.h"
#include "tabform/dialog/loadwatch.h"
#include "tabform/layout/blockbuf.h"
#include "tabform/layout/dlgmetrics.h"
#include "tabform/text/dynstr.h"
#include "tabform/text/linestr.h"
#include "tabform/text/scripttext.h"
#include "win16/handles.h"

#ifdef _WIN32
#define TABFORM_CALLBACK __stdcall
#else
#define TABFORM_CALLBACK
#endif

class DLGITEM;
class PROFILE;
struct tagDRAWITEMSTRUCT;

// The owner of one control id: the item it belongs to and its tab page.
struct ITEMSLOT {
    int16_t page;
    DLGITEM* item;
};

// One item of the dialog and the control ids it owns, firstId onwards.
struct ITEMENTRY {
    DLGITEM* item;
    int16_t firstId;
    int16_t idCount;
};

// The items in script order, walked with a range-for.
struct ITEMLIST {
    const ITEMENTRY* first;
    const ITEMENTRY* last;
    const ITEMENTRY* begin() const { return first; }
    const ITEMENTRY* end() const { return last; }
};

// One tab and its page; a dialog without tabs has one implicit page.
struct TABINFO {
    DYNSTR title;
    int16_t tabWidth;
    int16_t tabHeight;
    int16_t pageWidth;
    int16_t pageHeight;  // from the top of the dialog, tab strip included
    int16_t itemX;
    int16_t nextItemY;
};

// The one dialog of the program.  Its constructor loads the definition of
// the named dialog from the script: the tabs, one item per control line,
// each placed on its tab page, and the complete in-memory template.  While
// the dialog runs it answers the dialog's messages.
//
// Ids: 1 OK, 2 Cancel, TAB_ID_BASE ... TAB_ID_BASE + tabCount - 1 the tab
// buttons, then the item controls in script order; FILLER_ID the filler
// right of the tab strip.
//
// The layout's measurements come from `measure`, which the dialog's own
// DLGMETRICS operations forward to: the screen's metrics when the program
// runs, fixed ones in tests.
//
// Where the members live:
//   modaldlg.cpp          loading: the definition, the tabs, the items
//   buildtemplate.cpp     the template's own controls and the dialog's size
//   dlgrun_win.cpp        running: RunModal and _DlgProc
//   dlgmessage_win.cpp    the messages: initialisation, commands, tabs, closing
//   dlgfont_win.cpp       the control font and FINDCTLSENUMPROC, the controls' windows kept
//   profilepass_win.cpp   the values loaded at the start and saved on OK
//   dlgrefusal_win.cpp    the item that refuses OK shown to the user
//   droplist_win.cpp      a drop-down list sized to its choices as it opens
//   pagekeys_win.cpp      pages turned from the keyboard, the focus on a page
//   pathchoice_win.cpp    the file or folder chosen by a field's button
//   itemtips_win.cpp      the tooltips of the items' controls
//   dlglink_win.cpp       the link from the dialog window to its object
//   modaldlg_headless.cpp the native build's stand-ins: no message, no font
class MODALDLG : public DLGMETRICS {
public:
    // Status of the loading.
    static const int16_t LOADED = 0;
    static const int16_t NO_MEMORY = 2;
    static const int16_t NOT_FOUND = 4;

    // Ids 0 ... 255; the template counts its controls in one byte.
    static const int SLOT_COUNT = 256;
    // The id of the first tab button, and of the filler.
    static constexpr int16_t TAB_ID_BASE = 3;
    static constexpr int16_t FILLER_ID = -1;

    // `measure` is not owned and must outlive the dialog; the template's
    // storage comes from `templateStorage`.  `watch`, when given, is told
    // about each line while the constructor loads the definition.
    MODALDLG(PROFILE* profile, HWND parentWindow, HINSTANCE instance, const char* scriptPath,
             const char* dialogName, const char* resourceType, DLGMETRICS* measure,
             const BLOCKALLOC& templateStorage = BLOCKBUF::DefaultAllocator(),
             LOADWATCH* watch = nullptr);
    virtual ~MODALDLG();
    MODALDLG(const MODALDLG&) = delete;
    MODALDLG& operator=(const MODALDLG&) = delete;

    int16_t TextWidth(const char* text, int16_t padded) override;
    int16_t DrawnTextWidth(const char* text, TEXTDRAWN drawn) override;
    int16_t LabelHeight() override;
    int16_t EditHeight() override;
    int16_t ButtonHeight() override;
    int16_t ChoiceHeight() override;
    int16_t MaxWidth() override;
    int16_t MaxHeight() override;

    // The dialog's answer to one message; nonzero when handled.
    virtual int16_t HandleMessage(unsigned message, uintptr_t wParam, intptr_t lParam);

    // LOADED, NO_MEMORY or NOT_FOUND.  Only a loaded dialog may be run.
    int16_t Status() const { return status; }

    // Runs the loaded dialog: 0 OK, 1 Cancel, 2 no memory for the template,
    // 5 the dialog could not be created.
    int16_t RunModal();
    static intptr_t TABFORM_CALLBACK _DlgProc(HWND window, unsigned message, uintptr_t wParam,
                                              intptr_t lParam);
    // The filter of the dialog's thread that turns pages on Ctrl+Tab and
    // the others.
    static intptr_t TABFORM_CALLBACK PageKeyFilter(int code, uintptr_t wParam, intptr_t lParam);

    // What the loading produced.
    int16_t TabCount() const { return tabCount; }
    int16_t FirstItemId() const { return firstItemId; }
    int16_t ItemControlCount() const { return itemControlCount; }
    const TABINFO& Tab(int16_t page) const { return tabs[page]; }
    const ITEMSLOT& Slot(int id) const { return slots[id]; }
    // The items in script order, each once; and the ids of their controls.
    ITEMLIST Items() const { return {items, items + itemCount}; }
    IDRANGE ItemIds() const;
    // The window of control `id` while the dialog runs, kept when it opens;
    // null for an id that no control has.
    HWND ControlWindow(int id) const
    {
        return id >= 0 && id < SLOT_COUNT ? controlWindows[id] : nullptr;
    }
    const BLOCKBUF& Template() const { return dialogTemplate; }

private:
    // Loading.
    static const int16_t MAX_TABS = SLOT_COUNT - TAB_ID_BASE;
    // Every item owns at least one id past the tab buttons'.
    static const int16_t MAX_ITEMS = SLOT_COUNT - TAB_ID_BASE;

    bool FindDefinition();
    bool CreateTabs();
    void LoadControls();
    int16_t AddItem(const LINESTR& line, int16_t firstId);
    DLGITEM* CreateItem(const LINESTR& line);
    int16_t PageOf(const LINESTR& line) const;
    void GrowPage(int16_t page, int16_t width, int16_t height);
    void BuildTemplate();
    void MeasurePages(int16_t& width, int16_t& height) const;
    void AppendButtons(int16_t& width, int16_t& height);
    int AppendTabStrip(int16_t width, bool fillerFits);
    void DeleteItems();
    void DeleteControlFont();

    // Running.
    bool LoadValues();
    bool SaveValues();
    void CloseDialog(int16_t result);
    void ShowRefusedItem(const ITEMENTRY& refused, const char* valueRefusal);
    void ShowTab(int16_t page);
    void SelectTab(int16_t page);
    void SetControlFont();
    void FitFontToLetters(HWND control);
    void CenterDialog();
    void FitDropDownList(int id);
    void HookPageKeys();
    void UnhookPageKeys();
    bool TurnPage(HWND control, int step);
    void FocusPage();
    void DrawTab(tagDRAWITEMSTRUCT* drawItem);

    PROFILE* profile;
    HINSTANCE instance;
    HWND parentWindow;
    DYNSTR dialogName;
    SCRIPTTEXT script;
    LINESTR dialogLine;
    BLOCKBUF dialogTemplate;
    ITEMSLOT slots[SLOT_COUNT];
    HWND controlWindows[SLOT_COUNT];
    ITEMENTRY items[MAX_ITEMS];
    int16_t itemCount;
    TABINFO* tabs;
    int16_t tabCount;
    int16_t itemControlCount;
    int16_t firstItemId;
    HWND dialogWindow;
    HFONT controlFont;
    // Like the control font and like the dialog font, in the letters'
    // face (dialogfont.h); each made when a control first needs it.
    HFONT lettersFonts[2] = {nullptr, nullptr};
    int16_t currentTab;
    int16_t status;
    DLGMETRICS* measure;
    BLOCKALLOC templateStorage;
    LOADWATCH* watch;
    HHOOK pageKeys = nullptr;  // the filter, while the dialog runs
};

// Gives every STATIC and BUTTON child of the dialog the font whose handle
// is `lParam`; returns 1 to go on with the enumeration.
int TABFORM_CALLBACK FINDCTLSENUMPROC(HWND window, intptr_t lParam);

#endif

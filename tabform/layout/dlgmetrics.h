#ifndef TABFORM_LAYOUT_DLGMETRICS_H
#define TABFORM_LAYOUT_DLGMETRICS_H

#include <cstdint>

// How a control draws its one-line text, which decides the room it takes.
enum class TEXTDRAWN {
    // A button, a check box or a tab: "&" marks the next character and is
    // not drawn ("&&" draws one), a TAB is one character of the font.
    AS_BUTTON,
    // A label: as a button, and a TAB moves on to the next tab stop, one
    // every 8 average characters.
    AS_LABEL,
    // An entry of a list: every character as it stands, "&" too.
    AS_LIST_ENTRY,
};

// The sizes that the layout asks for, in dialog units: a horizontal unit is
// a quarter of the dialog font's average character width, a vertical unit
// an eighth of its height.
class DLGMETRICS {
public:
    // Width of `text` drawn as a button draws it; 4 more when `padded` is
    // nonzero.
    virtual int16_t TextWidth(const char* text, int16_t padded) = 0;
    // Width of `text` drawn as `drawn` says, unpadded; for AS_BUTTON it is
    // TextWidth's.
    virtual int16_t DrawnTextWidth(const char* text, TEXTDRAWN drawn) = 0;
    virtual int16_t LabelHeight() = 0;
    virtual int16_t EditHeight() = 0;
    virtual int16_t ButtonHeight() = 0;
    virtual int16_t ChoiceHeight() = 0;
    // The screen's extent.
    virtual int16_t MaxWidth() = 0;
    virtual int16_t MaxHeight() = 0;

    // A loading of a dialog brackets its measurements with these, so that
    // what measures may keep its means for the whole loading instead of
    // making them for each text.  They nest; by default nothing is kept.
    virtual void BeginLoading() {}
    virtual void EndLoading() {}

protected:
    // Never deleted through this interface.
    ~DLGMETRICS() = default;
};

// The height of one row of each kind of control.
const int16_t LABEL_HEIGHT = 10;
const int16_t EDIT_HEIGHT = 12;
const int16_t BUTTON_HEIGHT = 14;
const int16_t CHOICE_HEIGHT = 12;

// The fixed heights, for every implementation of the interface.
class STDMETRICS : public DLGMETRICS {
public:
    int16_t LabelHeight() override { return LABEL_HEIGHT; }
    int16_t EditHeight() override { return EDIT_HEIGHT; }
    int16_t ButtonHeight() override { return BUTTON_HEIGHT; }
    int16_t ChoiceHeight() override { return CHOICE_HEIGHT; }

protected:
    ~STDMETRICS() = default;
};

#endif

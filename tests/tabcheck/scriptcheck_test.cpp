// tabcheck's report and exit code on a table of scripts: each line that
// TABFORM loads with its ids and page, each that it drops, moves or
// changes, and the scripts it cannot use at all; the encoding it read and
// what the code page cannot show; and the places that hold no script,
// each told at once.
#include "tools/tabcheck/scriptcheck.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/cp1252.h"
#include "tests/support/notekind.h"
#include "tools/tabcheck/reporttext.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

// One row of the table. Rows are filled in by position, so a new member belongs at the end with a
// default value; put further up, it would shift the values of the rows below.
struct CHECKCASE {
    // Names the test and, with ".dlg" added, the file the script is written to. GoogleTest takes
    // only letters, digits and underscores here and refuses a name that occurs twice in one
    // instantiation.
    const char* name;
    // A std::string and not a char pointer, because some scripts hold a NUL in the middle or are
    // UTF-16, where a C string would stop short. Its size counts as well: the size limit is tested
    // to the byte.
    std::string script;
    // What CheckScript must return: CHECK_CLEAN when the report has no warning, CHECK_WARNINGS
    // when the definition is read but something in or around it is warned of, CHECK_FAILED when no
    // dialog comes of the script. Warnings may stand in the report of a failed script too, as when
    // a NUL cuts the definition off.
    int exitCode;
    // Lines the report must hold: after "<path>:" when they start with the
    // line number, anywhere otherwise.
    std::vector<std::string> reported;
    // The definition to look for. Only the row "named_dialog" sets it, to show that the checker
    // then treats the lines of TABFORM as those of another definition.
    const char* dialogName = "TABFORM";
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing test would print the bytes of the struct instead of the row's name.
void PrintTo(const CHECKCASE& check, std::ostream* out)
{
    *out << check.name;
}

// The number goes at the very end of each line, so `line` must end in the field that is to take
// it: "EDIT|VAR=E" gives EDIT|VAR=E0, EDIT|VAR=E1 and so on. That is why a GROUP is written before
// VAR in the rows below. The differing names keep the lines from sharing an INI key, which would
// add a warning for each repeat.
std::string Repeat(const std::string& line, int times)
{
    std::string lines;
    for (int i = 0; i < times; ++i)
        lines += line + std::to_string(i) + "\n";
    return lines;
}

const std::string HEAD = "DIALOG|VAR=TABFORM|OK=&OK|CANCEL=&Cancel|G0=General|G1=Options\n";

std::vector<CHECKCASE> Cases()
{
    // A row lists only what it is about, and other lines in the report don't fail it; the warning
    // count at the end of a row is what catches an extra warning. Some numbers follow from the
    // script: MAXLEN=70000 wraps to 70000 - 65536 = 4464, and the NUL is followed by "CHECK|VAR=B"
    // and "ENDDIALOG" with their line ends, 12 + 10 = 22 characters. "largest_read" is HEAD's 63
    // bytes, 11 more and 32692 of filler, 32766 in all; one byte more is refused.
    return {
        {"complete",
         "; settings\n" + HEAD
             + "EDIT|VAR=NAME|LABEL=&Name:|WIDTH=20|MAXLEN=30|NOEMPTY=1|GROUP=0\n"
               "CHECK|VAR=OPT|LABEL=&Enable option|GROUP=1\n"
               "RADIO|VAR=MODE|LABEL=&Mode:|R0=Fast|R1=Safe|GROUP=1\n"
               "ENDDIALOG\n",
         CHECK_CLEAN,
         {" read as the ANSI code page", "2: DIALOG TABFORM: 2 tabs, controls from id 5",
          "2: tab 0 \"General\": id 3", "2: tab 1 \"Options\": id 4",
          "3: EDIT NAME: ids 5-6, page 0 \"General\"", "4: CHECK OPT: id 7, page 1 \"Options\"",
          "5: RADIO MODE: ids 8-9, page 1 \"Options\"",
          " 3 control lines loaded, 10 controls in the template, 0 warnings"}},
        // Keys that older copies pass over are TABFORM's own: none is
        // warned of, and a button beside a field takes an id of its own.
        {"keys_for_defaults_hidden_and_locked_fields_paths_and_tips",
         HEAD
             + "EDIT|VAR=NAME|LABEL=&Name:|DEFAULT=Ann|PASSWORD=1|NUMBER=0|READONLY=0|"
               "BROWSE=FILE|TIP=The name|GROUP=0\n"
               "CHECK|VAR=OPT|LABEL=&Enable option|DEFAULT=1|TIP=On or off|GROUP=1\n"
               "RADIO|VAR=MODE|LABEL=&Mode:|R0=Fast|R1=Safe|DEFAULT=1|TIP=How|GROUP=1\n"
               "EDIT|VAR=DIR|LABEL=&Folder:|BROWSE=DIR|DEFAULT=C:\\\\Data|GROUP=1\n"
               "EDIT|VAR=PIN|LABEL=&PIN:|NUMBER=1|READONLY=1|PASSWORD=2|GROUP=1\n"
               "CHECK|VAR=OFF|LABEL=&Quiet|DEFAULT=0|GROUP=1\n"
               "ENDDIALOG\n",
         CHECK_CLEAN,
         {"2: EDIT NAME: ids 5-7, page 0 \"General\"", "3: CHECK OPT: id 8, page 1 \"Options\"",
          "4: RADIO MODE: ids 9-10, page 1 \"Options\"",
          "5: EDIT DIR: ids 11-13, page 1 \"Options\"",
          "6: EDIT PIN: ids 14-15, page 1 \"Options\"",
          " 6 control lines loaded, 17 controls in the template, 0 warnings"}},
        // A value that the item takes otherwise than it asks is named with
        // what the control does instead; a number that is none, with what
        // the number read does.
        {"values_of_the_field_keys_taken_otherwise",
         HEAD
             + "EDIT|VAR=A|BROWSE=file\n"
               "EDIT|VAR=B|BROWSE=FILE|READONLY=1\n"
               "EDIT|VAR=C|BROWSE=DIR|NUMBER=1\n"
               "EDIT|VAR=D|PASSWORD=yes|NUMBER=on|READONLY=true\n"
               "CHECK|VAR=E|DEFAULT=yes\n"
               "RADIO|VAR=F|R0=Fast|R1=Safe|DEFAULT=2\n"
               "RADIO|VAR=G|R0=Fast|DEFAULT=-1\n"
               "RADIO|VAR=H|DEFAULT=0\n"
               "EDIT|VAR=I|BROWSE=FILE|DEFAULT=C:\\Temp\\log.txt|LABEL=a\\tb\n"
               "EDIT|VAR=J|DEFAULT=Rome  |LABEL=City\n"
               "EDIT|VAR=K|DEFAULT=\"Turin\"|LABEL=Town\n"
               "ENDDIALOG\n",
         CHECK_WARNINGS,
         {"2: warning: BROWSE=file: only FILE and DIR, in capitals, give a button: the field "
          "has none",
          "2: EDIT A: ids 5-6", "3: warning: BROWSE=FILE: a read-only field has no button",
          "3: EDIT B: ids 7-8",
          "4: warning: BROWSE=DIR: a field for digits only (NUMBER) has no button: it would "
          "refuse every path",
          "4: EDIT C: ids 9-10",
          "5: warning: PASSWORD=yes is not a whole number: TABFORM reads 0: what is typed is "
          "shown",
          "5: warning: NUMBER=on is not a whole number: TABFORM reads 0: any text can be typed",
          "5: warning: READONLY=true is not a whole number: TABFORM reads 0: the field can be "
          "changed",
          "6: warning: DEFAULT=yes is not a whole number: TABFORM reads 0: the box is unchecked "
          "while the INI holds no value",
          "7: warning: DEFAULT=2: no entry has that number, 0 to 1: entry 0 is chosen while the "
          "INI holds no value",
          "8: warning: DEFAULT=-1: no entry has that number, 0 to 0: entry 0 is chosen",
          "9: warning: DEFAULT=0: the list has no entries: none is chosen",
          "10: warning: the value of \"DEFAULT\" reads as \"C:Templog.txt\": a backslash is "
          "dropped before any character but '|', '=' and '\\' (write \"\\\\\" for one)",
          "10: warning: the value of \"LABEL\" reads as \"atb\"", "10: EDIT I: ids 20-22",
          "11: warning: DEFAULT=Rome  : the field shows it as the INI reads its values, without "
          "the blanks at its end and the quotes around it",
          "12: warning: DEFAULT=\"Turin\": the field shows it as the INI reads its values",
          " 14 warnings"}},
        {"continued_lines_keep_their_first_line_number",
         "DIALOG|VAR=TABFORM|\\\n    OK=OK\n\n; one\n   ; two \\\n; more\nEDIT|VAR=A|\\\n  "
         "LABEL=a\n"
         "CHECK|VAR=B\nENDDIALOG\n",
         CHECK_CLEAN,
         {"1: DIALOG TABFORM: 0 tabs, controls from id 3", "1: no tabs: every control on one page",
          "7: EDIT A: ids 3-4, page 0", "9: CHECK B: id 5, page 0",
          " 2 control lines loaded, 5 controls in the template, 0 warnings"}},
        // Every line outside the definition is named with where it stands.
        {"lines_outside_the_definition",
         "; head\nEDIT|VAR=EARLY\nDIALOG|VAR=OTHER\nCHECK|VAR=O1\nENDDIALOG\n" + HEAD
             + "CHECK|VAR=A\nENDDIALOG\n\n; tail\nEDTI|VAR=LATE\nDIALOG|VAR=TABFORM\nCHECK|VAR=X\n",
         CHECK_WARNINGS,
         {"2: warning: \"EDIT|VAR=EARLY\" comes before the DIALOG line of \"TABFORM\" (line 6): "
          "not read",
          "3: warning: \"DIALOG|VAR=OTHER\" starts another definition, \"OTHER\": not read",
          "4: warning: \"CHECK|VAR=O1\" is in the definition \"OTHER\" of line 3: not read",
          "5: warning: \"ENDDIALOG\" is in the definition \"OTHER\" of line 3: not read",
          "7: CHECK A: id 5",
          "11: warning: \"EDTI|VAR=LATE\" comes after ENDDIALOG (line 8): not read",
          "12: warning: \"DIALOG|VAR=TABFORM\" starts a second definition \"TABFORM\": only the "
          "first is read",
          "13: warning: \"CHECK|VAR=X\" is in the definition \"TABFORM\" of line 12: not read",
          " 1 control line loaded, 6 controls in the template, 7 warnings"}},
        // A backslash at a line's end joins the next line to it, also to a
        // comment; a line of its own look joined to a control line is told.
        {"lines_swallowed_by_the_line_before",
         HEAD
             + "; about A \\\nCHECK|VAR=A\n; about B \\\n\n  ; more \\\n   CHECK|VAR=B\n"
               "EDIT|VAR=P|LABEL=C:\\\n  CHECK|VAR=C|GROUP=1\nEDIT|VAR=Q|\\\n  "
               "LABEL=fine\nENDDIALOG\n",
         CHECK_WARNINGS,
         {"3: warning: \"CHECK|VAR=A\" is swallowed by the comment of line 2, which ends in a "
          "backslash: not read",
          "7: warning: \"CHECK|VAR=B\" is swallowed by the comment of line 4", "8: EDIT P: ids 5-6",
          "9: warning: \"CHECK|VAR=C|GROUP=1\" continues line 8, which ends in a backslash: it is "
          "read as part of that line, not as a line of its own",
          "10: EDIT Q: ids 7-8", " 2 control lines loaded"}},
        // The choices are listed; a '|' after an escaped backslash swallows
        // the field after it.
        {"choices_and_swallowed_fields",
         "DIALOG|VAR=TABFORM|G0=a\\\\|G1=b\n"
         "RADIO|VAR=R|R0=a\\\\|R1=b|R2=c\nRADIO|VAR=S|R0=x \\| y|R1=\\\\\\|z\nRADIO|VAR=E\n"
         "ENDDIALOG\n",
         CHECK_WARNINGS,
         {"1: tab 0 \"a\\|G1=b\": id 3",
          "1: warning: \"G1=b\" is swallowed by the field \"G0\" before it: a '|' after a "
          "backslash does not end a field, though the backslash is escaped (\"\\\\|\" reads as "
          "\"\\|\")",
          "2: RADIO R: 1 choice \"a\\|R1=b\"",
          "2: warning: \"R1=b\" is swallowed by the field \"R0\" before it",
          "2: warning: key \"R2\" is not read: the numbered keys stop at the first one missing, R1",
          "3: RADIO S: 2 choices \"x | y\", \"\\|z\"", "4: RADIO E: no choices: the list is empty",
          " 3 control lines loaded, 10 controls in the template, 3 warnings"}},
        {"dropped_lines",
         HEAD + "EDTI|VAR=X\nedit|VAR=Y\nEDIT |VAR=Z\nCHECK|VAR=C\nENDDIALOG\n",
         CHECK_WARNINGS,
         {"2: warning: unknown keyword \"EDTI\": the line adds no control",
          "3: warning: unknown keyword \"edit\"", "4: warning: unknown keyword \"EDIT \"",
          "5: CHECK C: id 5, page 0 \"General\"", " 1 control line loaded"}},
        {"groups_clamped",
         HEAD
             + "CHECK|VAR=A|GROUP=5\nCHECK|VAR=B|GROUP=-1\nCHECK|VAR=C|GROUP=1\n"
               "ENDDIALOG\n",
         CHECK_WARNINGS,
         {"2: CHECK A: id 5, page 1 \"Options\"",
          "2: warning: GROUP=5 is not a tab of the dialog: the control goes on page 1 \"Options\"",
          "3: warning: GROUP=-1 is not a tab of the dialog: the control goes on page 0 \"General\"",
          "4: CHECK C: id 7, page 1 \"Options\"", " 2 warnings"}},
        {"group_without_tabs",
         "DIALOG|VAR=TABFORM\nCHECK|VAR=A|GROUP=2\nCHECK|VAR=B|GROUP=0\n"
         "ENDDIALOG\n",
         CHECK_WARNINGS,
         {"2: warning: GROUP=2 but the dialog has no tabs: the control goes on its one page",
          " 1 warning"}},
        // With one tab the items start at id 4: 125 EDIT lines and a CHECK
        // take ids 4 to 254, the next EDIT would need 256, the CHECK after
        // it takes 255.
        {"id_limit",
         "DIALOG|VAR=TABFORM|G0=All\n" + Repeat("EDIT|VAR=E", 125)
             + "CHECK|VAR=C\nEDIT|VAR=LAST\nCHECK|VAR=FITS\nCHECK|VAR=PAST\nENDDIALOG\n",
         CHECK_WARNINGS,
         {"126: EDIT E124: ids 252-253, page 0 \"All\"", "127: CHECK C: id 254",
          "128: warning: EDIT LAST: its control ids would pass 255: the line is left out",
          "129: CHECK FITS: id 255, page 0 \"All\"",
          "130: warning: CHECK PAST: its control ids would pass 255",
          "1: warning: page 0 \"All\" is 2086 units high with OK and Cancel: a 1024x768 screen "
          "at 96 dpi holds 457",
          " 127 control lines loaded, 255 controls in the template, 3 warnings"}},
        {"more_tabs_than_tab_ids",
         "DIALOG|VAR=TABFORM" +
             [] {
        // Tab ids run from 3 to 255, which is room for 253 tabs, G0 to G252; 300 go well past it.
        // The width told counts the kept tabs only, at 4 units a character and 4 more a tab: 10
        // titles of one digit at 8, 90 of two at 12 and 153 of three at 16 make 3608.
        std::string tabs;
        // The title is the tab's own number, so the report line `tab 252 "252": id 255` shows at
        // once that the last id went to the right tab.
        for (int i = 0; i < 300; ++i)
            tabs += "|G" + std::to_string(i) + "=" + std::to_string(i);
        return tabs;
         }()
         + "\nENDDIALOG\n",
         CHECK_WARNINGS,
         {"1: tab 252 \"252\": id 255",
          "1: warning: 300 tabs, but ids for 253 only: the tabs from G253 on are left out",
          "1: warning: the dialog is 3608 units wide for its tab strip or buttons: a 1024x768 "
          "screen at 96 dpi holds 678 (text widths estimated at 4 units a character)",
          " 0 control lines loaded, 255 controls in the template, 2 warnings"}},
        {"missing_enddialog_swallows_the_next_definition",
         HEAD + "CHECK|VAR=A\nDIALOG|VAR=OTHER|G0=x\nCHECK|VAR=B\n",
         CHECK_WARNINGS,
         {"3: warning: a DIALOG line inside the definition adds nothing",
          "4: CHECK B: id 6, page 0",
          "1: warning: no ENDDIALOG after this DIALOG line: the control lines run to the end"}},
        {"numbers_that_are_not",
         HEAD
             + "EDIT|VAR=A|WIDTH=2O|MAXLEN=70000|NOEMPTY=yes|GROUP=1\n"
               "EDIT|VAR=B|WIDTH= 12 |MAXLEN=-5|NOEMPTY=+1\nENDDIALOG\n",
         CHECK_WARNINGS,
         {"2: warning: WIDTH=2O is not a whole number: TABFORM reads 2",
          "2: warning: MAXLEN=70000 is outside -32768 to 32767: TABFORM reads 4464",
          "2: warning: NOEMPTY=yes is not a whole number: TABFORM reads 0", " 3 warnings"}},
        {"keys_the_ini_cannot_hold",
         HEAD
             + "CHECK|VAR=[NEXT]\nCHECK|LABEL=no key\nCHECK|VAR= padded\nCHECK|VAR=a\\=b\n"
               "ENDDIALOG\n",
         CHECK_WARNINGS,
         {"2: warning: VAR \"[NEXT]\" cannot be kept apart as an INI key: its value is not read "
          "and not saved",
          "3: warning: VAR \"\" cannot be kept apart", "4: warning: VAR \" padded\" cannot",
          "5: warning: VAR \"a=b\" cannot", " 4 warnings"}},
        {"keys_used_twice",
         HEAD + "EDIT|VAR=NAME\nCHECK|VAR=name|GROUP=1\nCHECK|VAR=TABFORM\nENDDIALOG\n",
         CHECK_WARNINGS,
         {"3: warning: VAR \"name\" is also the key of line 2, which takes it: this control's "
          "value is not read and not saved",
          "4: warning: VAR \"TABFORM\" is the key under which the dialog keeps its last tab "
          "(line 1): the control takes the key, so the last tab is not read and not saved",
          " 2 warnings"}},
        {"keys_no_control_reads",
         "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel|G0=a|G2=c|COLOR=red\n"
         "EDIT|VAR=A|WIDHT=3|NOEMPTY|VAR=B\nCHECK|VAR=C|WIDTH=4\nRADIO|VAR=D|R0=x|R1=y|R3=z\n"
         "ENDDIALOG|X=1\n",
         CHECK_WARNINGS,
         {"1: warning: key \"G2\" is not read: the numbered keys stop at the first one missing, G1",
          "1: warning: key \"COLOR\" is not read by DIALOG lines",
          "2: warning: key \"WIDHT\" is not read by EDIT lines",
          "2: warning: key \"NOEMPTY\" has no '=' and is not read",
          "2: warning: key \"VAR\" is there twice: only the first is read",
          "3: warning: key \"WIDTH\" is not read by CHECK lines",
          "4: warning: key \"R3\" is not read: the numbered keys stop at the first one missing, R2",
          "5: warning: key \"X\" is not read by ENDDIALOG lines", " 8 warnings"}},
        // A look-up takes the first field whose key begins with the key.
        {"keys_read_through_longer_keys",
         "DIALOG|VAR=TABFORM|G0=a|G10=x|G1=b\n"
         "EDIT|VAR=A|LABELX=long|LABEL=Name|GROUPS=1\nCHECK|VAR =B\nCHECK|VAR=C|GROUP=0\n"
         "ENDDIALOG\n",
         CHECK_WARNINGS,
         {"1: tab 1 \"x\": id 4",
          "1: warning: key \"G10\" is read as G1: keys match by their first letters",
          "1: warning: key \"G1\" is not read: its look-up takes \"G10\" before it, as keys "
          "match by their first letters",
          "2: EDIT A: ids 5-6, page 1 \"x\"",
          "2: warning: key \"LABELX\" is read as LABEL: keys match by their first letters",
          "2: warning: key \"LABEL\" is not read: its look-up takes \"LABELX\" before it",
          "2: warning: key \"GROUPS\" is read as GROUP: keys match by their first letters",
          "3: CHECK B: id 7",
          "3: warning: key \"VAR \" is read as VAR: keys match by their first letters",
          " 6 warnings"}},
        // Cut when drawn: at most 79 characters of a title are shown.
        {"long_tab_title",
         "DIALOG|VAR=TABFORM|G0=" + std::string(80, 'T') + "|G1=" + std::string(79, 'U')
             + "\nENDDIALOG\n",
         CHECK_WARNINGS,
         {"1: warning: tab 0 \"" + std::string(57, 'T')
              + "... (80 characters)\" shows only the first 79 characters of its title",
          " 1 warning"}},
        // Each item 16 units high: 28 of them and the buttons pass 457.
        {"page_too_high",
         HEAD + Repeat("CHECK|GROUP=0|VAR=A", 25) + Repeat("EDIT|GROUP=1|VAR=B", 28)
             + "ENDDIALOG\n",
         CHECK_WARNINGS,
         {"1: warning: page 1 \"Options\" is 502 units high with OK and Cancel: a 1024x768 "
          "screen at 96 dpi holds 457, so OK and Cancel are off it (text widths estimated at 4 "
          "units a character)",
          " 1 warning"}},
        {"page_too_wide",
         HEAD + "EDIT|VAR=W|WIDTH=200\nENDDIALOG\n",
         CHECK_WARNINGS,
         {"1: warning: page 0 \"General\" is 808 units wide: a 1024x768 screen at 96 dpi holds 678 "
          "(text widths estimated at 4 units a character)",
          " 1 warning"}},
        {"tab_strip_too_wide",
         "DIALOG|VAR=TABFORM" +
             [] {
        // Forty tabs are far from the id limit but too wide for the screen: "Tab 0" to "Tab 9"
        // have 5 characters and take 24 units each, "Tab 10" to "Tab 39" have 6 and take 28, so
        // 240 + 840 = 1080 units against the 678 that fit.
        std::string tabs;
        // The tabs are numbered without a gap from 0, since the numbered keys are read only up to
        // the first one missing.
        for (int i = 0; i < 40; ++i)
            tabs += "|G" + std::to_string(i) + "=Tab " + std::to_string(i);
        return tabs;
         }()
         + "\nENDDIALOG\n",
         CHECK_WARNINGS,
         {"1: warning: the dialog is 1080 units wide for its tab strip or buttons: a 1024x768 "
          "screen at 96 dpi holds 678 (text widths estimated at 4 units a character)",
          " 1 warning"}},
        {"mnemonics_twice_on_a_page",
         HEAD
             + "EDIT|VAR=A|LABEL=&Name\nCHECK|VAR=B|LABEL=&new\nCHECK|VAR=C|LABEL=&Next|GROUP=1\n"
               "CHECK|VAR=D|LABEL=Fish && &Chips|GROUP=1\nCHECK|VAR=E|LABEL=&&O|GROUP=1\n"
               "ENDDIALOG\n",
         CHECK_WARNINGS,
         {"3: warning: mnemonic N of \"&new\" is also used on page 0 by line 2",
          "5: warning: mnemonic C of \"Fish && &Chips\" is also used on page 1 by line 1",
          " 2 warnings"}},
        {"mnemonics_of_buttons_and_tabs",
         "DIALOG|VAR=TABFORM|OK=&OK|CANCEL=&Cancel|G0=&General|G1=&Options\n"
         "CHECK|VAR=A|LABEL=&Go\nCHECK|VAR=B|LABEL=&Cut|GROUP=1\nCHECK|VAR=C|LABEL=&Pick|GROUP=1\n"
         "ENDDIALOG\n",
         CHECK_WARNINGS,
         {"1: warning: mnemonic O of \"&Options\" is used twice by the buttons and tabs",
          "2: warning: mnemonic G of \"&Go\" is also used on page 0 by line 1",
          "3: warning: mnemonic C of \"&Cut\" is also used on page 1 by line 1",
          "4: CHECK C: id 7, page 1", " 3 warnings"}},
        {"nul_ends_the_script",
         HEAD + "CHECK|VAR=A\n" + std::string(1, '\0') + "CHECK|VAR=B\nENDDIALOG\n",
         CHECK_WARNINGS,
         {"3: warning: a NUL ends the script here: the 22 characters after it are not read",
          "1: warning: no ENDDIALOG after this DIALOG line", " 1 control line loaded"}},
        {"ctrl_z_ends_the_script",
         HEAD + "CHECK|VAR=A\r\nENDDIALOG\r\n\x1A\r\n",
         CHECK_CLEAN,
         {" 1 control line loaded, 6 controls in the template, 0 warnings"}},
        {"garbage_is_shown_escaped",
         HEAD + "\x01\x7F\xE9|VAR=" + std::string(100, 'v') + "\nENDDIALOG\n",
         CHECK_WARNINGS,
         {"2: warning: unknown keyword \"\\x01\\x7F\xC3\xA9\": the line adds no control"}},
        {"no_such_dialog",
         "DIALOG|VAR=tabform\ndialog|VAR=TABFORM\nENDDIALOG\n",
         CHECK_FAILED,
         {"1: \"DIALOG|VAR=tabform\" comes close, but the keyword and the name must match "
          "exactly, letter case and blanks included",
          " no DIALOG line with VAR=TABFORM: TABFORM shows no dialog"}},
        {"definition_swallowed_by_a_comment",
         "; the settings \\\n" + HEAD + "CHECK|VAR=A\nENDDIALOG\n",
         CHECK_FAILED,
         {"2: warning: \"DIALOG|VAR=TABFORM|OK=&OK|CANCEL=&Cancel|G0=General|G1=Op... (62 "
          "characters)\" is swallowed by the comment of line 1, which ends in a backslash: not "
          "read",
          " no DIALOG line with VAR=TABFORM: TABFORM shows no dialog"}},
        {"near_miss_with_blanks",
         "; the settings\n\nDIALOG |VAR= TABFORM\nENDDIALOG\n",
         CHECK_FAILED,
         {"3: \"DIALOG |VAR= TABFORM\" comes close", " no DIALOG line with VAR=TABFORM"}},
        // What ends the text is told though the definition is not found:
        // here before it, in UTF-16, whose NUL is two bytes.
        {"nul_cuts_the_definition_off",
         Utf16File(u"; head\r\n" + std::u16string(1, u'\0') + u"DIALOG|VAR=TABFORM\r\n", true),
         CHECK_FAILED,
         {" read as UTF-16 BE, byte order mark",
          "2: warning: a NUL ends the script here: the 20 characters after it are not read",
          " no DIALOG line with VAR=TABFORM: TABFORM shows no dialog"}},
        {"ctrl_z_cuts_the_definition_off",
         "; head\n\x1A" + HEAD + "ENDDIALOG\n",
         CHECK_FAILED,
         {"2: warning: a Ctrl-Z ends the script here", " no DIALOG line with VAR=TABFORM"}},
        // An unpaired surrogate forms no character; the one after the NUL
        // is not read at all.
        {"bytes_that_form_no_character",
         Utf16File(u"DIALOG|VAR=TABFORM|G0=a" + std::u16string(1, 0xD800) + u"b\nENDDIALOG\n"
                       + std::u16string(1, u'\0') + std::u16string(1, 0xDC00),
                   false),
         CHECK_WARNINGS,
         {"1: warning: U+FFFD (or bytes that form no character) is not in the ANSI code page: "
          "TABFORM reads '?' for it",
          "1: tab 0 \"a?b\": id 3", "3: warning: a NUL ends the script here", " 2 warnings"}},
        // TABFORM shows the dialog TABFORM only: the lines of another
        // definition are not read when this one is shown.
        {"named_dialog",
         "DIALOG|VAR=TABFORM\nENDDIALOG\nDIALOG|VAR=Other|G0=x\nCHECK|VAR=A\n"
         "ENDDIALOG\n",
         CHECK_WARNINGS,
         {"1: warning: \"DIALOG|VAR=TABFORM\" starts another definition, \"TABFORM\": not read",
          "2: warning: \"ENDDIALOG\" is in the definition \"TABFORM\" of line 1: not read",
          "3: DIALOG Other: 1 tab, controls from id 4", "4: CHECK A: id 4, page 0", " 2 warnings"},
         "Other"},
        {"empty", "", CHECK_FAILED, {" no DIALOG line with VAR=TABFORM"}},
        {"largest_read",
         HEAD + "ENDDIALOG\n;" + std::string(32766 - HEAD.size() - 11, 'x'),
         CHECK_CLEAN,
         {"1: DIALOG TABFORM: 2 tabs"}},
        {"too_large",
         HEAD + "ENDDIALOG\n;" + std::string(32767 - HEAD.size() - 11, 'x'),
         CHECK_FAILED,
         {" 32767 bytes or more: TABFORM reads no script that large"}},
        };
}

// Writes the script to a file in the current directory, runs the checker on it in this process and
// looks for each expected line in what it wrote. The order of the lines is not checked here;
// EncodedScriptTest compares a whole report. The file is left behind, so a failing script can be
// looked at.
void ExpectReport(const CHECKCASE& check)
{
    // Without a folder, so the report's lines start with just this name, as the checker repeats
    // the path it was given.
    const std::string path = std::string(check.name) + ".dlg";
    // Binary, or Windows would write CR LF for each LF and shift the sizes and character counts
    // the rows rely on. The stream is a temporary that closes at the end of this statement, so the
    // script is complete on disk before CheckScript opens it.
    std::ofstream(path, std::ios::binary) << check.script;
    std::ostringstream out;
    // Expected and not asserted: after a wrong exit code the missing lines are still listed, which
    // usually tells more.
    EXPECT_EQ(CheckScript(path, check.dialogName, out), check.exitCode) << out.str();
    for (const std::string& line : check.reported)
        EXPECT_NE(out.str().find(std::isdigit(line[0]) ? path + ":" + line : line),
                  std::string::npos)
            << "missing: " << line << "\nin:\n"
            << out.str();
}

// Holds nothing; it ties the row type to the tests. Each row runs as a test of its own and can be
// picked alone by its name in a filter.
class CheckScriptTest : public ::testing::TestWithParam<CHECKCASE> {};

TEST_P(CheckScriptTest, ReportsWhatTheLoadingMakesOfEachLine)
{
    ExpectReport(GetParam());
}

// A kind that keeps no value and shows the text of another key than the
// shipped kinds: what the checker reads of its line is its table's.
TEST(CheckScript, TakesEveryKeyOfAKindFromItsTable)
{
    // Declared before the first report and in scope until the last, as both expect NOTE lines to
    // be loaded as controls and not to be told as an unknown keyword.
    NOTEKINDS withNote;
    const std::string note = "NOTE|TEXT=&Notes follow|GROUP=1\n";
    // A clean result shows two things. No VAR is asked of a NOTE, while a CHECK without one is
    // warned of in the table above. And the N of "&Notes" and the N of "&Name:" don't collide, as
    // the first is on page 1 and the second on page 0.
    ExpectReport({"note_kind_without_value",
                  HEAD + note + "EDIT|VAR=NAME|LABEL=&Name:\nENDDIALOG\n",
                  CHECK_CLEAN,
                  {"2: NOTE: id 5, page 1 \"Options\"", "3: EDIT NAME: ids 6-7, page 0",
                   " 2 control lines loaded, 8 controls in the template, 0 warnings"}});
    // Here the CHECK shares page 1 with the note, so its N collides, which the checker can only
    // know if it takes the mnemonic from TEXT. The second NOTE has a VAR, a key that the shipped
    // kinds read but this one does not, so it is told as not read.
    ExpectReport({"note_kind_label_mnemonic",
                  HEAD + note + "CHECK|VAR=N|LABEL=&No|GROUP=1\nNOTE|TEXT=x|VAR=Y\nENDDIALOG\n",
                  CHECK_WARNINGS,
                  {"3: warning: mnemonic N of \"&No\" is also used on page 1 by line 2",
                   "4: warning: key \"VAR\" is not read by NOTE lines",
                   " 3 control lines loaded, 8 controls in the template, 2 warnings"}});
}

// The rows run as Script/CheckScriptTest.ReportsWhatTheLoadingMakesOfEachLine/ followed by the
// row's name.
INSTANTIATE_TEST_SUITE_P(Script, CheckScriptTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<CHECKCASE>& info) {
    // Without this the tests would be numbered, and a row put in the middle would rename those
    // after it.
    return std::string(info.param.name);
});

// The report is UTF-8 throughout, the script's texts converted from the
// ANSI code page; a dialog's name given in UTF-8 is looked for in it.
TEST(CheckScript, ShowsTheScriptsLettersInUtf8AndFindsANameGivenInIt)
{
#ifdef _WIN32
    // The bytes expected below are those of code page 1252, and on Windows the conversion depends
    // on the system's own code page, so under another one they would differ without anything being
    // wrong.
    if (::GetACP() != 1252)
        GTEST_SKIP() << "the ANSI code page is not 1252";
#endif
    // UTF-8 to the code page: the euro sign's three bytes become the one byte 80, the Cyrillic
    // letter, which 1252 lacks, becomes a single '?', and so does the stray byte FF. The literals
    // are split before the "e" because a hex escape runs on over every hex digit that follows:
    // "\xDFe" would be one escape too large for a char.
    EXPECT_EQ(AnsiText("Gr\xC3\xB6\xC3\x9F"
                       "e \xE2\x82\xAC \xD0\xA4 \xFF"),
              "Gr\xF6\xDF"
              "e \x80 ? ?");
    // The way back, from the code page to the report's UTF-8. The euro sign is the telling one:
    // its byte 80 is not its code point, so copying byte values as Latin-1 would fail here.
    EXPECT_EQ(ReportText("Gr\xF6\xDF"
                         "e \x80"),
              "Gr\xC3\xB6\xC3\x9F"
              "e \xE2\x82\xAC");
    // Written in code page bytes without any mark. F6 followed by DF is not valid UTF-8, so the
    // text can't be mistaken for that encoding.
    std::ofstream("letters.dlg", std::ios::binary)
        << "DIALOG|VAR=Gr\xF6\xDF"
           "e|G0=\xDC"
           "bersicht\nCHECK|VAR=A|LABEL=\xC4rger\nENDDIALOG\n";
    std::ostringstream out;
    // The name goes in through AnsiText, which gives it the bytes it has in the file; names must
    // match exactly, letter case included.
    EXPECT_EQ(CheckScript("letters.dlg",
                          AnsiText("Gr\xC3\xB6\xC3\x9F"
                                   "e"),
                          out),
              CHECK_CLEAN)
        << out.str();
    // The definition is found under its converted name, and that name is converted once more for
    // the report.
    EXPECT_NE(out.str().find("letters.dlg:1: DIALOG Gr\xC3\xB6\xC3\x9F"
                             "e: 1 tab"),
              std::string::npos)
        << out.str();
    // The same for text that is only shown and not looked up, here a tab's title with DC turned
    // into C3 9C.
    EXPECT_NE(out.str().find("letters.dlg:1: tab 0 \"\xC3\x9C"
                             "bersicht\": id 3"),
              std::string::npos)
        << out.str();
}

// Whether the dialog fits is checked on the screen asked about: its DPI
// gives the dialog font's base units, and so the room, and where the
// platform measures (the Win32 build), the texts take their real widths.
TEST(CheckScript, FitsTheDialogToTheScreenAtTheDpiAsked)
{
    // One script looked at on one screen. The same script comes up at several resolutions, so that
    // only the screen differs between a clean result and a warning.
    struct FIT {
        const char* name;
        std::string script;
        // The DPI, and whether the texts are to be measured in the dialog's font instead of
        // estimated at 4 units a character. Off Windows asking for measuring changes nothing, so
        // the row with true expects no warning there.
        CHECKSCREEN screen;
        std::string told;  // empty: no screen warning
    };
    // The field's 104 characters at 4 units and 8 units more make a page 424 wide. That is within
    // the 678 units that fit at 96 dpi and past the 337 that fit at 192.
    const std::string wideEdit =
        "DIALOG|VAR=TABFORM|G0=A\nEDIT|VAR=E|LABEL=Name|WIDTH=104\nENDDIALOG\n";
    // Each item is 16 units high and the rest of the dialog takes 54, so 22 boxes make 22 * 16 +
    // 54 = 406 units. The screen holds 457 at 96 dpi, 368 at 120 and 292 at 144: the dialog fits
    // on the first only.
    const std::string tall =
        "DIALOG|VAR=TABFORM|G0=A\n" + Repeat("CHECK|VAR=C", 22) + "ENDDIALOG\n";
    // The letters alone come to 400 units by the estimate, which leaves the page within 678. Only
    // real widths can push it over, so this script tells the two ways of working apart.
    const std::string wideLetters =
        "DIALOG|VAR=TABFORM|G0=A\nCHECK|VAR=C|LABEL=" + std::string(100, 'W') + "\nENDDIALOG\n";
    // Ends a size warning whose widths were not measured. It is matched as part of the text, so a
    // warning that claimed measured widths would fail the row.
    const std::string ESTIMATED = " (text widths estimated at 4 units a character)";
    // The names become file names, so they have to differ from each other. The row at 144 dpi
    // gives only the middle of its warning, which is then looked for anywhere in the report.
    const std::vector<FIT> fits = {
        {"wide_edit_96", wideEdit, {96, false}, ""},
        {"wide_edit_192",
         wideEdit,
         {192, false},
         "1: warning: page 0 \"A\" is 424 units wide: a 1024x768 screen at 192 dpi holds 337"
             + ESTIMATED},
        {"tall_96", tall, {96, false}, ""},
        {"tall_120",
         tall,
         {120, false},
         "1: warning: page 0 \"A\" is 406 units high with OK and Cancel: a 1024x768 screen at "
         "120 dpi holds 368, so OK and Cancel are off it"
             + ESTIMATED},
        {"tall_144", tall, {144, false}, "at 144 dpi holds 292, so OK and Cancel are off it"},
        {"wide_letters_estimated", wideLetters, {96, false}, ""},
#ifdef _WIN32
        // 'W' is some twice the average letter: the page is wider than
        // the estimate says.
        {"wide_letters_measured",
         wideLetters,
         {96, true},
         " units wide: a 1024x768 screen at 96 dpi holds 678 (text widths measured in the "
         "dialog's font)"},
#else
        {"wide_letters_measured", wideLetters, {96, true}, ""},
#endif
    };
    for (const FIT& fit : fits) {
        const std::string path = std::string(fit.name) + ".dlg";
        std::ofstream(path, std::ios::binary) << fit.script;
        std::ostringstream out;
        // The screen is passed here only; the other tests leave the argument out, and the warnings
        // they expect are for 96 dpi with estimated widths.
        const int code = CheckScript(path, "TABFORM", out, fit.screen);
        const std::string report = out.str();
        // A clean exit code is enough, as a warning of any kind would change it. The loop must go
        // on from here: an empty text has no first character to test below, and a search for it
        // would succeed in every report.
        if (fit.told.empty()) {
            EXPECT_EQ(code, CHECK_CLEAN) << report;
            continue;
        }
        EXPECT_EQ(code, CHECK_WARNINGS) << report;
        // The rule of ExpectReport: behind the path when the text starts with a line number,
        // anywhere otherwise.
        EXPECT_NE(report.find(std::isdigit(fit.told[0]) ? path + ":" + fit.told : fit.told),
                  std::string::npos)
            << fit.name << ": missing " << fit.told << "\nin:\n"
            << report;
    }
}

// The commonest edit: the released sample (CR LF line ends) opened in
// Notepad, Ctrl+End and a new line typed, which lands after ENDDIALOG.
TEST(CheckScript, NamesALineTypedAtTheEndOfTheSample)
{
    // Read from the current directory, so the test has to be run where the sample lies. Binary, so
    // its line ends arrive as they are in the file.
    std::ifstream in("sample.dlg", std::ios::binary);
    std::string sample, script;
    // Reading up to a NUL takes the whole file in one go, since a text file holds none.
    std::getline(in, sample, '\0');
    // A file that could not be opened leaves the string empty too, so this also stops the test
    // when the sample is not there.
    ASSERT_FALSE(sample.empty());
    // Counts line ends. As the sample ends with one, this is also the number of its last line, and
    // the line typed after it gets the next number.
    int lines = 0;
    for (char ch : sample) {
        if (ch == '\n') {
            // Put before each LF, on the footing that the sample is stored with bare LF; one that
            // already had CR LF would end up with two CRs a line.
            script += '\r';
            ++lines;
        }
        script += ch;
    }
    std::ofstream("released_sample.dlg", std::ios::binary) << script;
    // The same bytes and one line more, so whatever the second report adds comes from that line.
    std::ofstream("edited_sample.dlg", std::ios::binary)
        << script << "EDIT|VAR=EMAIL|LABEL=&E-mail:\r\n";
    std::ostringstream released, edited;
    // The sample itself must be clean first, or the single warning expected of the edited one
    // would prove nothing.
    EXPECT_EQ(CheckScript("released_sample.dlg", "TABFORM", released), CHECK_CLEAN)
        << released.str();
    EXPECT_EQ(CheckScript("edited_sample.dlg", "TABFORM", edited), CHECK_WARNINGS) << edited.str();
    const std::string told = "edited_sample.dlg:" + std::to_string(lines + 1)
                             + ": warning: \"EDIT|VAR=EMAIL|LABEL=&E-mail:\" comes after ENDDIALOG "
                               "(line "
                             + std::to_string(lines) + "): not read\n";
    EXPECT_NE(edited.str().find(told), std::string::npos) << edited.str();
    // The comma before and the line end after pin the count: neither "11 warnings" nor "1
    // warnings" would match.
    EXPECT_NE(edited.str().find(", 1 warning\n"), std::string::npos) << edited.str();
}

// A script with letters in and out of code page 1252, its lines ended
// with CR LF, in each encoding that is read without a word of warning of
// its own: only what the code page lacks is told, each with its line.
struct ENCODEDCASE {
    // Names both the test and its file, under the same rules as the names of the rows in Cases().
    const char* name;
    // The file's content byte for byte, mark included. In UTF-16 every ASCII character brings a
    // zero byte, so this has to be a string that knows its length.
    std::string bytes;
    // What follows "read as " on the first line of the report, word for word.
    const char* encoding;
};

const std::u16string ENCODED_TEXT =
    u"; Übersicht\r\nDIALOG|VAR=TABFORM|G0=Français|G1=\u0424\u043E\u0440\u043C\u044B\r\n"
    u"CHECK|VAR=A|LABEL=\u65E5\u672C \u2014 sí|GROUP=1\r\nENDDIALOG\r\n";

// One text in four forms, so the four reports may differ in nothing but the path and the name of
// the encoding. The second argument of Utf16File picks big-endian when true.
std::vector<ENCODEDCASE> EncodedCases()
{
    return {
        {"utf8_mark", "\xEF\xBB\xBF" + Utf8Of(ENCODED_TEXT), "UTF-8, byte order mark"},
        {"utf8", Utf8Of(ENCODED_TEXT), "UTF-8, no byte order mark"},
        {"utf16le", Utf16File(ENCODED_TEXT, false), "UTF-16 LE, byte order mark"},
        {"utf16be", Utf16File(ENCODED_TEXT, true), "UTF-16 BE, byte order mark"},
    };
}

// Matters more here than for CHECKCASE, as the dump that GoogleTest would print instead shows
// nothing of which encoding failed.
void PrintTo(const ENCODEDCASE& encoded, std::ostream* out)
{
    *out << encoded.name;
}

// A class of its own because its parameter type differs from that of CheckScriptTest.
class EncodedScriptTest : public ::testing::TestWithParam<ENCODEDCASE> {};

TEST_P(EncodedScriptTest, NamesTheEncodingAndEveryCharacterTheCodePageLacks)
{
#ifdef _WIN32
    if (::GetACP() != 1252)
        GTEST_SKIP() << "the ANSI code page is not 1252";
#endif
    const std::string path = std::string(GetParam().name) + ".dlg";
    // Binary is a must here: in UTF-16 an LF byte is half a character, and a CR put before it
    // would shift all that follows by one byte.
    std::ofstream(path, std::ios::binary) << GetParam().bytes;
    std::ostringstream out;
    EXPECT_EQ(CheckScript(path, "TABFORM", out), CHECK_WARNINGS);
    // The whole report is compared, so its order is fixed as well: the encoding, then the
    // characters the code page lacks, line by line, then the definition with its tabs and
    // controls, then the totals. The seven characters make two warnings, one for each line, with
    // the characters in the order they stand there. The tab titles come out as written and not
    // with '?', which agrees with what those warnings say.
    EXPECT_EQ(out.str(),
              path + ": read as " + GetParam().encoding + "\n" + path
                  + ":2: warning: U+0424 U+043E U+0440 U+043C U+044B are not in the ANSI code "
                    "page: TABFORM shows them as written, but a key holds '?' for each\n"
                  + path
                  + ":3: warning: U+65E5 U+672C are not in the ANSI code page: TABFORM shows them "
                    "as written, but a key holds '?' for each\n"
                  + path + ":2: DIALOG TABFORM: 2 tabs, controls from id 5\n" + path
                  + ":2: tab 0 \"Fran\xC3\xA7"
                    "ais\": id 3\n"
                  + path + ":2: tab 1 \"\xD0\xA4\xD0\xBE\xD1\x80\xD0\xBC\xD1\x8B\": id 4\n" + path
                  + ":3: CHECK A: id 5, page 1 \"\xD0\xA4\xD0\xBE\xD1\x80\xD0\xBC\xD1\x8B\"\n"
                  + path + ": 1 control line loaded, 6 controls in the template, 2 warnings\n");
}

INSTANTIATE_TEST_SUITE_P(Encoding, EncodedScriptTest, ::testing::ValuesIn(EncodedCases()),
                         [](const ::testing::TestParamInfo<ENCODEDCASE>& info) {
    return std::string(info.param.name);
});

// The places that hold no script the reader takes: each is told with its
// cause at once, without reading from a device or waiting for a pipe's
// writer, and a huge file's size is known before any of it is read.
TEST(CheckScript, TellsAtOnceWhyAPlaceHoldsNoScript)
{
    // A path and the one thing the report may say about it.
    struct PLACE {
        std::string path;
        // The complete text after the path, so a second message or a "read as" line would fail the
        // comparison.
        const char* cause;
    };
    // Does nothing if the folder is still there from an earlier run, so the test can be repeated
    // in the same directory.
    std::filesystem::create_directories("a folder.dlg");
    // Starts with a proper DIALOG line, so it is the size alone that gets the file refused.
    std::ofstream("huge.dlg", std::ios::binary) << "DIALOG|VAR=TABFORM\n";
    // Grows the file to 200 million bytes without writing them one by one; the added part reads as
    // zeros.
    std::filesystem::resize_file("huge.dlg", 200'000'000);
    // Only the name with ".txt" is created. The script is then asked for without it, which is what
    // the hint about a file beside it needs.
    std::ofstream("saved by notepad.dlg.txt") << "DIALOG|VAR=TABFORM\n";
    // The first path must not exist and must have no such neighbour either, so it gets the bare
    // "not found". /dev/zero never comes to an end, so a reader that looked for one would not
    // return.
    std::vector<PLACE> places = {
        {"no such file.dlg", "not found"},
        {"saved by notepad.dlg",
         "not found; beside it stands \"saved by notepad.dlg.txt\", which is not the script's "
         "name (an extension that Windows hides, or blanks or dots at its end): rename it"},
        {"a folder.dlg", "a folder, not a file"},
        {"huge.dlg", "32767 bytes or more: TABFORM reads no script that large"},
#ifdef _WIN32
        {"NUL", "a device or a pipe, not a file"},
#else
        {"/dev/zero", "a device or a pipe, not a file"},
        {"a pipe.dlg", "a device or a pipe, not a file"},
#endif
    };
#ifndef _WIN32
    // A pipe left by an earlier run would make mkfifo fail. Removing a name that isn't there is no
    // error.
    std::filesystem::remove("a pipe.dlg");
    // Nobody ever opens this pipe for writing, so a plain blocking open for reading would wait
    // forever.
    ASSERT_EQ(::mkfifo("a pipe.dlg", 0600), 0);
#endif
    for (const PLACE& place : places) {
        std::ostringstream out;
        // The steady clock does not jump when the system time is set, which could otherwise make a
        // run look too long or too short.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(CheckScript(place.path, "TABFORM", out), CHECK_FAILED) << place.path;
        // Catches a reader that is slow but does return. One that waits on the pipe never gets
        // here and shows up as a test that hangs.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << place.path;
        EXPECT_EQ(out.str(), place.path + ": " + place.cause + "\n");
    }
    // Gives back the space of the big file; the small ones, the folder and the pipe stay for the
    // next run to reuse or replace.
    std::filesystem::remove("huge.dlg");
}

}  // namespace

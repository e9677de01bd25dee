// The scripts the benchmark loads and starts TABFORM on.
#pragma once

#include <string>
#include <vector>

struct BENCHSCRIPT {
    std::string name;  // also the name of its directory: no spaces
    std::string text;
    std::string profile;  // TABFORM.INI beside the script; none when empty
};

// The start-up cases: the sample, the sample padded to the size limit with
// comment lines ahead of its definition, and generated dialogs of 10, 50,
// 100 and 250 item controls, each a first start (no INI); then the sample
// and the generated dialogs again as a later start, named NAME-ini, with
// an INI that holds a value for every key.  The sample is read from
// `samplePath`.
std::vector<BENCHSCRIPT> StartupScripts(const std::string& samplePath);

// The script of the size limit: 300 control lines, of which only those
// whose ids fit are loaded.
BENCHSCRIPT LimitScript();

// One dialog of 10 item controls whose labels are lengthened to make
// scripts of 1, 8, 16 and 32 KB (the last one at the size limit).
std::vector<BENCHSCRIPT> ByteScripts();

// Generated dialogs of 10, 50, 100 and 250 item controls.
std::vector<BENCHSCRIPT> ControlScripts();

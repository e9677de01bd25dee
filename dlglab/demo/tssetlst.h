// The demonstration program's settings record and its typed data objects.
#ifndef DLGLAB_DEMO_TSSETLST_H
#define DLGLAB_DEMO_TSSETLST_H

#include <cstdint>

#include "dlglab/dxobjlst.h"

struct setup_record {
    char file_name[81];
    char string_data[41];
    uint32_t rect_color;  // RGB, red in the lowest byte
};

// "filename.dat", "Rectangle", red.
void init_setup(setup_record* setup);

// Appends one typed data object (made with new; the caller releases
// them) per setting to list: the file name, the text, the colour.
void setup_to_collection(setup_record* setup, object_list* list);

#endif

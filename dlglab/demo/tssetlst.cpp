// The settings record and the objects that describe it.
#include "dlglab/demo/tssetlst.h"

#include <cstring>

#include "dlglab/dxdatobj.h"

void init_setup(setup_record* setup)
{
    std::strcpy(setup->file_name, "filename.dat");
    std::strcpy(setup->string_data, "Rectangle");
    setup->rect_color = 255;
}

namespace {

// A list that refuses the object does not own it: it is released here.
void add_or_release(object_list* list, ttyped_data_obj* item)
{
    if (!list->add_item(item))
        delete item;
}

}  // namespace

void setup_to_collection(setup_record* setup, object_list* list)
{
    add_or_release(list, new ttyped_data_obj("Input File Name", setup->file_name, tdata_file_name,
                                             80, "*.DAT", 1));
    add_or_release(list,
                   new ttyped_data_obj("String Data", setup->string_data, tdata_string, 40, "", 2));
    add_or_release(
        list, new ttyped_data_obj("Rect Color", &setup->rect_color, tdata_rgb_color, 17, "", 3));
}

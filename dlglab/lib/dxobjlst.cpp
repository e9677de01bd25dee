// object_list: slots 1 to count in use, no gaps, no growth.
#include "dlglab/dxobjlst.h"

#include <new>

// One slot more than the capacity lets a position serve directly as index: capacity 20 allocates
// slots 0 to 20.
object_list::object_list(int16_t capacity)
    : items(capacity >= 0 ? new (std::nothrow) void*[capacity + 1] : nullptr)
{
    // max_items stays 0 on this path, so add_item and insert_item refuse before they touch the
    // null array.
    if (!items) {
        report_object_list_failure();
        return;
    }
    items[0] = nullptr;
    max_items = capacity;
}

object_list::~object_list()
{
    delete[] items;
}

int16_t object_list::add_item(void* item)
{
    if (count >= max_items)
        return 0;
    items[++count] = item;
    return count;
}

int16_t object_list::insert_item(int16_t position, void* item)
{
    if (count >= max_items || position > max_items)
        return 0;
    // A position past count + 1 would leave a gap of unset slots.
    if (position < 1 || position > count + 1)
        return 0;
    // Copies from the top down so no pointer is overwritten before it moves: with count 3 and
    // position 2, slot 3 goes to 4, then 2 to 3.
    for (int16_t i = count; i >= position; --i)
        items[i + 1] = items[i];
    items[position] = item;
    ++count;
    return 1;
}

void* object_list::at(int16_t position)
{
    if (position < 1 || position > count)
        return nullptr;
    return items[position];
}

int16_t object_list::get_count()
{
    return count;
}

void object_list::delete_item(int16_t position)
{
    if (position < 1 || position > count)
        return;
    // Closes the gap upwards from position; the old last slot keeps its pointer, but the lower
    // count hides it from at().
    for (int16_t i = position; i < count; ++i)
        items[i] = items[i + 1];
    --count;
}

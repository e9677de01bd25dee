// A fixed-capacity list of untyped pointers addressed by 1-based positions.
// It stores pointers only: whoever adds an item keeps ownership of it, also
// of an item the list refused, and releases it; destroying the list
// releases its slots and never an item.  An item may be null, though at()
// then answers as for a position outside the list.
#ifndef DLGLAB_LIB_DXOBJLST_H
#define DLGLAB_LIB_DXOBJLST_H

#include <cstdint>

class object_list {
public:
    // A capacity whose slots cannot be allocated (negative, or no memory)
    // is reported to the user and leaves an empty list that refuses items.
    explicit object_list(int16_t capacity);

    // The new item's position, or 0 when the list is full.
    virtual int16_t add_item(void* item);
    // 1 after inserting at position, which moves the items from there on
    // one place up; 0 when refused: the list is full or position is
    // outside 1 to count + 1 (count + 1 appends).
    virtual int16_t insert_item(int16_t position, void* item);
    // The item at position, or null outside 1 to count.
    virtual void* at(int16_t position);
    virtual int16_t get_count();
    // Removes without releasing; positions outside 1 to count do nothing.
    virtual void delete_item(int16_t position);
    virtual ~object_list();

    object_list(const object_list&) = delete;
    object_list& operator=(const object_list&) = delete;

private:
    void** items;  // max_items + 1 slots; slot 0 is never used
    int16_t count = 0;
    int16_t max_items = 0;
};

// Tells the user that the constructor got no memory for its slots.
// Defined by the platform layer.
void report_object_list_failure();

#endif

#ifndef TABFORM_ITEMS_KEYWATCH_H
#define TABFORM_ITEMS_KEYWATCH_H

// Told about every key that an item looks up on its script line, each time
// it looks it up: while it is made, loads, validates and saves.  What the
// item does never depends on the watch; a test compares what the items ask
// for with the table of line kinds.
class KEYWATCH {
public:
    enum USE { TEXT, NUMBER, LIST };
    // `key` read as text or as a number, or the numbered keys key0, key1,
    // ... read as a list.
    virtual void Asked(const char* key, USE use) = 0;

protected:
    ~KEYWATCH() = default;
};

#endif

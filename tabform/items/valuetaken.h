#ifndef TABFORM_ITEMS_VALUETAKEN_H
#define TABFORM_ITEMS_VALUETAKEN_H

// Told what an item makes of the value of each key of its line whose
// effect depends on the value, in the words the script checker shows.
// Each kind tells it from the same rules its item follows, so that the
// checker knows them from the item alone.
class VALUETAKEN {
public:
    // `key`'s value, as the item reads it, does what `happens` says;
    // `asWritten` is false when that is not what the value asks for.
    virtual void Taken(const char* key, bool asWritten, const char* happens) = 0;

protected:
    ~VALUETAKEN() = default;
};

#endif

#ifndef TABFORM_DIALOG_IDRANGE_H
#define TABFORM_DIALOG_IDRANGE_H

// The control ids from `first` up to, not including, `end`, walked with a
// range-for.
class IDRANGE {
public:
    class ID {
    public:
        explicit ID(int id) : id(id) {}
        int operator*() const { return id; }
        ID& operator++()
        {
            ++id;
            return *this;
        }
        bool operator!=(const ID& other) const { return id != other.id; }

    private:
        int id;
    };

    IDRANGE(int first, int end) : first(first), last(end > first ? end : first) {}

    ID begin() const { return ID(first); }
    ID end() const { return ID(last); }
    bool Contains(int id) const { return id >= first && id < last; }

private:
    int first;
    int last;
};

#endif

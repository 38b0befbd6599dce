#ifndef MORVANE_OBJECTARRAY_H
#define MORVANE_OBJECTARRAY_H

#include <morvane/core/Constants.h>

namespace mv {

class Object;

// A fixed list of up to OBJECT_CAPACITY object pointers, in the order they were appended.
// It never allocates and never owns what it points to; copying it copies the pointers.
class ObjectArray {
public:
    ObjectArray();
    // Copies only the entries in use.
    ObjectArray(const ObjectArray& other);
    ObjectArray& operator=(const ObjectArray& other);

    // Ignored when the list is full.
    void append(Object* object);
    // Takes out the first entry equal to the pointer; the later entries keep their order.
    void remove(Object* object);
    bool contains(const Object* object) const;
    void clear();
    int getCount() const;
    bool isFull() const;
    // For 0 <= index < getCount().
    Object* operator[](int index) const;

    // The entries in use, in order, for range-for: `for (mv::Object* object : objects)`.
    Object* const* begin() const;
    Object* const* end() const;

private:
    int m_count;
    Object* m_entries[OBJECT_CAPACITY];
};

} // namespace mv

#endif

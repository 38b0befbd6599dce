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

    // Ignored when the list is full. Inline, like the reads: every walk of the world uses them.
    void append(Object* object) {
        if (m_count < OBJECT_CAPACITY)
            m_entries[m_count++] = object;
    }
    // Takes out the first entry equal to the pointer; the later entries keep their order.
    void remove(Object* object);
    bool contains(const Object* object) const;
    void clear() { m_count = 0; }
    int getCount() const { return m_count; }
    bool isFull() const { return m_count >= OBJECT_CAPACITY; }
    // For 0 <= index < getCount().
    Object* operator[](int index) const { return m_entries[index]; }

    // The entries in use, in order, for range-for: `for (mv::Object* object : objects)`.
    Object* const* begin() const { return m_entries; }
    Object* const* end() const { return m_entries + m_count; }

private:
    int m_count;
    Object* m_entries[OBJECT_CAPACITY];
};

} // namespace mv

#endif

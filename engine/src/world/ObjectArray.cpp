/*
 * Keeps an ordered list of object pointers, of which only the first m_count entries count. Copying
 * and removal touch the pointers and not the objects.
 */
#include <morvane/world/ObjectArray.h>

#include <algorithm>

namespace mv {

ObjectArray::ObjectArray() : m_count(0) {}

ObjectArray::ObjectArray(const ObjectArray& other) : m_count(0) { *this = other; }

ObjectArray& ObjectArray::operator=(const ObjectArray& other) {
    if (this != &other) {
        m_count = other.m_count;
        std::copy(other.m_entries, other.m_entries + other.m_count, m_entries);
    }
    return *this;
}

void ObjectArray::remove(Object* object) {
    for (int i = 0; i < m_count; ++i) {
        if (m_entries[i] != object)
            continue;
        // Shifts the later entries down by one to keep the order: A, B, C, D without B becomes A,
        // C, D. Only the first match is removed, and an object not in the list changes nothing.
        for (int j = i + 1; j < m_count; ++j)
            m_entries[j - 1] = m_entries[j];
        --m_count;
        return;
    }
}

bool ObjectArray::contains(const Object* object) const {
    for (int i = 0; i < m_count; ++i)
        if (m_entries[i] == object)
            return true;
    return false;
}

} // namespace mv

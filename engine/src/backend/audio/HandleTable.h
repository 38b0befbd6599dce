#ifndef MORVANE_BACKEND_AUDIO_HANDLETABLE_H
#define MORVANE_BACKEND_AUDIO_HANDLETABLE_H

#include <memory>
#include <vector>

namespace mv {

// The entries an audio device hands out by handle: a handle is an index that stays valid until
// it is released, and released slots are reused so the table does not grow with reloads.
template <typename Entry>
class HandleTable {
public:
    int add(std::unique_ptr<Entry> entry) {
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            if (!m_entries[i]) {
                m_entries[i] = std::move(entry);
                return static_cast<int>(i);
            }
        m_entries.push_back(std::move(entry));
        return static_cast<int>(m_entries.size() - 1);
    }

    // Null for a handle never given out or already released.
    Entry* find(int handle) const {
        if (handle < 0 || static_cast<std::size_t>(handle) >= m_entries.size())
            return nullptr;
        return m_entries[static_cast<std::size_t>(handle)].get();
    }

    void release(int handle) {
        if (find(handle))
            m_entries[static_cast<std::size_t>(handle)].reset();
    }

    bool empty() const {
        for (const std::unique_ptr<Entry>& entry : m_entries)
            if (entry)
                return false;
        return true;
    }

    template <typename Visit>
    void forEach(Visit visit) const {
        for (const std::unique_ptr<Entry>& entry : m_entries)
            if (entry)
                visit(*entry);
    }

    void clear() { m_entries.clear(); }

private:
    std::vector<std::unique_ptr<Entry>> m_entries;
};

} // namespace mv

#endif

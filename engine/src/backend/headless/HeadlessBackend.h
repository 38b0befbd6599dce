#ifndef MORVANE_BACKEND_HEADLESS_HEADLESSBACKEND_H
#define MORVANE_BACKEND_HEADLESS_HEADLESSBACKEND_H

#include "backend/Backend.h"

#include <cstddef>
#include <vector>

namespace mv {

// No window at all: frames are taken and kept by the display for reading, and input comes only
// from what the program queues, as a test's player would give it.
class HeadlessBackend : public Backend {
public:
    const char* getName() const override;
    int open(const BackendSettings& settings) override;
    void close() override;
    bool isOpen() const override;
    void present(const CellFrame& frame) override;
    bool pollEvent(InputEvent& event) override;

    // Delivered by the next pollEvent calls, in order.
    void queueEvent(const InputEvent& event);
    int getPresentCount() const;

private:
    bool m_open = false;
    int m_presents = 0;
    // Taken from the front; emptied whole once all are taken, so that it keeps its storage and a
    // steady stream of events allocates nothing.
    std::vector<InputEvent> m_events;
    std::size_t m_next = 0;
};

} // namespace mv

#endif

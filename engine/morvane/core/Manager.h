#ifndef MORVANE_MANAGER_H
#define MORVANE_MANAGER_H

#include <string>

namespace mv {

// Base of every engine service. Each concrete manager exists once, reached by its getInstance().
class Manager {
public:
    Manager();
    virtual ~Manager();

    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    std::string getType() const;
    void setType(std::string type);
    bool isStarted() const;

    // Returns -1 and changes nothing when already started.
    virtual int startUp();
    virtual void shutDown();

protected:
    void setStarted(bool started);

private:
    const std::string* m_type;
    bool m_started;
};

} // namespace mv

#endif

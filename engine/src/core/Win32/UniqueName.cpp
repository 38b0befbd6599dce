/*
 * Fills a name template in place; uniqueness rests on callers creating exclusively and retrying on
 * collision.
 */
#include "core/Win32/UniqueName.h"

#include <cerrno>
#include <random>

namespace mv {

int fillUniqueName(std::string& name) {
    static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    if (name.size() < 6 || name.compare(name.size() - 6, 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return -1;
    }
    static std::mt19937_64 random{std::random_device{}()};
    // sizeof counts the terminator: 62 characters give 63, so the last index is 61.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof LETTERS) - 2);
    for (std::size_t i = name.size() - 6; i < name.size(); ++i)
        name[i] = LETTERS[pick(random)];
    return 0;
}

} // namespace mv

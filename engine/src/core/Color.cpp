/*
 * Looks a word up, case and all, in a table whose order must follow the colour values; an unknown
 * word leaves color unchanged.
 */
#include <morvane/core/Color.h>

#include <string>

namespace mv {

bool colorFromWord(const std::string& word, int& color) {
    static const char* const words[] = {"black", "red", "green", "yellow", "blue",
                                        "magenta", "cyan", "white", "cutom"};
    for (int value = BLACK; value <= CUSTOM; ++value) {
        if (word == words[value]) {
            color = value;
            return true;
        }
    }
    return false;
}

} // namespace mv

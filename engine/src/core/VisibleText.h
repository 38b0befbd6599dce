#ifndef MORVANE_CORE_VISIBLETEXT_H
#define MORVANE_CORE_VISIBLETEXT_H

#include <cstddef>
#include <string>

namespace mv {

// Appends the text to `out` as a log line may show it: printable ASCII and well-formed UTF-8
// characters as they are; newline, carriage return and tab as \n, \r and \t; every other control
// byte (0x00 to 0x1f, 0x7f, the C1 controls U+0080 to U+009f) and every byte that is not part of
// well-formed UTF-8 as \xNN. Text quoted from a file can then neither break a line nor drive
// the terminal that shows the log. Stops before the first character or escape that would make
// `out` longer than `limit`, so a cut never splits one. Returns the bytes of the text taken.
std::size_t appendVisibleText(std::string& out, const char* text, std::size_t length, std::size_t limit);

} // namespace mv

#endif

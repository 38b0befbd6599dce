#ifndef MORVANE_CORE_WIN32_WIDETEXT_H
#define MORVANE_CORE_WIN32_WIDETEXT_H

#include <string>

namespace mv {

// Paths are UTF-8 inside the engine and UTF-16 in Windows' own calls.
std::wstring widened(const char* text);
std::string narrowed(const wchar_t* text);

} // namespace mv

#endif

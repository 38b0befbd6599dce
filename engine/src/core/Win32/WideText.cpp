/*
 * Converts between UTF-8 and UTF-16 in two passes: one measures, one fills. Null, empty and
 * unmeasurable text all give an empty string, so callers cannot tell these apart.
 */
#include "core/Win32/WideText.h"

#include <windows.h>

namespace mv {

std::wstring widened(const char* text) {
    if (!text || !*text)
        return std::wstring();
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, &wide[0], length);
    // The input length of -1 made the count include the terminator: "ab" measures 3 and is cut to
    // 2.
    wide.resize(static_cast<std::size_t>(length - 1));
    return wide;
}

std::string narrowed(const wchar_t* text) {
    if (!text || !*text)
        return std::string();
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return std::string();
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &narrow[0], length, nullptr, nullptr);
    narrow.resize(static_cast<std::size_t>(length - 1));
    return narrow;
}

} // namespace mv

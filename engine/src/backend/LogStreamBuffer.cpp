#include "backend/LogStreamBuffer.h"

#include <morvane/core/LogManager.h>

#include <utility>

namespace mv {

namespace {

// A line no one ends is cut here, so that a runaway writer cannot grow it without bound.
constexpr std::size_t LONGEST_LINE = 4096;

} // namespace

LogStreamBuffer::LogStreamBuffer(std::string prefix) : m_prefix(std::move(prefix)), m_line() {}

LogStreamBuffer::int_type LogStreamBuffer::overflow(int_type character) {
    if (!traits_type::eq_int_type(character, traits_type::eof()))
        put(traits_type::to_char_type(character));
    return traits_type::not_eof(character);
}

std::streamsize LogStreamBuffer::xsputn(const char* text, std::streamsize count) {
    for (std::streamsize i = 0; i < count; ++i)
        put(text[i]);
    return count;
}

int LogStreamBuffer::sync() {
    flushLine();
    return 0;
}

void LogStreamBuffer::put(char character) {
    if (character == '\n') {
        flushLine();
        return;
    }
    m_line.push_back(character);
    if (m_line.size() >= LONGEST_LINE)
        flushLine();
}

void LogStreamBuffer::flushLine() {
    if (m_line.empty())
        return;
    LogManager::getInstance().logMessage("%s%s", m_prefix.c_str(), m_line.c_str());
    m_line.clear();
}

LogStreamBuffer* sfmlMessages() {
    // Never destroyed: see the header.
    static LogStreamBuffer* const buffer = new LogStreamBuffer("SFML: ");
    return buffer;
}

} // namespace mv

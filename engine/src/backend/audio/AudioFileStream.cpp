/*
 * Reads an audio file by position for SFML's decoders; the two sets of overrides, one for each
 * form of SFML's stream interface, wrap the same private steps. Until open succeeds, they answer
 * with failure. readNext keeps the reading position and serves small requests from a window of the
 * file held in memory, which it refills through readAt. Seeking moves only the position, so the
 * window still serves a decoder that steps back a little.
 */
#include "backend/audio/AudioFileStream.h"

#include "core/RegularFile.h"

#include <morvane/core/Platform.h>

#include <algorithm>
#include <cstring>

namespace mv {

AudioFileStream::~AudioFileStream() {
    if (m_descriptor >= 0)
        Platform::closeFile(m_descriptor);
}

bool AudioFileStream::open(const char* path) {
    if (m_descriptor >= 0)
        Platform::closeFile(m_descriptor);
    m_position = 0;
    m_size = 0;
    // The window may hold bytes of the file opened before, so it is emptied here.
    m_aheadLength = 0;
    m_descriptor = openRegularFile(path, m_size);
    return m_descriptor >= 0;
}

long long AudioFileStream::readNext(void* data, std::uint64_t size) {
    if (m_descriptor < 0)
        return -1;
    // The position can equal the size, in which case nothing is wanted and the read returns 0, the
    // end of the file rather than an error.
    const std::uint64_t left = m_position < m_size ? m_size - m_position : 0;
    const std::uint64_t wanted = size < left ? size : left;
    char* const into = static_cast<char*>(data);
    std::uint64_t done = 0;
    while (done < wanted) {
        const std::uint64_t position = m_position + done;
        // An empty window has length 0, so this holds for every position and the first read always
        // fills it.
        if (position < m_aheadStart || position >= m_aheadStart + m_aheadLength) {
            // A long read gains nothing from going through the read-ahead.
            if (wanted - done >= READ_AHEAD_BYTES) {
                const long long got = readAt(position, into + done, wanted - done);
                if (got < 0)
                    return -1;
                done += static_cast<std::uint64_t>(got);
                break;
            }
            // Emptied before the read, since one that fails partway may already have overwritten
            // the buffer; the old range must not be served from it afterwards.
            m_aheadLength = 0;
            const std::uint64_t fill = std::min(READ_AHEAD_BYTES, m_size - position);
            const long long got = readAt(position, m_readAhead, fill);
            if (got < 0)
                return -1;
            m_aheadStart = position;
            m_aheadLength = static_cast<std::uint64_t>(got);
            // The file shrank under us: what is there is all there is.
            if (got == 0)
                break;
        }
        const std::uint64_t offset = position - m_aheadStart;
        // A request can straddle the window's end. With bytes 0 to 16383 held, 100 bytes wanted at
        // 16380 take 4 here; the next turn refills from 16384 and copies the other 96.
        const std::uint64_t count = std::min(m_aheadLength - offset, wanted - done);
        std::memcpy(into + done, m_readAhead + offset, static_cast<std::size_t>(count));
        done += count;
    }
    // Moved only on success: after an error the position is where it was, even if some bytes were
    // already copied out.
    m_position += done;
    return static_cast<long long>(done);
}

long long AudioFileStream::readAt(std::uint64_t offset, char* data, std::uint64_t size) {
    std::uint64_t done = 0;
    while (done < size) {
        // One call may return fewer bytes than asked, so the rest is asked for again, from where
        // it stopped, until a read of 0 marks the end.
        const long long got =
            Platform::readFileAt(m_descriptor, data + done, static_cast<std::size_t>(size - done), offset + done);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<std::uint64_t>(got);
    }
    return static_cast<long long>(done);
}

std::uint64_t AudioFileStream::seekTo(std::uint64_t position) {
    m_position = position < m_size ? position : m_size;
    return m_position;
}

#if SFML_VERSION_MAJOR >= 3

std::optional<std::size_t> AudioFileStream::read(void* data, std::size_t size) {
    const long long got = readNext(data, size);
    if (got < 0)
        return std::nullopt;
    return static_cast<std::size_t>(got);
}

std::optional<std::size_t> AudioFileStream::seek(std::size_t position) {
    if (m_descriptor < 0)
        return std::nullopt;
    return static_cast<std::size_t>(seekTo(position));
}

std::optional<std::size_t> AudioFileStream::tell() {
    if (m_descriptor < 0)
        return std::nullopt;
    return static_cast<std::size_t>(m_position);
}

std::optional<std::size_t> AudioFileStream::getSize() {
    if (m_descriptor < 0)
        return std::nullopt;
    return static_cast<std::size_t>(m_size);
}

#else

sf::Int64 AudioFileStream::read(void* data, sf::Int64 size) {
    // Refused before the cast, which would turn a negative size into a huge one.
    if (size < 0)
        return -1;
    return readNext(data, static_cast<std::uint64_t>(size));
}

sf::Int64 AudioFileStream::seek(sf::Int64 position) {
    if (m_descriptor < 0 || position < 0)
        return -1;
    return static_cast<sf::Int64>(seekTo(static_cast<std::uint64_t>(position)));
}

sf::Int64 AudioFileStream::tell() { return m_descriptor < 0 ? -1 : static_cast<sf::Int64>(m_position); }

sf::Int64 AudioFileStream::getSize() { return m_descriptor < 0 ? -1 : static_cast<sf::Int64>(m_size); }

#endif

} // namespace mv

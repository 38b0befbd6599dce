#ifndef MORVANE_BACKEND_AUDIO_AUDIOFILESTREAM_H
#define MORVANE_BACKEND_AUDIO_AUDIOFILESTREAM_H

#include <SFML/Config.hpp>
#include <SFML/System/InputStream.hpp>

#include <cstdint>

#if SFML_VERSION_MAJOR >= 3
#include <cstddef>
#include <optional>
#endif

namespace mv {

// An audio file handed to SFML's decoders as a stream: only a regular file opens (see
// core/RegularFile.h), and reads end at the size the file had when it opened, so a file that grows
// while it is read is not followed. Short reads are served from a read-ahead: SFML 2's WAV reader
// asks for one sample at a time, which would otherwise cost a system call for every two bytes.
class AudioFileStream : public sf::InputStream {
public:
    AudioFileStream() = default;
    ~AudioFileStream() override;

    AudioFileStream(const AudioFileStream&) = delete;
    AudioFileStream& operator=(const AudioFileStream&) = delete;

    // False when the file is not a regular file or cannot be read.
    bool open(const char* path);
    std::uint64_t getFileSize() const { return m_size; }

#if SFML_VERSION_MAJOR >= 3
    std::optional<std::size_t> read(void* data, std::size_t size) override;
    std::optional<std::size_t> seek(std::size_t position) override;
    std::optional<std::size_t> tell() override;
    std::optional<std::size_t> getSize() override;
#else
    sf::Int64 read(void* data, sf::Int64 size) override;
    sf::Int64 seek(sf::Int64 position) override;
    sf::Int64 tell() override;
    sf::Int64 getSize() override;
#endif

private:
    static constexpr std::uint64_t READ_AHEAD_BYTES = 16384;

    // Bytes read, or -1 on a read error.
    long long readNext(void* data, std::uint64_t size);
    // Up to size bytes from the file at the offset: fewer where it ends, -1 on an error.
    long long readAt(std::uint64_t offset, char* data, std::uint64_t size);
    std::uint64_t seekTo(std::uint64_t position);

    int m_descriptor = -1;
    std::uint64_t m_size = 0;
    std::uint64_t m_position = 0;
    char m_readAhead[READ_AHEAD_BYTES] = {};
    std::uint64_t m_aheadStart = 0;
    std::uint64_t m_aheadLength = 0;
};

} // namespace mv

#endif

/*
 * Turns a WAV file's bytes into a format and a block of samples. readFile loads the whole file and
 * passes it to parse, which lets parseChunks walk the chunks up to the sample data. When that walk
 * fails, parse resets the fields, so a refused file leaves no half-read format behind.
 */
#include "backend/web/WebWaveFile.h"

#include "core/RegularFile.h"

#include <cstring>

namespace mv {

namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

// Builds the number byte by byte, lowest first, whatever the host's byte order or the address's
// alignment: 44 AC 00 00 gives 44100.
std::uint32_t read32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint16_t read16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

} // namespace

WebWaveFile::WebWaveFile() : m_channels(0), m_bitsPerSample(0), m_sampleRate(0), m_samples() {}

int WebWaveFile::readFile(const char* fileName) {
    std::vector<char> bytes;
    if (!fileName || readRegularFile(fileName, LARGEST_FILE, bytes) != 0)
        return -1;
    return parse(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

int WebWaveFile::parse(const std::uint8_t* bytes, std::size_t size) {
    if (parseChunks(bytes, size) == 0)
        return 0;
    m_channels = 0;
    m_bitsPerSample = 0;
    m_sampleRate = 0;
    m_samples.clear();
    return -1;
}

int WebWaveFile::parseChunks(const std::uint8_t* bytes, std::size_t size) {
    m_samples.clear();
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return -1;

    bool haveFormat = false;
    std::size_t at = 12;
    // Chunks follow one another, each an id, a size and its bytes padded to an even length.
    while (size - at >= 8) {
        const std::uint8_t* chunk = bytes + at;
        const std::size_t body = at + 8;
        const std::size_t claimed = read32(chunk + 4);
        // Comparing with what is left, rather than adding claimed to body, cannot overflow a
        // 32-bit size_t.
        const std::size_t length = claimed < size - body ? claimed : size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16)
                return -1;
            const std::uint16_t format = read16(bytes + body);
            // The extensible form keeps its real format in the two bytes at offset 24, hence the
            // 26 bytes required.
            const bool pcm = format == FORMAT_PCM ||
                             (format == FORMAT_EXTENSIBLE && length >= 26 && read16(bytes + body + 24) == FORMAT_PCM);
            m_channels = read16(bytes + body + 2);
            // Without the top bit the value fits an int; 0x80000000 becomes 0 and is refused
            // below.
            m_sampleRate = static_cast<int>(read32(bytes + body + 4) & 0x7FFFFFFF);
            m_bitsPerSample = read16(bytes + body + 14);
            if (!pcm || m_channels < 1 || m_channels > 2 || (m_bitsPerSample != 8 && m_bitsPerSample != 16) ||
                m_sampleRate <= 0)
                return -1;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return -1;
            // The format checks make this 1 to 4 bytes, never a zero divisor. For 16-bit stereo it
            // is 4, so 10 bytes keep 8.
            const std::size_t frame = static_cast<std::size_t>(m_channels * m_bitsPerSample / 8);
            const std::size_t whole = length - length % frame;
            m_samples.assign(bytes + body, bytes + body + whole);
            return 0;
        }
        if (claimed >= size - body)
            break;
        // An odd size skips its pad byte: 5 moves on by 6. As claimed is less than what is left,
        // at ends no further than size, and the loop's subtraction cannot wrap.
        at = body + claimed + (claimed & 1);
        if (at > size)
            break;
    }
    return -1;
}

// Swapping with an empty vector frees the memory, where clear() would keep the capacity.
void WebWaveFile::releaseSamples() { std::vector<std::uint8_t>().swap(m_samples); }

} // namespace mv

#ifndef MORVANE_BACKEND_WEB_WEBWAVEFILE_H
#define MORVANE_BACKEND_WEB_WEBWAVEFILE_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mv {

// A WAV file's sound as the browser's audio takes it: uncompressed PCM, 8 or 16 bits a sample,
// one or two channels. The browser has no streaming decoder the engine can reach, so a sound is
// read whole; the samples are kept as the file stores them (8-bit unsigned, 16-bit little-endian
// signed, channels interleaved).
class WebWaveFile {
public:
    // Larger files are refused rather than read: a sound is held in memory twice while loading.
    static constexpr std::size_t LARGEST_FILE = 64u * 1024u * 1024u;

    WebWaveFile();

    // 0 when the file is a WAV file this can play; -1 when it cannot be read (only regular files
    // are read) or is not one.
    int readFile(const char* fileName);
    // The same for a file's bytes. A data chunk that claims more bytes than follow it (as a WAV
    // written to a pipe does) holds what follows it.
    int parse(const std::uint8_t* bytes, std::size_t size);

    int getChannels() const { return m_channels; }
    int getBitsPerSample() const { return m_bitsPerSample; }
    int getSampleRate() const { return m_sampleRate; }
    // Whole sample frames only: a trailing part of a frame is dropped.
    const std::vector<std::uint8_t>& getSamples() const { return m_samples; }
    // Gives the samples' memory back, once they have been handed on.
    void releaseSamples();

private:
    int parseChunks(const std::uint8_t* bytes, std::size_t size);

    int m_channels;
    int m_bitsPerSample;
    int m_sampleRate;
    std::vector<std::uint8_t> m_samples;
};

} // namespace mv

#endif

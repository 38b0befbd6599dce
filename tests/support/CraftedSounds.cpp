/*
 * Builds WAV and FLAC files in memory, field by field, and writes each out in one go. The put
 * helpers append to a growing byte vector, so the order of the calls is the layout of the file.
 * WAV numbers go in low byte first, FLAC's high byte first. The claimed lengths reach only the
 * headers; the sound itself follows from dataBytes or blocks.
 */
#include "CraftedSounds.h"

#include <fstream>
#include <vector>

namespace craftedsounds {

namespace {

using Bytes = std::vector<unsigned char>;

// 22050 is 0x5622, so in four bytes it becomes 22 56 00 00.
void putLittle(Bytes& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xff));
}

void putBig(Bytes& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xff));
}

void putText(Bytes& out, const char* text) {
    for (; *text; ++text)
        out.push_back(static_cast<unsigned char>(*text));
}

void save(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs from the given byte to the end of what is written so far, so it has to be called right
// after the last byte it covers.
unsigned char flacCrc8(const Bytes& bytes, std::size_t from) {
    unsigned int crc = 0;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80) ? ((crc << 1) ^ 0x07) & 0xff : (crc << 1) & 0xff;
    }
    return static_cast<unsigned char>(crc);
}

unsigned int flacCrc16(const Bytes& bytes, std::size_t from) {
    unsigned int crc = 0;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= static_cast<unsigned int>(bytes[i]) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? ((crc << 1) ^ 0x8005) & 0xffff : (crc << 1) & 0xffff;
    }
    return crc;
}

// Frame numbers below 128 take one byte in FLAC's UTF-8-like coding.
void putSilentFlacFrame(Bytes& out, int number) {
    // Both checksums begin here, leaving earlier frames out; the second also covers the first.
    const std::size_t start = out.size();
    putBig(out, 0xFFF8, 2);        // sync code, fixed block size
    out.push_back(0x79);           // block size in 16 bits at the header's end; 44.1 kHz
    out.push_back(0x08);           // mono, 16 bits per sample
    out.push_back(static_cast<unsigned char>(number));
    putBig(out, FLAC_BLOCK_SAMPLES - 1, 2);
    out.push_back(flacCrc8(out, start));
    out.push_back(0x00);           // constant subframe
    putBig(out, 0, 2);             // its value
    putBig(out, flacCrc16(out, start), 2);
}

} // namespace

void writeWav(const std::string& path, std::uint32_t claimedDataBytes, std::uint32_t dataBytes, unsigned int channels) {
    const unsigned int rate = 22050;
    Bytes out;
    putText(out, "RIFF");
    // The RIFF size counts the 36 header bytes after itself plus the data. The sum is made in 64
    // bits and cut to 32, so a claim of 0xFFFFFFFF wraps to 35.
    putLittle(out, (36u + static_cast<std::uint64_t>(claimedDataBytes)) & 0xffffffffu, 4);
    putText(out, "WAVEfmt ");
    putLittle(out, 16, 4);
    putLittle(out, 1, 2);  // PCM
    putLittle(out, channels, 2);
    putLittle(out, rate, 4);
    putLittle(out, rate * 2 * channels, 4);
    putLittle(out, 2 * channels, 2);
    putLittle(out, 16, 2);
    putText(out, "data");
    putLittle(out, claimedDataBytes, 4);
    out.resize(out.size() + dataBytes, 0);
    save(path, out);
}

void writeSilentFlac(const std::string& path, int blocks, std::uint64_t claimedSamples) {
    Bytes out;
    putText(out, "fLaC");
    out.push_back(0x80);  // the last metadata block, STREAMINFO
    // The block's 34 bytes are 2 + 2 + 3 + 3 + 8 + 16, as written below.
    putBig(out, 34, 3);
    putBig(out, FLAC_BLOCK_SAMPLES, 2);
    putBig(out, FLAC_BLOCK_SAMPLES, 2);
    putBig(out, 0, 3);  // frame sizes unknown
    putBig(out, 0, 3);
    const std::uint64_t rate = 44100, channels = 1, bits = 16;
    // Packs 20 bits of rate, 3 of channels less one, 5 of sample bits less one and 36 of length:
    // with no claimed samples, 0x0AC440F000000000.
    putBig(out, (rate << 44) | ((channels - 1) << 41) | ((bits - 1) << 36) | (claimedSamples & ((1ull << 36) - 1)), 8);
    out.resize(out.size() + 16, 0);  // no MD5 signature
    for (int i = 0; i < blocks; ++i)
        putSilentFlacFrame(out, i);
    save(path, out);
}

} // namespace craftedsounds

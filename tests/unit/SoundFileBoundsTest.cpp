/*
 * Tests two checks on sound data: telling the format from the leading bytes, and judging whether a
 * claimed sample count could come from a file of a given size. Both run a table of cases through
 * one function and need no file on disk.
 */
#include "backend/audio/SoundFileBounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using mv::SoundFileKind;

TEST(SoundFileBoundsTest, KindComesFromTheFirstBytes) {
    struct Case {
        const char* head;
        // Given explicitly because the heads contain NUL bytes, where strlen would stop: the first
        // one would measure 5 bytes instead of 16.
        std::size_t length;
        SoundFileKind kind;
    };
    const Case cases[] = {
        {"RIFF\x24\0\0\0WAVEfmt ", 16, SoundFileKind::Wave},
        {"RIFF\x24\0\0\0AVI LIST", 16, SoundFileKind::Other},
        {"RIFF\x24\0\0\0WAV", 11, SoundFileKind::Other},  // cut before the tag ends
        {"fLaC\x80\0\0\x22", 8, SoundFileKind::Flac},
        {"OggS\0\x02", 6, SoundFileKind::OggVorbis},
        {"ID3\x04", 4, SoundFileKind::Other},
        {"", 0, SoundFileKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mv::soundFileKind(reinterpret_cast<const unsigned char*>(c.head), c.length), c.kind)
            << std::string(c.head, c.length);
}

TEST(SoundFileBoundsTest, ClaimsAreHeldToWhatTheFileCouldCarry) {
    // The last case uses this as the file size too. There 8192 * ALL wraps in 64 bits to 2^64 -
    // 8192, less than the claim, so a plain product would refuse it.
    constexpr std::uint64_t ALL = ~std::uint64_t{0};
    struct Case {
        const char* name;
        SoundFileKind kind;
        // Counted over all channels together, as in 8 * 100 * 65535 for 100 blocks of 8 channels.
        std::uint64_t samples;
        unsigned int channels;
        std::uint64_t fileBytes;
        bool fits;
    };
    // Several cases sit close to a limit. A WAV of 20044 bytes may claim 20044 samples but not
    // 20045. For Ogg Vorbis, 1000 bytes may carry 4096 * 1000 samples in each of two channels,
    // while 4096 * 1002 in one channel is refused.
    const Case cases[] = {
        {"wav exactly one byte a sample", SoundFileKind::Wave, 20044, 1, 20044, true},
        {"wav one sample over", SoundFileKind::Wave, 20045, 2, 20044, false},
        {"wav from a pipe", SoundFileKind::Wave, 0x7FFFF000u / 2, 1, 20044, false},
        {"wav claiming 4 GB", SoundFileKind::Wave, 0xFFFFFFFFu / 2, 1, 20044, false},
        {"wav with no samples", SoundFileKind::Wave, 0, 1, 44, true},
        {"no channels", SoundFileKind::Wave, 0, 0, 44, false},
        // 42 bytes of header only: at most one block.
        {"flac header only claiming 2^36", SoundFileKind::Flac, (1ull << 36) - 1, 1, 42, false},
        {"flac header only, one block", SoundFileKind::Flac, 65536, 1, 42, true},
        {"flac 100 tight blocks", SoundFileKind::Flac, 100 * 65535ull, 1, 42 + 13 * 100, true},
        {"flac 8 channels of tight blocks", SoundFileKind::Flac, 8 * 100 * 65535ull, 8, 42 + 13 * 100, true},
        {"flac twice what it could hold", SoundFileKind::Flac, 2 * 65536ull * (1342 / 10 + 1), 1, 1342, false},
        {"vorbis at its densest", SoundFileKind::OggVorbis, 2 * 4096ull * 1000, 2, 1000, true},
        {"vorbis past it", SoundFileKind::OggVorbis, 4096ull * 1001 + 4096, 1, 1000, false},
        {"unknown format", SoundFileKind::Other, 8192ull * 500, 1, 500, true},
        {"unknown format past the most", SoundFileKind::Other, 8192ull * 501 + 8192, 1, 500, false},
        // Claims near 2^64 must not wrap around to small products.
        {"wav claim near 2^64", SoundFileKind::Wave, ALL, 1, 1 << 20, false},
        {"flac claim near 2^64", SoundFileKind::Flac, ALL, 3, 1 << 20, false},
        {"vorbis claim near 2^64", SoundFileKind::OggVorbis, ALL, 7, 1 << 20, false},
        {"huge file, huge claim", SoundFileKind::Other, ALL, 1, ALL, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mv::sampleClaimFitsFile(c.kind, c.samples, c.channels, c.fileBytes), c.fits) << c.name;
}

} // namespace

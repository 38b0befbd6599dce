// Reading WAV files for the browser's audio: what plays, what is refused, and files that lie.
#include "backend/web/WebWaveFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low byte first, as WAV files store numbers: 0x1234 becomes 34 12. Bits above the
// sixteenth are dropped.
void put16(Bytes& bytes, unsigned value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

// The low half goes first, so 0x11223344 becomes 44 33 22 11.
void put32(Bytes& bytes, std::uint32_t value) {
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}

// Appends a chunk whose size field is the caller's claim, not the length of the body, so that a
// test can make the two differ. The id must have at least four characters, since exactly four are
// copied.
void putChunk(Bytes& bytes, const char* id, const Bytes& body, std::uint32_t claimed) {
    bytes.insert(bytes.end(), id, id + 4);
    put32(bytes, claimed);
    bytes.insert(bytes.end(), body.begin(), body.end());
    // RIFF chunks start at even offsets. The padding byte is not part of the claimed size: a body
    // of 5 bytes takes 4 + 4 + 5 + 1 = 14.
    if (body.size() % 2 == 1)
        bytes.push_back(0);
}

// The recipe for a test file. Left as it is, it gives a valid mono 16-bit file of three frames, so
// a test changes just the field it is about.
struct Wave {
    unsigned format = 1;
    unsigned channels = 1;
    std::uint32_t rate = 22050;
    unsigned bits = 16;
    Bytes samples = {1, 2, 3, 4, 5, 6};
    // Chunks before the format, as editors write them.
    Bytes leading;
    bool dataFirst = false;
    // What the data chunk claims to hold; its real size when 0.
    std::uint32_t claimedData = 0;
    // The extensible format's sub-format; only with format 0xFFFE.
    unsigned subFormat = 1;
};

// Builds the body of the format chunk: 16 bytes for plain formats, and 40 for the extensible one,
// which adds a length field and 22 bytes after it.
Bytes formatBody(const Wave& wave) {
    Bytes body;
    put16(body, wave.format);
    put16(body, wave.channels);
    put32(body, wave.rate);
    // Bytes per second, multiplied out before the division: 22050 * 1 * 16 / 8 = 44100.
    put32(body, wave.rate * wave.channels * wave.bits / 8);
    put16(body, wave.channels * wave.bits / 8);
    put16(body, wave.bits);
    if (wave.format == 0xFFFE) {
        put16(body, 22);
        put16(body, wave.bits);
        put32(body, 0);
        put16(body, wave.subFormat);
        // The sub-format is a 16-byte GUID whose first two bytes hold the format code. The other
        // 14 are zero here, so the extensible test passes only if the parser goes by the code.
        body.insert(body.end(), 14, 0);
    }
    return body;
}

// Assembles the chunks first, because the RIFF header in front of them needs their total size.
Bytes waveBytes(const Wave& wave) {
    Bytes chunks(wave.leading);
    const Bytes format = formatBody(wave);
    const std::uint32_t claimed = wave.claimedData ? wave.claimedData : static_cast<std::uint32_t>(wave.samples.size());
    if (wave.dataFirst) {
        putChunk(chunks, "data", wave.samples, claimed);
        putChunk(chunks, "fmt ", format, static_cast<std::uint32_t>(format.size()));
    } else {
        putChunk(chunks, "fmt ", format, static_cast<std::uint32_t>(format.size()));
        // A data chunk that claims more than the file holds is the file's last.
        chunks.insert(chunks.end(), {'d', 'a', 't', 'a'});
        put32(chunks, claimed);
        // Written without putChunk so that no padding follows. With it, the 11 bytes of the test
        // of false claims would become 12, a third whole frame of two 16-bit channels, and the
        // expected 8 bytes would be wrong.
        chunks.insert(chunks.end(), wave.samples.begin(), wave.samples.end());
    }
    Bytes bytes = {'R', 'I', 'F', 'F'};
    // The RIFF size counts "WAVE" and the chunks but not the 8 bytes before them. The default file
    // has 38 bytes of chunks, so it states 42 and is 50 long.
    put32(bytes, static_cast<std::uint32_t>(chunks.size() + 4));
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E'});
    bytes.insert(bytes.end(), chunks.begin(), chunks.end());
    return bytes;
}

int parse(mv::WebWaveFile& file, const Bytes& bytes) { return file.parse(bytes.data(), bytes.size()); }

// The stream closes when the function returns, so the whole file is written before a test reads
// it.
void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

TEST(WebWaveFileTest, PcmOfOneOrTwoChannelsAndEightOrSixteenBits) {
    struct Case {
        unsigned channels;
        unsigned bits;
        std::uint32_t rate;
    };
    const Case cases[] = {{1, 16, 22050}, {2, 16, 44100}, {1, 8, 8000}, {2, 8, 48000}};
    for (const Case& c : cases) {
        Wave wave;
        wave.channels = c.channels;
        wave.bits = c.bits;
        wave.rate = c.rate;
        // Eight bytes are whole frames in all four formats, whose frames take 2, 4, 1 and 2 bytes,
        // so nothing may be cut off the end.
        wave.samples = Bytes{10, 20, 30, 40, 50, 60, 70, 80};
        mv::WebWaveFile file;
        ASSERT_EQ(parse(file, waveBytes(wave)), 0) << c.channels << " channels of " << c.bits << " bits";
        EXPECT_EQ(file.getChannels(), static_cast<int>(c.channels));
        EXPECT_EQ(file.getBitsPerSample(), static_cast<int>(c.bits));
        EXPECT_EQ(file.getSampleRate(), static_cast<int>(c.rate));
        EXPECT_EQ(file.getSamples(), wave.samples);
    }
}

TEST(WebWaveFileTest, ChunksOtherThanTheSoundAreSkippedPaddingIncluded) {
    Wave wave;
    // A parser that skipped only the 5 claimed bytes would read the next chunk's id one byte
    // early.
    putChunk(wave.leading, "LIST", Bytes{'I', 'N', 'F', 'O', 'x'}, 5); // odd: one byte of padding
    putChunk(wave.leading, "fact", Bytes{0, 0, 0, 0}, 4);
    mv::WebWaveFile file;
    ASSERT_EQ(parse(file, waveBytes(wave)), 0);
    EXPECT_EQ(file.getSamples(), wave.samples);
}

TEST(WebWaveFileTest, TheExtensibleFormatWhenItHoldsPcm) {
    Wave wave;
    wave.format = 0xFFFE;
    mv::WebWaveFile file;
    EXPECT_EQ(parse(file, waveBytes(wave)), 0);
    wave.subFormat = 3; // floating point
    EXPECT_EQ(parse(file, waveBytes(wave)), -1);
}

TEST(WebWaveFileTest, SoundsTheBrowsersOpenAlCannotTakeAreRefused) {
    // Takes a plain function pointer, to which lambdas without captures convert. It checks that
    // the refused file is left empty and returns whether parse gave -1.
    const auto refused = [](void (*change)(Wave&)) {
        Wave wave;
        change(wave);
        mv::WebWaveFile file;
        const int result = parse(file, waveBytes(wave));
        // Nothing of a refused file is kept.
        EXPECT_EQ(file.getChannels(), 0);
        EXPECT_TRUE(file.getSamples().empty());
        return result == -1;
    };
    EXPECT_TRUE(refused([](Wave& wave) { wave.format = 3; }));      // floating point
    EXPECT_TRUE(refused([](Wave& wave) { wave.format = 2; }));      // ADPCM
    EXPECT_TRUE(refused([](Wave& wave) { wave.bits = 24; }));
    EXPECT_TRUE(refused([](Wave& wave) { wave.bits = 32; }));
    EXPECT_TRUE(refused([](Wave& wave) { wave.channels = 0; }));
    EXPECT_TRUE(refused([](Wave& wave) { wave.channels = 6; }));
    EXPECT_TRUE(refused([](Wave& wave) { wave.rate = 0; }));
    EXPECT_TRUE(refused([](Wave& wave) { wave.dataFirst = true; })); // samples of no known format
}

TEST(WebWaveFileTest, FilesThatAreNotWaveFiles) {
    // The default file's layout, on which the lengths below rest: 12 bytes of header, 8 + 16 of
    // format chunk, then 8 + 6 of data chunk.
    const Bytes good = waveBytes(Wave());
    mv::WebWaveFile file;
    EXPECT_EQ(file.parse(nullptr, 0), -1);
    EXPECT_EQ(file.parse(good.data(), 11), -1);                   // shorter than the header
    EXPECT_EQ(file.parse(good.data(), 12), -1);                   // a header and no chunk
    EXPECT_EQ(file.parse(good.data(), 12 + 8 + 10), -1);          // the format chunk cut short
    Bytes notRiff = good;
    notRiff[0] = 'X';
    EXPECT_EQ(parse(file, notRiff), -1);
    Bytes notWave = good;
    notWave[8] = 'A';
    notWave[9] = 'V';
    notWave[10] = 'I';
    notWave[11] = ' ';
    EXPECT_EQ(parse(file, notWave), -1);
    Bytes noData = good;
    // Cuts the file right after the format chunk, so a valid format without samples is still
    // refused.
    noData.resize(12 + 8 + 16);
    EXPECT_EQ(parse(file, noData), -1);
}

TEST(WebWaveFileTest, ADataChunkThatClaimsMoreHoldsWhatFollowsInWholeFrames) {
    // A WAV written to a pipe claims nearly 2 GiB, a broken one 4 GiB; neither is read past its end.
    for (const std::uint32_t claimed : {0x7FFFF000u, 0xFFFFFFFFu, 1000u}) {
        Wave wave;
        wave.channels = 2;
        // At 4 bytes a frame, 11 bytes hold two frames, and the last 3 bytes are dropped.
        wave.samples = Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}; // two frames of four bytes and a part
        wave.claimedData = claimed;
        mv::WebWaveFile file;
        ASSERT_EQ(parse(file, waveBytes(wave)), 0) << claimed;
        EXPECT_EQ(file.getSamples(), (Bytes{1, 2, 3, 4, 5, 6, 7, 8})) << claimed;
    }
}

// Works in the current directory, which must not hold folder.wav or pipe.wav beforehand: mkdir and
// mkfifo fail on a name already taken, and the assertions stop the test there.
TEST(WebWaveFileTest, ReadsRegularFilesOnly) {
    const Wave wave;
    writeBytes("tone.wav", waveBytes(wave));
    mv::WebWaveFile file;
    ASSERT_EQ(file.readFile("tone.wav"), 0);
    EXPECT_EQ(file.getSamples(), wave.samples);
    file.releaseSamples();
    EXPECT_TRUE(file.getSamples().empty());

    EXPECT_EQ(file.readFile("missing.wav"), -1);
    EXPECT_EQ(file.readFile(nullptr), -1);
    ASSERT_EQ(mkdir("folder.wav", 0700), 0);
    EXPECT_EQ(file.readFile("folder.wav"), -1);
    // A FIFO would block the program until something wrote to it.
    ASSERT_EQ(mkfifo("pipe.wav", 0600), 0);
    EXPECT_EQ(file.readFile("pipe.wav"), -1);
    writeBytes("empty.wav", Bytes());
    EXPECT_EQ(file.readFile("empty.wav"), -1);
}

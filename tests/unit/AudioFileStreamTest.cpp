#include "backend/audio/AudioFileStream.h"

#include <SFML/Config.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The stream's two calls in either SFML's spelling: bytes read, or -1.
long long readFrom(mv::AudioFileStream& stream, std::vector<char>& into, std::size_t size) {
    into.assign(size, '\0');
#if SFML_VERSION_MAJOR >= 3
    const std::optional<std::size_t> got = stream.read(into.data(), size);
    return got ? static_cast<long long>(*got) : -1;
#else
    return stream.read(into.data(), static_cast<sf::Int64>(size));
#endif
}

void seekTo(mv::AudioFileStream& stream, std::size_t position) {
#if SFML_VERSION_MAJOR >= 3
    (void)stream.seek(position);
#else
    stream.seek(static_cast<sf::Int64>(position));
#endif
}

std::vector<char> writePattern(const char* path, std::size_t size) {
    std::vector<char> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
    return bytes;
}

// Reads of every size, from one byte (as SFML 2's WAV reader asks) to more than the read-ahead
// holds, at positions reached by reading on and by seeking back, forth and past the end, give
// exactly the file's bytes.
TEST(AudioFileStreamTest, ReadsOfAnySizeAnywhereGiveTheFilesBytes) {
    const std::vector<char> file = writePattern("pattern.bin", 100000);
    mv::AudioFileStream stream;
    ASSERT_TRUE(stream.open("pattern.bin"));
    const std::size_t sizes[] = {1, 2, 3, 100, 16383, 16384, 16385, 50000};
    std::mt19937 random(17);
    std::size_t position = 0;
    std::vector<char> got;
    for (int step = 0; step < 3000; ++step) {
        if (random() % 4 == 0) {
            position = random() % (file.size() + 1000);
            seekTo(stream, position);
            position = std::min(position, file.size());
        }
        const std::size_t size = sizes[random() % (sizeof sizes / sizeof sizes[0])];
        const std::size_t expected = std::min(size, file.size() - position);
        ASSERT_EQ(readFrom(stream, got, size), static_cast<long long>(expected)) << "step " << step;
        ASSERT_TRUE(std::equal(got.begin(), got.begin() + static_cast<long>(expected),
                               file.begin() + static_cast<long>(position)))
            << "step " << step << ": " << size << " bytes at " << position;
        position += expected;
    }
}

// The stream ends where the file ended when it opened, and where it ends now if it shrank.
TEST(AudioFileStreamTest, EndsAtTheSizeTheFileOpenedWithOrWhereItShrankTo) {
    writePattern("grows.bin", 30000);
    mv::AudioFileStream grows;
    ASSERT_TRUE(grows.open("grows.bin"));
    std::ofstream("grows.bin", std::ios::binary | std::ios::app) << std::string(50000, 'x');
    std::vector<char> got;
    EXPECT_EQ(readFrom(grows, got, 100000), 30000);
    EXPECT_EQ(readFrom(grows, got, 1), 0);

    writePattern("shrinks.bin", 60000);
    mv::AudioFileStream shrinks;
    ASSERT_TRUE(shrinks.open("shrinks.bin"));
    ASSERT_EQ(truncate("shrinks.bin", 40000), 0);
    seekTo(shrinks, 35000);
    EXPECT_EQ(readFrom(shrinks, got, 2), 2);
    EXPECT_EQ(readFrom(shrinks, got, 20000), 4998);
    EXPECT_EQ(readFrom(shrinks, got, 1), 0);
}

} // namespace

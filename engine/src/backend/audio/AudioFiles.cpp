/*
 * Opens sound and music files through SFML's decoders and checks what their headers claim before
 * anything relies on it. Every path goes through openCheckedFile: a sound is then decoded whole
 * into memory, while music is left open in the caller's stream and decoder to be read later. The
 * two remaining functions run the same checks but keep nothing, giving only a yes or no, or a
 * length.
 */
#include "backend/audio/AudioFiles.h"

#include "backend/audio/ChannelLayout.h"
#include "backend/audio/NoThrow.h"
#include "backend/audio/SoundFileBounds.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/System/Err.hpp>
#include <SFML/System/Time.hpp>

#include <algorithm>
#include <climits>

namespace mv {

namespace {

constexpr std::size_t HEAD_BYTES = 12;
constexpr std::uint64_t FRAMES_PER_READ = 4096;
// OpenAL takes a buffer's size in bytes and its sample rate as ints.
constexpr std::uint64_t MOST_SOUND_SAMPLES = INT_MAX / sizeof(std::int16_t);
constexpr unsigned int MOST_SAMPLE_RATE = INT_MAX;

// Looks at the first bytes, then goes back to the start, where the decoder has to begin. A failed
// read counts as a head of length 0.
SoundFileKind kindOf(AudioFileStream& stream) {
    unsigned char head[HEAD_BYTES] = {};
    std::size_t length = 0;
#if SFML_VERSION_MAJOR >= 3
    if (const std::optional<std::size_t> got = stream.read(head, HEAD_BYTES))
        length = *got;
    (void)stream.seek(0);
#else
    const sf::Int64 got = stream.read(head, HEAD_BYTES);
    length = got > 0 ? static_cast<std::size_t>(got) : 0;
    stream.seek(0);
#endif
    return soundFileKind(head, length);
}

// The stream must outlive the file.
bool openCheckedFile(const char* path, AudioFileStream& stream, sf::InputSoundFile& file) {
    if (!stream.open(path))
        return false;
    const SoundFileKind kind = kindOf(stream);
    // SFML's reason for refusing a file would repeat the engine's own log line, on the player's
    // terminal at that: it is heard by no one. A stream given back its buffer is good again.
    std::streambuf* const messages = sf::err().rdbuf(nullptr);
    const bool opened = file.openFromStream(stream);
    sf::err().rdbuf(messages);
    if (!opened)
        return false;
    const unsigned int rate = file.getSampleRate();
    // These are the header's claims, so they are tested before a caller sizes a buffer or divides
    // by them.
    return rate > 0 && rate <= MOST_SAMPLE_RATE && isPlayableChannelCount(file.getChannelCount())
           && sampleClaimFitsFile(kind, file.getSampleCount(), file.getChannelCount(), stream.getFileSize());
}

bool decode(sf::InputSoundFile& file, DecodedSound& sound, std::uint64_t fileBytes) {
    const std::uint64_t claimed = file.getSampleCount();
    if (claimed > MOST_SOUND_SAMPLES)
        return false;
    // Counted in samples, so that each read asks for whole frames: in stereo 4096 frames are 8192
    // samples, and a sound of 20000 samples is read as 8192, 8192 and 3616.
    const std::uint64_t chunk = FRAMES_PER_READ * file.getChannelCount();
    std::vector<std::int16_t> samples;
    // The claim alone does not decide how much is reserved: it is capped at the file's size in
    // bytes taken as a sample count. Compressed sound may need more, and the vector then grows as
    // samples really arrive.
    samples.reserve(static_cast<std::size_t>(std::min(claimed, fileBytes)));
    while (samples.size() < claimed) {
        const std::size_t start = samples.size();
        samples.resize(start + static_cast<std::size_t>(std::min(chunk, claimed - start)));
        const std::uint64_t got = file.read(samples.data() + start, samples.size() - start);
        // Cuts off the part the decoder did not fill, so that the size counts only samples read.
        samples.resize(start + static_cast<std::size_t>(got));
        if (got == 0)
            break;
    }
    // A file that ends before its claimed count is refused whole, and sound is left as it was.
    if (samples.empty() || samples.size() != claimed)
        return false;
    sound.samples = std::move(samples);
    sound.channelCount = file.getChannelCount();
    sound.sampleRate = file.getSampleRate();
    return true;
}

} // namespace

bool decodeSoundFile(const char* path, DecodedSound& sound) {
    return answerOr(false, [&] {
        // Declared before the file so that it is destroyed after it.
        AudioFileStream stream;
        sf::InputSoundFile file;
        return openCheckedFile(path, stream, file) && decode(file, sound, stream.getFileSize());
    });
}

bool openMusicFile(const char* path, AudioFileStream& stream, sf::InputSoundFile& decoder) {
    return answerOr(false, [&] { return openCheckedFile(path, stream, decoder); });
}

// Decodes the entire sound and throws it away, so a yes costs as much as loading it.
bool soundFileDecodes(const char* path) {
    DecodedSound sound;
    return decodeSoundFile(path, sound);
}

// Returns -1 for a file that is refused. The length comes from the opened decoder; no samples are
// read here.
double musicFileSeconds(const char* path) {
    return answerOr(-1.0, [&] {
        AudioFileStream stream;
        sf::InputSoundFile file;
        if (!openCheckedFile(path, stream, file))
            return -1.0;
        return static_cast<double>(file.getDuration().asSeconds());
    });
}

} // namespace mv

#include "program/BestScore.h"

#include "program/FolderLock.h"

#include <morvane/core/LogManager.h>
#include <morvane/core/Platform.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

const char* const GAME_FOLDER = "sharktank";
const char* const FILE_NAME = "best-score";
constexpr int MAX_DIGITS = 9;
constexpr int MAX_SCORE = 999999999;

// How long a game waits for another that is saving its score: far longer than a save takes.
constexpr int LOCK_WAIT_MILLISECONDS = 2000;

enum FileState { MISSING, UNREADABLE, DAMAGED, READ };

// Reads the score the file holds into `value`; `error` is the errno of an UNREADABLE file.
FileState readScore(const std::string& path, int& value, int& error) {
    // Non-blocking, so that a pipe or a device put in the file's place cannot hold the game up.
    const int fd = mv::Platform::openForReading(path.c_str());
    if (fd < 0) {
        error = errno;
        return error == ENOENT ? MISSING : UNREADABLE;
    }
    std::string text;
    std::uint64_t size = 0;
    if (mv::Platform::regularFileSize(fd, size) == 0) {
        // One byte more than a valid file can hold tells a long file from a full one.
        char buffer[MAX_DIGITS + 2];
        const long long got = mv::Platform::readFile(fd, buffer, sizeof buffer);
        if (got > 0)
            text.assign(buffer, static_cast<std::size_t>(got));
    }
    mv::Platform::closeFile(fd);
    value = BestScore::parse(text);
    return value < 0 ? DAMAGED : READ;
}

} // namespace

BestScore& BestScore::getInstance() {
    static BestScore instance(filePath());
    return instance;
}

BestScore::BestScore(std::string path)
    : m_path(std::move(path)), m_value(0), m_loaded(false), m_writeFailureReported(false) {}

std::string BestScore::filePath() {
    char data[4096];
    if (mv::Platform::userDataFolder(data, sizeof data) != 0)
        return std::string();
    return std::string(data) + "/" + GAME_FOLDER + "/" + FILE_NAME;
}

int BestScore::parse(const std::string& text) {
    std::size_t digits = text.size();
    if (digits > 0 && text[digits - 1] == '\n')
        --digits;
    if (digits == 0 || digits > MAX_DIGITS)
        return -1;
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

int BestScore::getValue() {
    if (!m_loaded)
        load();
    return m_value;
}

void BestScore::load() {
    m_loaded = true;
    mv::LogManager& log = mv::LogManager::getInstance();
    if (m_path.empty()) {
        log.logMessage("BestScore::load(): No data folder (%s); the best score starts from 0 "
                       "and is kept for this run only.",
                       mv::Platform::userDataVariables());
        return;
    }
    int value = 0;
    int error = 0;
    switch (readScore(m_path, value, error)) {
        case MISSING:
            log.logMessage("BestScore::load(): No best score yet in %s; starting from 0.", m_path.c_str());
            break;
        case UNREADABLE:
            log.logMessage("BestScore::load(): Cannot read %s (%s); starting from 0.", m_path.c_str(),
                           std::strerror(error));
            break;
        case DAMAGED:
            log.logMessage("BestScore::load(): Damaged best score file %s; starting from 0.", m_path.c_str());
            break;
        case READ:
            m_value = value;
            log.logMessage("BestScore::load(): Best score %d", m_value);
            break;
    }
}

int BestScore::record(int points) {
    getValue();
    points = std::min(points, MAX_SCORE);
    // Without a data folder the load already said the score is kept for this run only.
    if (m_path.empty()) {
        m_value = std::max(m_value, points);
        return -1;
    }
    const std::string folder = m_path.substr(0, m_path.rfind('/'));
    if (mv::Platform::createFolders(folder.c_str()) != 0) {
        m_value = points;
        reportWriteFailure(std::strerror(errno));
        return -1;
    }
    // Another game may have saved a better score since this one read the file: it is read again
    // just before it is replaced, with games that end together taking turns, and the higher
    // score stays.
    const FolderLock lock(folder, LOCK_WAIT_MILLISECONDS);
    if (!lock.isHeld())
        mv::LogManager::getInstance().logMessage("BestScore::record(): Cannot lock %s (%s); saving without the lock.",
                                                 folder.c_str(), std::strerror(lock.getError()));
    int saved = 0;
    int error = 0;
    if (readScore(m_path, saved, error) == READ && saved >= points) {
        m_value = saved;
        return 0;
    }
    // A missing or damaged file holds no score, and is written even for a game of no points.
    m_value = points;
    return save(folder, m_value);
}

int BestScore::save(const std::string& folder, int value) {
    // The new file is written and synced beside the old one, then renamed over it: a crash at
    // any moment leaves either the old score or the new one, never a part of a file.
    std::string temporary = m_path + ".XXXXXX";
    const int fd = mv::Platform::createUniqueFile(&temporary[0]);
    if (fd < 0) {
        reportWriteFailure(std::strerror(errno));
        return -1;
    }
    const std::string text = std::to_string(value) + "\n";
    bool written = mv::Platform::writeFile(fd, text.data(), text.size()) == 0 && mv::Platform::syncFile(fd) == 0;
    int error = errno;
    if (mv::Platform::closeFile(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && mv::Platform::replaceFile(temporary.c_str(), m_path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        mv::Platform::removeFile(temporary.c_str());
        reportWriteFailure(std::strerror(error));
        return -1;
    }
    // The rename itself lasts once the folder is synced.
    mv::Platform::syncFolder(folder.c_str());
    return 0;
}

void BestScore::reportWriteFailure(const std::string& reason) {
    if (m_writeFailureReported)
        return;
    m_writeFailureReported = true;
    mv::LogManager::getInstance().logMessage("BestScore::record(): Cannot write %s (%s); the best score is kept "
                                             "for this run only.",
                                             m_path.c_str(), reason.c_str());
}

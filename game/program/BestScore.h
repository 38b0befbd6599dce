#ifndef SHARKGAME_BESTSCORE_H
#define SHARKGAME_BESTSCORE_H

#include <string>

// The highest score of the games played by this user, kept between runs in a one-line file (one
// decimal number) in the user's data folder. A missing, damaged or unwritable file never stops the
// game: the best score then starts from 0, and one log line says why.
class BestScore {
public:
    // The record of the game, in the file filePath() names.
    static BestScore& getInstance();

    // A record kept in the file at the path; "" keeps it for this run only.
    explicit BestScore(std::string path);

    // The best score so far; the file is read on the first call.
    int getValue();
    // Keeps the points when they beat the best score, replacing the file at once. The file is
    // read again first, under a lock on its folder, so that a better score another game saved
    // meanwhile is kept (and becomes the value). Returns 0 when the file holds the best score, -1
    // when it could not be written (logged once per run).
    int record(int points);

    const std::string& getPath() const { return m_path; }

    // $XDG_DATA_HOME/sharktank/best-score, else ~/.local/share/sharktank/best-score. A data folder
    // that is not an absolute path is ignored, as the XDG rules ask; "" when there is none.
    static std::string filePath();
    // The score a file's text holds: digits, at most 9 of them, and at most one newline at the
    // end. -1 for anything else.
    static int parse(const std::string& text);

private:
    void load();
    int save(const std::string& folder, int value);
    void reportWriteFailure(const std::string& reason);

    std::string m_path;
    int m_value;
    bool m_loaded;
    bool m_writeFailureReported;
};

#endif

/*
 * Runs a peer through PeerProcess from start to finish without requesting frames, then scans the
 * collected output line by line for the first one with both figures. A failed run or a missing
 * line leaves both at -1 and fills in reason.
 */
#include "PeerRun.h"

#include "PeerProcess.h"

#include <cstdlib>

namespace bench {

namespace {

// The number after "key=" where the key starts the line or follows a space; false when the key
// is not there or no number follows.
bool readField(const std::string& line, const char* key, double& value) {
    const std::string wanted = std::string(key) + "=";
    for (std::size_t at = line.find(wanted); at != std::string::npos; at = line.find(wanted, at + 1)) {
        // Skips a key that is the tail of a longer one: in "max_mean_ms=3 mean_ms=2" the match at
        // 4 follows an underscore, so the value is 2.
        if (at > 0 && line[at - 1] != ' ')
            continue;
        const char* start = line.c_str() + at + wanted.size();
        char* end = nullptr;
        value = std::strtod(start, &end);
        // strtod leaves end at start when it finds no number.
        return end != start;
    }
    return false;
}

} // namespace

PeerFigures runPeer(const std::string& program, const std::vector<std::string>& arguments, int timeoutSeconds) {
    PeerFigures figures;
    PeerProcess peer;
    if (peer.start(program, arguments, timeoutSeconds) != 0 || peer.finish() != 0) {
        figures.reason = peer.getReason();
        return figures;
    }
    const std::string& output = peer.getOutput();
    for (std::size_t start = 0; start < output.size();) {
        std::size_t end = output.find('\n', start);
        // The last line may lack a newline; start then passes the size and ends the loop.
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        double median = 0;
        double mean = 0;
        if (readField(line, "median_ms", median) && readField(line, "mean_ms", mean)) {
            figures.medianMs = median;
            figures.meanMs = mean;
            figures.line = line;
            return figures;
        }
        start = end + 1;
    }
    figures.reason = "no figures in its output (" + peer.getLastLine() + ")";
    return figures;
}

} // namespace bench

#ifndef MORVANE_BENCH_PEERRUN_H
#define MORVANE_BENCH_PEERRUN_H

#include <string>
#include <vector>

namespace bench {

// What a peer benchmark program reported: its median and mean frame times, or -1 for both and
// the reason there are none.
struct PeerFigures {
    double medianMs = -1;
    double meanMs = -1;
    // The line the figures came from, as the program printed it.
    std::string line;
    std::string reason;
};

// Runs a peer benchmark program (by path, with the arguments) to its end as a child process and
// reads its figures from the first line of its output holding "median_ms=" and "mean_ms=". A
// program still running after timeoutSeconds is killed. The child inherits this process's display
// and the cores it may use, so that both are measured alike; to time its frames in turns with
// this process's own, use a PeerProcess instead.
PeerFigures runPeer(const std::string& program, const std::vector<std::string>& arguments, int timeoutSeconds);

} // namespace bench

#endif

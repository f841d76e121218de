#pragma once
// --replay LOG: a daily battle's run log read from a file and replayed by
// the rules alone, against the game's word list (from --data-dir first).
#include <string>

namespace vz::app {

struct ReplayRun {
    int status = 1;    // 0: the log reaches the result it claims
    std::string line;  // one JSON line: day, score, healths, ok or the reason
};
ReplayRun replayLogFile(const std::string& path, const std::string& dataDir);

}  // namespace vz::app

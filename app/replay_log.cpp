/*
 * Reads a daily run log from disk, finds a word list and has the rules replay the log. Each
 * outcome, good or bad, becomes an exit status and one line of text. A failure at one stage skips
 * the later ones, and its reason goes into the same verdict that a finished replay fills.
 */
#include "app/replay_log.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "rules/run_log.h"

namespace vz::app {

namespace {

// The word list and blocked list as the game finds them: the data folder
// given first, then the game's own.
bool loadWords(const std::string& dataDir, WordChecker& words, std::string& why) {
    std::vector<std::filesystem::path> dirs;
    if (!dataDir.empty()) dirs.emplace_back(dataDir);
    dirs.emplace_back(VZ_SOURCE_DATA_DIR);
    for (const auto& dir : dirs) {
        std::error_code ec;
        // A folder without the list is passed over, but a list that is there and won't load ends
        // the search, so the replay never falls back to other words unnoticed.
        if (!std::filesystem::exists(dir / "words_orig.txt", ec)) continue;
        if (!words.loadFile((dir / "words_orig.txt").string())) {
            why = words.loadError();
            return false;
        }
        if (std::filesystem::exists(dir / "offensive_words.txt", ec))
            words.loadBlockedFile((dir / "offensive_words.txt").string());
        return true;
    }
    why = "no word list (words_orig.txt) to replay against";
    return false;
}

}  // namespace

ReplayRun replayLogFile(const std::string& path, const std::string& dataDir) {
    daily::Replay verdict;
    std::ifstream in(path, std::ios::binary);
    // One byte past the limit is enough to refuse an oversized log.
    std::string text(daily::kMaxLogBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file that can't be opened sets failbit, not badbit, so it goes on to readRunLog as empty
    // text.
    text.resize(static_cast<size_t>(in.gcount()));
    std::string why;
    const std::optional<daily::RunLog> log = in.bad() ? std::nullopt : daily::readRunLog(text, &why);
    if (!log) {
        verdict.reason = why.empty() ? "the log could not be read" : why;
        return {1, daily::replayLine(nullptr, verdict)};
    }
    WordChecker words;
    if (!loadWords(dataDir, words, why)) {
        verdict.reason = why;
        return {1, daily::replayLine(&*log, verdict)};
    }
    verdict = daily::replay(*log, words);
    return {verdict.ok ? 0 : 1, daily::replayLine(&*log, verdict)};
}

}  // namespace vz::app

/*
 * Keeps score boards in one cached Record, loaded from kFile on first use and saved whole after
 * each submitted score. The other methods reach the cache through boards(), which returns it by
 * reference, so submitScore edits it in place and then writes it out.
 */
#include "engine/leaderboard.h"

#include <algorithm>

namespace vz {

Record& LocalLeaderboard::boards() {
    if (read_) return boards_;
    // Set before loading, so a missing or corrupt file is not tried again on each call.
    read_ = true;
    boards_ = Record::object();
    JsonLoad load = storage_.loadJson(kFile);
    if (load.status == LoadStatus::Ok && load.value.is_object()) {
        // Only well-formed boards: a hand-edited file must not stop a submission.
        for (auto it = load.value.begin(); it != load.value.end(); ++it) {
            const Record& b = it.value();
            if (!b.is_object() || !b.contains("best") || !b["best"].is_number() || !b.contains("scores") ||
                !b["scores"].is_array())
                continue;
            Record kept = {{"best", b["best"]}, {"scores", Record::array()}};
            for (const auto& s : b["scores"])
                if (s.is_number()) kept["scores"].push_back(s);
            boards_[it.key()] = kept;
        }
    } else if (load.status == LoadStatus::Corrupt || (load.status == LoadStatus::Ok && !load.value.is_object())) {
        // Done before submitScore can save over the file.
        storage_.quarantine(kFile);
    }
    return boards_;
}

void LocalLeaderboard::submitScore(const std::string& boardId, double score) {
    Record& all = boards();
    if (!all.contains(boardId)) all[boardId] = {{"best", 0}, {"scores", Record::array()}};
    Record& board = all[boardId];
    Record& list = board["scores"];
    list.push_back(score);
    // Drops the oldest from the front: the 101st score pushes out the first, while best is
    // unaffected.
    if (list.size() > kKeptScores) list.erase(list.begin(), list.begin() + (list.size() - kKeptScores));
    // A new board's best starts at 0, so negative scores never change it.
    if (score > board["best"].get<double>()) board["best"] = score;
    storage_.saveJson(kFile, all);
}

std::vector<double> LocalLeaderboard::scores(const std::string& boardId) {
    std::vector<double> out;
    Record& all = boards();
    if (all.contains(boardId))
        for (const auto& s : all[boardId]["scores"]) out.push_back(s.get<double>());
    return out;
}

double LocalLeaderboard::best(const std::string& boardId) {
    Record& all = boards();
    return all.contains(boardId) ? all[boardId]["best"].get<double>() : 0.0;
}

}  // namespace vz

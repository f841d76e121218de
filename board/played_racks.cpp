/*
 * Runs the finder again on each submitted rack and merges the unplayed words that beat that rack's
 * score into one ranked list.
 */
#include "board/played_racks.h"

#include <algorithm>
#include <set>

namespace vz {

std::vector<MissedWord> missedWords(const std::vector<PlayedRack>& racks, const WordFinder& finder, size_t count) {
    std::set<std::string> played;
    for (const PlayedRack& r : racks) played.insert(r.word);
    std::vector<MissedWord> found;
    for (const PlayedRack& r : racks) {
        // Played words may head the list; past them the next best are enough.
        const std::vector<FoundWord> words = finder.find(std::vector<int>(r.rack.begin(), r.rack.end()),
                                                         count + played.size(), r.multiplier, r.dropTiles);
        for (const FoundWord& w : words) {
            // Stopping here relies on the finder listing words by falling score. An equal score is
            // not a miss.
            if (w.score <= r.score) break;
            if (played.count(w.word)) continue;
            // A word several racks allowed stays one entry with its best score: 12 and then 18
            // leave 18.
            auto same = std::find_if(found.begin(), found.end(), [&](const MissedWord& m) { return m.word == w.word; });
            if (same == found.end())
                found.push_back({w.word, w.score});
            else
                same->score = std::max(same->score, w.score);
        }
    }
    std::sort(found.begin(), found.end(), [](const MissedWord& a, const MissedWord& b) {
        // Each word occurs once, so these three keys settle the order whatever the order of the
        // racks.
        if (a.score != b.score) return a.score > b.score;
        if (a.word.size() != b.word.size()) return a.word.size() > b.word.size();
        return a.word < b.word;
    });
    if (found.size() > count) found.resize(count);
    return found;
}

}  // namespace vz

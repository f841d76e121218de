#pragma once
// The platform's leaderboard service: whether the player is signed in, and
// submitting a score to a board by its identifier.
#include <string>
#include <vector>

#include "engine/storage.h"

namespace vz {

class Leaderboard {
public:
    virtual ~Leaderboard() = default;
    virtual bool signedIn() const = 0;
    virtual void submitScore(const std::string& boardId, double score) = 0;
};

// No service: never signed in, nothing kept.
class NoLeaderboard : public Leaderboard {
public:
    bool signedIn() const override { return false; }
    void submitScore(const std::string&, double) override {}
};

// The builds without a platform service keep their boards on this machine,
// in "leaderboard.json" in the save folder, written whole after each score.
// Always signed in: there is no account to sign in to.
class LocalLeaderboard : public Leaderboard {
public:
    static constexpr const char* kFile = "leaderboard.json";
    // The most recent scores kept per board; the best is kept apart.
    static constexpr size_t kKeptScores = 100;

    explicit LocalLeaderboard(Storage& storage) : storage_(storage) {}
    bool signedIn() const override { return true; }
    void submitScore(const std::string& boardId, double score) override;

    // A board's submitted scores, oldest first, and its best (0 when none).
    std::vector<double> scores(const std::string& boardId);
    double best(const std::string& boardId);

private:
    // Read on first use, once the save folder is known; a file that cannot
    // be decoded is kept aside and the boards start empty.
    Record& boards();
    Storage& storage_;
    Record boards_;
    bool read_ = false;
};

}  // namespace vz

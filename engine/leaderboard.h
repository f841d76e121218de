#pragma once
// The platform's leaderboard service: whether the player is signed in, and
// submitting a score to a board by its identifier.
#include <string>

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

}  // namespace vz

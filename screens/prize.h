#pragma once
// The level-clear overlay "prize": grants the level's coins (on the way out)
// and, after a boss, three power-ups (at once); shows the rewards and the
// level's word statistics with their ratings; feeds the leaderboard a new
// best word; offers a video that doubles the coins; after a boss, offers the
// next territory for coins; and hands over to the battle's endLevel.
// Parameters: `num` (power-ups to draw) and `isBoss` (the boss's level).
#include <memory>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/scene.h"
#include "shell/game.h"

namespace vz {

struct PrizeEntry {
    std::string type;  // "currency", "freeze", "shield", "heal", "multiply", "cure"
    double amount = 0;
};

// The power-up kinds a prize is drawn from, in order.
const std::vector<std::string>& prizes();

// Coins first, then `num` power-ups drawn uniformly from prizes().
std::vector<PrizeEntry> buildPrizeList(double coins, int num, Random& rng);
// One row per type, in order of first appearance, amounts summed.
std::vector<PrizeEntry> mergePrizes(const std::vector<PrizeEntry>& list);

// Adds the list's power-ups to the counts and saves the stock.
void putToInventory(Game& game, const std::vector<PrizeEntry>& list);
// Submits `highscore` when signed in; keeps it in the record either way.
void saveScore(Game& game);

enum class Rated { BestWord, AverageDamage, AverageLength };
// "Vorrik!", "Amazing!", "Great!", "Good!" or "Ok!"; each band holds its lower bound.
std::string ratingFor(Rated what, double value);
// The mean, to one decimal, halves up; 0 for none.
double roundedMean(const std::vector<double>& values);

std::unique_ptr<Scene> newPrizeOverlay(Game& game);

}  // namespace vz

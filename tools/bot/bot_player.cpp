#include "tools/bot/bot_player.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "board/letters.h"
#include "board/word_checker.h"
#include "effects/battle_hooks.h"
#include "shell/battle_values.h"
#include "shell/power_up_table.h"
#include "shell/save_keys.h"

namespace vz::bot {

namespace {

// Where a node's top-level group stands in the stage's drawing order (the
// last drawn takes the touch first); -1 when it is not on the stage.
int stageOrder(Group& stage, const Node* n) {
    while (n && n->parent() && n->parent() != &stage) n = n->parent();
    if (!n || n->parent() != &stage) return -1;
    const auto& kids = stage.children();
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i].get() == n) return static_cast<int>(i);
    return -1;
}

std::string textOf(Group& g, const char* name) {
    auto* t = g.findAs<Text>(name);
    return t ? t->text() : std::string();
}

// "... costs 100. Proceed?" -> 100
double numberIn(const std::string& s) {
    size_t i = s.find_first_of("0123456789");
    return i == std::string::npos ? 0 : std::atof(s.c_str() + i);
}

// What rides along first: health and the shield keep the hero alive.
constexpr int kEquipOrder[] = {3, 2, 4, 1, 5};
constexpr int kStuckFrames = 60 * 600;  // ten minutes of play with nothing to do

// The battle's values; a battle's before any (no turn, nothing placed) outside one.
const BattleValues& battleValues(const Game& game) {
    static const BattleValues none;
    const BattleInProgress* battle = game.battleInProgress();
    return battle ? battle->values() : none;
}

}  // namespace

std::string RunStats::json() const {
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["levelsCleared"] = levelsCleared;
    j["encounters"] = encounters;
    j["words"] = words;
    j["meanScore"] = words ? std::round(10.0 * static_cast<double>(wordScore) / words) / 10 : 0.0;
    j["misses"] = misses;
    j["swaps"] = swaps;
    j["dropTiles"] = dropTiles;
    j["powerUps"] = powerUps;
    j["territoriesBought"] = territoriesBought;
    j["coinsEarned"] = coinsEarned;
    j["coinsSpent"] = coinsSpent;
    j["coinsAtClear"] = coinsAtClear;
    j["defeats"] = defeats;
    j["revives"] = revives;
    j["finished"] = finished;
    j["end"] = end;
    j["endLevel"] = endLevel;
    j["virtualS"] = std::round(virtualMs / 100) / 10;
    j["wallS"] = std::round(wallMs / 10) / 100;
    return j.dump();
}

BotPlayer::BotPlayer(Game& game, uint64_t seed) : game_(game) {
    stats_.seed = seed;
    startCoins_ = game_.g.currency;
}

BotPlayer::~BotPlayer() = default;

void BotPlayer::finish(const std::string& why) {
    if (done_) return;
    done_ = true;
    stats_.end = why;
    stats_.endLevel = std::min(game_.g.level, 20);
    stats_.virtualMs = game_.eng.now();
}

bool BotPlayer::tapNamed(const std::string& name) {
    Node* n = game_.eng.stage->findShown(name);
    if (!n) return false;
    game_.eng.postTap(*n);
    idle_ = 0;
    return true;
}

void BotPlayer::key(const std::string& k) {
    game_.eng.postKey(k);
    idle_ = 0;
}

void BotPlayer::waitFrames(int n) {
    auto left = std::make_shared<int>(n);
    then([left] { return --*left <= 0; });
}

void BotPlayer::tap(const std::string& name, int settle) {
    then([this, name] {
        tapNamed(name);
        return true;
    });
    waitFrames(settle);
}

// Follows the figures the screens show: coins in and out, enemies beaten,
// levels cleared, revives.
void BotPlayer::follow() {
    const Globals& g = game_.g;
    // What the bot paid is counted as it pays: a price and a pool often
    // cross in one frame. Earned is what the balance shows beyond that.
    stats_.coinsEarned = std::max(0.0, g.currency - startCoins_ + stats_.coinsSpent);
    const std::string scene = game_.eng.scenes->currentName();
    if (scene == "game") {
        if ((g.level == lastLevel_ && g.count == lastCount_ + 1) ||
            (g.level == lastLevel_ + 1 && g.count == 1 && lastCount_ == 5)) {
            ++stats_.encounters;
            if (g.level == lastLevel_ + 1 && lastLevel_ > stats_.levelsCleared) {
                stats_.levelsCleared = lastLevel_;
                lockTries_ = replays_ = 0;
                // The balance as the level is won (its pool still to bank).
                stats_.coinsAtClear.push_back(g.currency);
            }
        }
        lastLevel_ = g.level, lastCount_ = g.count;
    }
    if (scene == "refesher" && lastScene_ != "refesher") ++stats_.revives;
    if (scene != lastScene_) {
        equipEmpty_ = -1;
        lastScene_ = scene;
    }
}

// The screen as it stands, for a run that got stuck.
std::string BotPlayer::where() {
    SceneManager& s = *game_.eng.scenes;
    std::string w = s.currentName();
    if (!s.overlayName().empty()) w += " under " + s.overlayName();
    if (w == "game") {
        const BattleValues& b = battleValues(game_);
        w += " (" + (b.mode.empty() ? std::string("no turn") : b.mode) + ", " + std::to_string(b.num) + " placed";
        if (b.playerHit) w += ", enemy being replaced";
        if (!b.enemy) w += ", no enemy";
        for (const char* n : {"phaseVeil", "criticalVeil", "minimapBackground", "tutorial"})
            if (game_.eng.stage->findShown(n)) w += std::string(", ") + n;
        // Keys the board holds back, and why.
        const BattleInProgress* battle = game_.battleInProgress();
        if (battle && battle->heldKeys() > 0)
            w += ", " + std::to_string(battle->heldKeys()) + " keys held (" + battle->boardCover() + ")";
        if (battle) {
            w += ", rack";
            for (int c : battle->rackCodes()) {
                w += ' ';
                w += std::to_string(c);
            }
        }
        w += ", " + std::to_string(static_cast<int>(game_.g.currency)) + " coins";
        RackView v = rackView();
        w += std::string(", drops ") +
             (v.dropReady[0]  ? "R"
              : v.dropOpen[0] ? "O"
                              : "-") +
             (v.dropReady[1]  ? "R"
              : v.dropOpen[1] ? "O"
                              : "-");
        if (!battleValues(game_).player) w += ", no hero";
        w += ", hero " + std::to_string(static_cast<int>(game_.g.curPlayerHealth)) + ", enemy " +
             std::to_string(static_cast<int>(game_.g.curEnemyHealth));
        w += ")";
    }
    return w;
}

void BotPlayer::beforeStep() {
    if (done_) return;
    follow();
    if (game_.eng.now() > limitMs) return finish("stuck: out of time on " + where());
    if (!plan_.empty()) {
        // Out of the plan while it runs: a step may throw the rest away.
        Step s = std::move(plan_.front());
        plan_.pop_front();
        if (!s()) plan_.push_front(std::move(s));
        return;
    }
    if (++idle_ > kStuckFrames) return finish("stuck on " + where());
    decide();
}

void BotPlayer::decide() {
    Engine& eng = game_.eng;
    SceneManager& scenes = *eng.scenes;
    if (scenes.transitioning()) return;
    Group& stage = *eng.stage;
    // The sponsor break runs its countdown: a player waits for the reward.
    if (stage.findShown("sponsorBreak")) return;
    Group* box = nullptr;
    for (const auto& c : stage.children())
        if (c->name == "msgBox" && !c->removed() && c->visible) box = dynamic_cast<Group*>(c.get());
    Node* tutorial = stage.find("tutorial");
    // Whichever lies on top takes the finger: a box opened over a lesson is answered first.
    if (box && (!tutorial || stageOrder(stage, box) > stageOrder(stage, tutorial))) return messageBox(*box);
    if (tutorial) {
        // A tap finishes the typing, the next one turns the page.
        then([this] {
            game_.eng.postTouch(TouchPhase::Began, 160, 100);
            game_.eng.postTouch(TouchPhase::Ended, 160, 100);
            idle_ = 0;
            return true;
        });
        waitFrames(6);
        return;
    }

    const std::string overlay = scenes.overlayName();
    const std::string scene = scenes.currentName();
    if (overlay == "gameOver") {
        stats_.finished = game_.g.level > 20;
        stats_.gameOver = !stats_.finished;
        if (stats_.gameOver && !inDefeat_) ++stats_.defeats;  // beaten again after a revive: no dialog
        if (stats_.finished) {
            stats_.levelsCleared = 20;
            return finish("finished");
        }
        return finish("game over at " + std::to_string(game_.g.level) + "-" + std::to_string(game_.g.count));
    }
    if (overlay == "prize") {
        if (stage.findShown("prizeDoubleButton") && game_.g.vidLetterOk && game_.g.giveBonus == false &&
            !prizeDoubled_) {
            prizeDoubled_ = true;
            tap("prizeDoubleButton", 30);
            return;
        }
        prizeDoubled_ = false;
        tap("prizeNext", 30);
        return;
    }
    if (!overlay.empty()) {
        // An overlay the bot did not ask for (the coin shop, the piggy bank,
        // a chooser left open): its way out.
        key("Escape");
        waitFrames(30);
        return;
    }
    if (scene == "menu") {
        if (!tapNamed("resume")) tapNamed("play");
        waitFrames(30);
    } else if (scene == "levelSelect") {
        levelSelect();
    } else if (scene == "equip") {
        equip();
    } else if (scene == "shop") {
        tap("shopBack", 30);
    } else if (scene == "game") {
        battle();
    }
}

void BotPlayer::messageBox(Group& box) {
    const std::string title = textOf(box, "msgBoxTitle"), text = textOf(box, "msgBoxText");
    auto has = [&](const char* b) {
        Node* n = box.find(b);
        return n && n->visible;
    };
    const Globals& g = game_.g;
    auto press = [&](const char* b) {
        if (Node* n = box.find(b)) game_.eng.postTap(*n);
        idle_ = 0;
        waitFrames(30);
    };
    if (title == "Continue?") {
        // The defeat dialog: a revive by video, else by coins, else the end.
        if (!inDefeat_) ++stats_.defeats;
        inDefeat_ = true;
        if (g.vidLetterOk && has("video")) return press("video");
        if (has("coins") && g.currency >= 100.0 * g.multipValueForCoinsRevive) {
            stats_.coinsSpent += 100.0 * g.multipValueForCoinsRevive;
            return press("coins");
        }
        return press("close");
    }
    if (text.find("Next Territory") != std::string::npos || text.find("This level is locked, you need") == 0) {
        const bool afford = g.currency >= numberIn(text);
        if (afford) {
            ++stats_.territoriesBought;
            stats_.coinsSpent += numberIn(text);
        }
        return press(afford ? "yes" : "no");
    }
    if (text.find("enable this") != std::string::npos) {
        // The drop tile's offer, asked for by the bot.
        if (g.vidLetterOk) return press("yes");
        if (g.currency >= 100) {
            stats_.coinsSpent += 100;
            return press("coins");
        }
        return press("no");
    }
    if (has("video") && has("coins") && has("close")) {
        // The swap offer.
        if (g.vidLetterOk) return press("video");
        if (g.currency >= 150) {
            stats_.coinsSpent += 150;
            return press("coins");
        }
        return press("close");
    }
    for (const char* b : {"okOnly", "no", "close", "yes"})
        if (has(b)) return press(b);
}

void BotPlayer::levelSelect() {
    const Record& r = game_.loadedSettings.json();
    const Record& levels = r.contains(key::levelsUnlocked) ? r[key::levelsUnlocked] : Record::array();
    auto active = [&](int n) {
        return n >= 1 && n <= static_cast<int>(levels.size()) &&
               levels[static_cast<size_t>(n - 1)].value("active", false);
    };
    int target = 1;
    for (int n = 1; n <= 20; ++n)
        if (active(n)) target = n;
    // A territory bought at its lock when the prize screen could not; while
    // it is out of reach the boss level is played again for its pool.
    const int next = target + 1;
    bool beaten = false;
    if (isBossLevel(target))
        for (int i = 1; i <= kBosses; ++i)
            if (const BossEntry e = game_.loadedSettings.bossEntry(i); e.num == target) beaten = e.isDefeated;
    if (next <= 20 && beaten) {
        const double price = levels[static_cast<size_t>(next - 1)].value("price", 0.0);
        if (game_.g.currency >= price && lockTries_ < 3) {
            ++lockTries_;
            target = next;
        } else if (++replays_ > kMaxReplays) {
            return finish("stuck: territory of level " + std::to_string(next) + " unaffordable");
        }
    }
    // The map's keys: the first one puts the focus on the hero marker's level.
    const int from = std::clamp(game_.g.unlockedLevel, 1, 20);
    then([this] {
        key("Left");
        return true;
    });
    waitFrames(3);
    for (int i = from; i != target; i += target > from ? 1 : -1) {
        const bool up = target > from;
        then([this, up] {
            key(up ? "Up" : "Down");
            return true;
        });
        waitFrames(3);
    }
    then([this] {
        key("Enter");
        return true;
    });
    waitFrames(40);
}

void BotPlayer::equip() {
    const Globals& g = game_.g;
    if (equipEmpty_ < 0) {
        std::vector<int> inv = game_.loadedSettings.get(key::inventory);
        equipEmpty_ = 0;
        for (int i = 1; i <= 5; ++i)
            if (i <= 5 - g.lockedInventory &&
                (i > static_cast<int>(inv.size()) || inv[static_cast<size_t>(i - 1)] == 6))
                ++equipEmpty_;
        equipTaps_ = 0;
        waitFrames(20);
        return;
    }
    if (equipTaps_ < equipEmpty_)
        for (int kind : kEquipOrder)
            if (tapNamed(std::string("row") + powerUpKind(kind)->kind)) {
                ++equipTaps_;
                waitFrames(20);
                return;
            }
    tap("go", 40);
}

bool BotPlayer::boardFree() {
    Group& stage = *game_.eng.stage;
    const BattleValues& b = battleValues(game_);
    if (!game_.battleInProgress() || !b.enemy || !b.player || b.playerHit) return false;
    if (b.mode != kUserTurn && b.mode != kEnemyTurn) return false;
    // A hero at 0 health by a potato plays on: only an enemy's blow beats it.
    for (const char* n : {"phaseVeil", "criticalVeil", "minimapBackground"})
        if (stage.findShown(n)) return false;
    return true;
}

RackView BotPlayer::rackView() {
    RackView v;
    if (const BattleInProgress* battle = game_.battleInProgress()) v.codes = battle->rackCodes();
    v.codes.resize(10, kEmptySlot);
    const Record& r = game_.loadedSettings.json();
    if (auto it = r.find(key::tilePowerHolder); it != r.end() && it->is_array())
        for (size_t i = 0; i < it->size() && i < 10; ++i)
            if ((*it)[i].is_object()) v.fuse[i] = (*it)[i].value("duration", 0);
    for (int s : game_.loadedSettings.get(key::blockers))
        if (s >= 1 && s <= 10) v.blocked[static_cast<size_t>(s - 1)] = true;
    Group& stage = *game_.eng.stage;
    for (int t = 0; t < 2; ++t) {
        const int slot = t == 0 ? 5 : 10;
        const std::string n = std::to_string(slot);
        const bool cover = stage.findShown("dropCover" + n), cooling = stage.findShown("dropCooldown" + n);
        v.dropReady[static_cast<size_t>(t)] = cover && !cooling;
        v.dropOpen[static_cast<size_t>(t)] = !cover && !cooling && v.codes[static_cast<size_t>(slot - 1)] == kVideoTile;
    }
    // A cover that did not open when last touched this encounter stays shut for it.
    const std::string here = std::to_string(game_.g.level) + "-" + std::to_string(game_.g.count);
    for (int t = 0; t < 2; ++t)
        if (dropTried_[static_cast<size_t>(t)] == here) v.dropReady[static_cast<size_t>(t)] = false;
    v.multiplier = battleValues(game_).multiply;
    return v;
}

// Taps the power-up bar's slot holding `kind`, once a turn at most.
bool BotPlayer::usePowerUp(int kind) {
    const Globals& g = game_.g;
    if (g.*(powerUpKind(kind)->count) <= 0) return false;
    const std::string turn = std::to_string(g.level) + "-" + std::to_string(g.count) + battleValues(game_).mode +
                             std::to_string(stats_.words + stats_.misses) + "/" + std::to_string(kind);
    if (std::find(tried_.begin(), tried_.end(), turn) != tried_.end()) return false;
    std::vector<int> inv = game_.loadedSettings.get(key::inventory);
    for (int i = 1; i <= 5 && i <= static_cast<int>(inv.size()); ++i) {
        if (inv[static_cast<size_t>(i - 1)] != kind || i > 5 - g.lockedInventory) continue;
        tried_.push_back(turn);
        if (tried_.size() > 64) tried_.erase(tried_.begin());
        if (!tapNamed("inventorySlot" + std::to_string(i))) return false;
        ++stats_.powerUps;
        waitFrames(40);
        return true;
    }
    return false;
}

void BotPlayer::battle() {
    if (!boardFree()) return;
    inDefeat_ = false;
    const BattleValues& b = battleValues(game_);
    const Globals& g = game_.g;
    if (b.num > 0) {
        // Letters left in the row by a plan that went wrong: all back.
        key("Escape");
        waitFrames(30);
        return;
    }
    const bool defence = b.mode == kEnemyTurn;
    if (g.curPlayerHealth <= 8 && g.curPlayerHealth < g.playerHealth && usePowerUp(3)) return;
    if (b.meterRatio >= 0.7 && usePowerUp(1)) return;
    RackView rack = rackView();
    if (std::count(rack.blocked.begin(), rack.blocked.end(), true) >= 2 && usePowerUp(5)) return;

    if (!finder_) finder_ = std::make_unique<WordFinder>(game_.dictionary());
    Options o;
    o.defence = defence;
    const double reserve = 300;  // kept back for the next territory
    o.canUnlockDrop = g.vidLetterOk || g.currency >= 100 + reserve;
    o.canSwap = g.vidLetterOk || g.currency >= 150 + reserve;
    Decision d = bot::decide(*finder_, game_.dictionary(), rack, o);
    switch (d.move) {
        case Move::UnlockDrop:
            ++stats_.dropTiles;
            dropTried_[d.dropSlot == 5 ? 0 : 1] = std::to_string(g.level) + "-" + std::to_string(g.count);
            tap("dropCover" + std::to_string(d.dropSlot), 30);
            // The offer waits up to four seconds for a video; the box is answered in messageBox.
            waitFrames(60);
            return;
        case Move::Swap:
            ++stats_.swaps;
            tap("swapButton", 30);
            return;
        case Move::Dump:
            if (d.word.word.empty()) {
                waitFrames(30);
                return;
            }
            ++stats_.misses;
            playWord(d);
            return;
        case Move::Word:
            break;
    }
    if (defence && d.word.score < kFullDefence && !b.shield && g.curPlayerHealth <= 12 && usePowerUp(2)) return;
    if (!defence && d.word.word.size() >= 6 && !b.multiply && g.curEnemyHealth > d.word.score && usePowerUp(4)) return;
    playWord(d);
}

// Taps the word's tiles in order, a wildcard's or drop tile's letter through
// the chooser, checks the row spells it, then submits.
void BotPlayer::playWord(const Decision& d) {
    const FoundWord w = d.word;
    const bool miss = d.move == Move::Dump;
    auto overlayIs = [this](const std::string& name, int frames) {
        auto left = std::make_shared<int>(frames);
        return [this, name, left] {
            SceneManager& s = *game_.eng.scenes;
            return (s.overlayName() == name && !s.transitioning()) || --*left <= 0;
        };
    };
    for (size_t i = 0; i < w.word.size() && i < w.slots.size(); ++i) {
        tap("rackSlot" + std::to_string(w.slots[i]), 2);
        const bool chooser = (i < w.wild.size() && w.wild[i]) || (i < w.drop.size() && w.drop[i]);
        if (!chooser) continue;
        then(overlayIs("keyboard", 120));
        waitFrames(20);  // the keys grow in
        tap(std::string("chooserKey") + static_cast<char>(w.word[i] - 'a' + 'A'), 3);
        tap("chooserCheck", 3);
        then(overlayIs("", 120));
        waitFrames(15);  // the letter's flight
    }
    waitFrames(15);  // the last tile's flight, the submit button's slide
    then([this, w, miss] {
        const BattleInProgress* battle = game_.battleInProgress();
        if (!battle || battle->placedLetters() != w.word) {
            // Not what was meant (a tap eaten by a banner): take it all back, think again.
            key("Escape");
            plan_.clear();
            waitFrames(30);
            return true;
        }
        key("Enter");
        if (miss) return true;
        ++stats_.words;
        stats_.wordScore += w.score;
        return true;
    });
    waitFrames(45);
}

}  // namespace vz::bot

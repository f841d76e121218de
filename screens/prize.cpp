/*
 * Pays out a won level. Creation draws the power-ups and adds them to the stock at once, but
 * leaves the coins in g.tentativePool so that a video can still double them; creditCoins moves the
 * pool into the currency on the way out. Two panels of equal size, rewards and statistics, lie on
 * top of each other and take turns in front. Next runs onNext, which after a boss first gives the
 * free lesson or asks the price, and the overlay then leaves by leaveForward or declineTerritory.
 * Both set leaving_, after which a second Next and the Exit handler do nothing.
 */
#include "screens/prize.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "board/meanings.h"
#include "board/played_racks.h"
#include "board/scoring.h"
#include "board/word_checker.h"
#include "engine/log.h"
#include "kit/art.h"
#include "kit/msgbox.h"
#include "kit/tutorial.h"
#include "shell/power_up_table.h"
#include "shell/rewards.h"
#include "shell/services.h"

namespace vz {

namespace {

constexpr const char* kIcons = "images/icons/";
constexpr const char* kCoins = "currency";
constexpr int kTerritoryStep = 16;
// Positions inside the layout group are in units of a screen this tall; create scales the whole
// group down for a shorter one.
constexpr float kDesignHeight = 568;
constexpr float kPanelW = 320, kPanelH = 341, kButtonW = 125, kButtonH = 46, kDoubleH = 100;
constexpr float kRowGap = 40, kIconSize = 35;
constexpr size_t kMissedShown = 2;  // what fits under the ratings
const Color kBlack{0, 0, 0, 1}, kRed{0.85f, 0.05f, 0.05f, 1};

// The statistics' ratings, best first: each word's lower bound for the best
// word's points, the mean damage and the mean word length. Below the last
// row a statistic is "Ok!".
struct RatingBand {
    const char* word;
    double bestWord, averageDamage, averageLength;
};
// ratingFor takes the first row whose bound is met, so each column must fall from row to row.
constexpr RatingBand kRatingBands[] = {
    {"Vorrik!", 25, 16, 6},
    {"Amazing!", 18, 12, 5},
    {"Great!", 12, 8, 4},
    {"Good!", 8, 4, 3},
};
constexpr const char* kLowestRating = "Ok!";

// A type that powerUpForPrize does not find gets the coin icon; that is how "currency" comes by
// it.
std::string iconFor(const std::string& type) {
    const PowerUpKind* kind = powerUpForPrize(type);
    return kind ? lootIcon(*kind) : "icnLootCoin.png";
}

std::string rowText(double amount) { return "X    " + numberText(amount); }

std::string upper(std::string s) {
    // toupper is undefined for negative values, which a plain char above 127 can be, hence the
    // cast to unsigned char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The values of the battle the prize screen is over; none (empty statistics)
// without one.
const BattleValues& wonBattle(const Game& game) {
    // Static, because the function returns a reference that has to outlive the call.
    static const BattleValues none;
    const BattleInProgress* battle = game.battleInProgress();
    return battle ? battle->values() : none;
}

// The word's first meaning, short enough for two lines at phone size.
std::string firstMeaning(Meanings& meanings, const std::string& word) {
    const std::vector<Meaning> ms = meanings.lookup(word);
    if (ms.empty() || ms[0].glosses.empty()) return "No meaning on record.";
    std::string s = ms[0].partOfSpeech + ": " + ms[0].glosses[0];
    constexpr size_t kMaxChars = 90;
    if (s.size() > kMaxChars) {
        // Searching back from index 87 leaves room for the three dots within 90. A last space at
        // index 84 gives 84 characters plus "...", 87 in all; with no space to cut at, the text is
        // cut at 87 exactly.
        size_t cut = s.rfind(' ', kMaxChars - 3);
        s = s.substr(0, cut == std::string::npos ? kMaxChars - 3 : cut) + "...";
    }
    return s;
}

// Coins credited on every way out: the pool, doubled or not, is spent.
void creditCoins(Game& game) {
    // Emptying the pool makes a second call harmless: with 100 coins and a pool of 30 the first
    // call leaves 130 and 0, and another adds nothing. Both values go into the record before the
    // single write, so the file does not hold the pool as both paid and pending.
    Globals& g = game.g;
    g.currency += g.tentativePool;
    g.tentativePool = 0;
    game.loadedSettings.set(key::pool, 0);
    game.loadedSettings.set(key::currency, g.currency);
    game.writeSettings();
}

class PrizeOverlay;

// The reward handler the video router calls; the overlay clears it on its way
// out only while it is still this overlay's.
struct PasaSlot {
    // Not owned. The pointer must not outlive the overlay, so destroy clears the handler. A named
    // type, unlike a bare lambda, lets std::function's target find the slot again and compare its
    // owner.
    PrizeOverlay* owner;
    void operator()() const;
};

class PrizeOverlay : public Scene {
public:
    explicit PrizeOverlay(Game& game) : game_(game) {}

    void create(const Params& params) override {
        // Missing or non-numeric parameters keep the defaults: no power-ups to draw, and no boss.
        if (params.is_object()) {
            if (params.contains("num") && params["num"].is_number()) num_ = params["num"].get<int>();
            if (params.contains("isBoss") && params["isBoss"].is_number()) isBoss_ = params["isBoss"].get<int>();
        }
        // Drawn once and kept, so the rows buildRewards shows are the same power-ups that
        // putToInventory has just added. The coin entry is only for display here; its amount stays
        // in the pool.
        list_ = buildPrizeList(game_.g.tentativePool, num_, game_.rng);
        putToInventory(game_, list_);

        const float w = game_.eng.contentWidth(), h = game_.eng.contentHeight();
        // Dims the battle, and nothing meant for the overlay reaches it, not even while it fades.
        auto block = make<Rect>(w, h);
        block->name = "prizeBlocker";
        block->bleed = Bleed::Extend;
        block->x = w / 2, block->y = h / 2;
        block->alpha = 0.45f;
        block->fill = {0, 0, 0, 1};
        block->addTouch([](TouchEvent&) { return true; });
        view->insert(block);

        // Laid out for the tall screen, shrunk whole onto a short one.
        layout_ = make<Group>();
        layout_->name = "prizeLayout";
        // On a screen 480 high the scale is 480 / 568, about 0.845, so the 320-wide layout becomes
        // about 270 wide and is centred by x. A taller screen keeps scale 1.
        const float s = std::min(1.0f, h / kDesignHeight);
        layout_->xScale = layout_->yScale = s;
        layout_->x = (w - kPanelW * s) / 2;
        view->insert(layout_);

        const float panelY = 8 + kPanelH / 2;
        // The order sets which panel is seen first: rewards_ is inserted later and so covers
        // stats_, which matches showingStats_ starting false.
        stats_ = buildStats(panelY);
        rewards_ = buildRewards(panelY);
        const float buttonsY = panelY + kPanelH / 2 + 6 + kButtonH / 2;
        buildButtons(buttonsY);
        buildDouble(kDesignHeight - 6 - kDoubleH / 2);

        // Strictly greater, so equalling the old best submits nothing.
        if (const BestWord& best = wonBattle(game_).highestWordScored; best.points > game_.g.highscore) {
            game_.g.highscore = best.points;
            saveScore(game_);
        }

        game_.pasaFunc = PasaSlot{this};
        // Registered only after the layout is built, since the callbacks use double_, next_ and
        // switch_ without checking them.
        frame_ = game_.eng.onFrame([this](double) { followVideo(); });
        keys_ = game_.eng.onKey([this](const std::string& k) { return onKey(k); });
        // Quitting here must not lose the pool: the battle starts the next level's from nothing.
        exit_ = game_.eng.onSystem([this](SystemEvent e) {
            if (e == SystemEvent::Exit && !leaving_) creditCoins(game_);
        });
    }

    void destroy() override {
        // A newer overlay may have put its own slot in by now; the owner test leaves that one
        // alone.
        if (auto* slot = game_.pasaFunc.target<PasaSlot>(); slot && slot->owner == this) game_.pasaFunc = nullptr;
        game_.eng.removeListener(frame_);
        game_.eng.removeListener(keys_);
        game_.eng.removeListener(exit_);
        // The boxes and the lesson are tied to callbacks that use this overlay, so they must not
        // stay on screen after it.
        if (auto box = question_.lock()) box->removeSelf();
        if (auto box = notice_.lock()) box->removeSelf();
        if (auto t = tutorial_.lock()) t->removeSelf();
    }

    // The doubled pool is on its way: the offer goes, the coin row shows it.
    void pasaFunc() {
        // followVideo reads doubled_ every frame, so the offer stays hidden even if another video
        // becomes ready. The row reads the pool again; nothing here multiplies it.
        doubled_ = true;
        double_->alpha = 0;
        if (coinRow_) changeText(*coinRow_, rowText(game_.g.tentativePool));
    }

private:
    std::shared_ptr<Image> image(const std::string& file, float w, float h) {
        return make<Image>(std::string(kIcons) + file, w, h);
    }
    std::shared_ptr<Text> text(const std::string& s, const char* font, float size, Color color, float x, float y,
                               TextAlign align = TextAlign::Center) {
        auto t = game_.eng.newText(s, font, size, 0, align);
        t->color = color;
        t->x = x, t->y = y;
        // With the anchor at the left edge, x is where the text starts, so amounts of different
        // widths line up.
        if (align == TextAlign::Left) t->anchorX = 0;
        return t;
    }
    std::shared_ptr<Text> levelLine() {
        // g.level already stands at the next level here, so the one just cleared is one less.
        return text("YOU CLEARED LEVEL " + std::to_string(game_.g.level - 1) + "!", "Rubik-Regular.ttf", 10, kBlack, 0,
                    -128);
    }

    std::shared_ptr<Group> panel(const std::string& name, float y) {
        auto p = make<Group>();
        p->name = name;
        p->x = kPanelW / 2, p->y = y;
        p->insert(image("endDialogBox.png", kPanelW, kPanelH));
        p->insert(levelLine());
        layout_->insert(p);
        return p;
    }

    std::shared_ptr<Group> buildRewards(float y) {
        auto p = panel("prizeRewards", y);
        p->insert(text("YOU GOT:", "Rubik-Black.ttf", 20, kBlack, 0, -100));
        float rowY = -55;
        int n = 0;
        // Merged only for display: two "freeze" entries become one row with the amount 2. Rows
        // start at -55 and step by 40, so coins and three different power-ups end at 65, inside
        // the panel's lower half of 170.
        for (const PrizeEntry& e : mergePrizes(list_)) {
            ++n;
            auto icon = image(iconFor(e.type), kIconSize, kIconSize);
            icon->name = "prizeIcon" + std::to_string(n);
            icon->x = -40, icon->y = rowY;
            p->insert(icon);
            auto row = text(rowText(e.amount), "Rubik-Black.ttf", 20, kBlack, -12, rowY, TextAlign::Left);
            row->name = "prizeRow" + std::to_string(n);
            p->insert(row);
            // Kept so that pasaFunc can rewrite the amount after a video.
            if (e.type == kCoins) coinRow_ = row;
            rowY += kRowGap;
        }
        return p;
    }

    std::shared_ptr<Group> buildStats(float y) {
        auto p = panel("prizeStats", y);
        const BattleValues& won = wonBattle(game_);
        const BestWord& best = won.highestWordScored;
        std::vector<double> damage = won.averageDamageTable;
        std::vector<double> lengths(won.averageWordLength.begin(), won.averageWordLength.end());
        // Each rating is taken from the rounded mean, so it agrees with the number shown: a mean
        // length of 4.95 shows as 5 and earns "Amazing!", whose bound is 5.
        const double meanDamage = roundedMean(damage), meanLength = roundedMean(lengths);
        struct Line {
            const char* label;
            std::string value, rating, name;
        };
        const Line lines[] = {
            {"HIGHEST SCORING WORD", upper(best.word) + " (" + numberText(best.points) + " pts)",
             ratingFor(Rated::BestWord, best.points), "prizeBestWord"},
            {"AVERAGE DAMAGE", numberText(meanDamage), ratingFor(Rated::AverageDamage, meanDamage), "prizeDamage"},
            {"AVERAGE WORD LENGTH", numberText(meanLength), ratingFor(Rated::AverageLength, meanLength), "prizeLength"},
        };
        // Each block takes 60: label at top, value 22 below, rating 44 below. The third starts at
        // 16 and its rating is at 60, which leaves the space from 80 down to buildCoach.
        float top = -104;
        for (const Line& l : lines) {
            p->insert(text(l.label, "Rubik-Black.ttf", 10, kBlack, 0, top));
            auto value = text(l.value, "Rubik-Black.ttf", 20, kBlack, 0, top + 22);
            value->name = l.name;
            p->insert(value);
            auto rating = text(l.rating, "Rubik-Black.ttf", 10, kRed, 0, top + 44);
            rating->name = l.name + "Rating";
            p->insert(rating);
            top += 60;
        }
        buildCoach(*p);
        return p;
    }

    // Under the ratings: the run in numbers and the better words its racks
    // allowed, each with what it means.
    void buildCoach(Group& p) {
        const std::vector<PlayedRack>& racks = game_.playedRacks;
        std::string longest;
        int criticals = 0;
        for (const PlayedRack& r : racks) {
            // Only a longer word replaces the current one, so the earliest of equally long words
            // is shown.
            if (r.word.size() > longest.size()) longest = r.word;
            if (r.attack && static_cast<int>(r.word.size()) >= kCriticalLength) ++criticals;
        }
        std::string run = "WORDS " + std::to_string(racks.size());
        if (!longest.empty()) run += "   LONGEST " + upper(longest);
        run += "   CRITICALS " + std::to_string(criticals);
        auto line = text(run, "Rubik-Black.ttf", 9, kBlack, 0, 80);
        line->name = "prizeRun";
        p.insert(line);

        // The run line above stands even for a level without words; the search needs both racks
        // and a loaded dictionary.
        if (racks.empty() || game_.dictionary().size() == 0) return;
        const WordFinder finder(game_.dictionary());
        float y = 100;
        int n = 0;
        for (const MissedWord& m : missedWords(racks, finder, kMissedShown)) {
            ++n;
            auto offer = text("You could have played " + upper(m.word) + " for " + std::to_string(m.score),
                              "Rubik-Black.ttf", 10, kRed, 0, y);
            offer->name = "prizeMissed" + std::to_string(n);
            p.insert(offer);
            auto meaning = game_.eng.newText(firstMeaning(game_.meanings(), m.word), "Rubik-Regular.ttf", 8,
                                             kPanelW - 40, TextAlign::Center);
            meaning->color = kBlack;
            meaning->x = 0, meaning->y = y + 17;
            meaning->name = "prizeMissedMeaning" + std::to_string(n);
            p.insert(meaning);
            // An offer and its meaning take 34. Two pairs start at 100 and 134, and the second
            // meaning is centred at 151, close to the panel's edge at 170, so raising kMissedShown
            // needs a new layout.
            y += 34;
        }
    }

    // An image that acts on a release over it, and shrinks a little while pressed.
    std::shared_ptr<Image> tapImage(const std::string& name, const std::string& file, float w, float h,
                                    std::function<void()> onRelease, float pressScale = 0.95f) {
        auto img = image(file, w, h);
        img->name = name;
        // A plain pointer, because the image owns this handler; a shared one would make the image
        // keep itself alive.
        Image* self = img.get();
        // Held by pointer so that copies of the handler share one flag.
        auto pressed = std::make_shared<bool>(false);
        img->addTouch([this, self, pressed, pressScale, onRelease = std::move(onRelease)](TouchEvent& e) {
            if (e.phase == TouchPhase::Began) {
                *pressed = true;
                self->xScale = self->yScale = pressScale;
                // Focus brings the later phases here even when the finger slides off, so the size
                // is restored and the press ends properly.
                game_.eng.stage->setFocus(self, e.id);
                return true;
            }
            // Restored before the bounds are tested, so the release is judged against the
            // full-size image.
            self->xScale = self->yScale = 1;
            if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
                const bool act = *pressed && e.phase == TouchPhase::Ended && self->contentBounds().contains({e.x, e.y});
                *pressed = false;
                game_.eng.stage->setFocus(nullptr, e.id);
                // Last, because onRelease may start closing the overlay; the flag and the focus
                // are already cleared.
                if (act) onRelease();
            }
            return true;
        });
        return img;
    }

    void buildButtons(float y) {
        switch_ = tapImage("prizeSwitch", "btnEndStats.png", kButtonW, kButtonH, [this] { switchPanels(); });
        // The pair sits 8 to each side of the centre line: centres at 89.5 and 230.5, 16 between
        // the edges.
        switch_->x = kPanelW / 2 - 8 - kButtonW / 2, switch_->y = y;
        layout_->insert(switch_);
        next_ = tapImage("prizeNext", "btnEndNext.png", kButtonW, kButtonH, [this] { onNext(); });
        next_->x = kPanelW / 2 + 8 + kButtonW / 2, next_->y = y;
        layout_->insert(next_);
    }

    void buildDouble(float y) {
        double_ = make<Group>();
        double_->name = "prizeDouble";
        double_->x = kPanelW / 2, double_->y = y;
        double_->insert(image("endDialogBoxBlank.png", kPanelW, kDoubleH));
        double_->insert(text("Watch a video to Double Coins", "Rubik-Black.ttf", 15, kBlack, 0, -20));
        auto button = tapImage(
            "prizeDoubleButton", "btnDoubleEarnings2.png", 120, 40,
            [this] {
                // The offer can go between press and release, as followVideo updates it every
                // frame; a release on the hidden button then starts no video.
                if (double_->alpha > 0) showRewardedVideo(game_, VideoRoute::Bonus);
            },
            0.9f);
        button->y = 18;
        double_->insert(button);
        layout_->insert(double_);
        // Sets the right alpha at once instead of showing the offer until the first frame
        // callback.
        followVideo();
    }

    // The offer stands while a video is ready and the coins are not doubled yet.
    void followVideo() { double_->alpha = !doubled_ && game_.g.vidLetterOk ? 1.0f : 0.0f; }

    void switchPanels() {
        // The panel brought forward covers the other, so neither is hidden or rebuilt. The
        // button's picture names the panel it would lead to, not the one in front.
        showingStats_ = !showingStats_;
        (showingStats_ ? stats_ : rewards_)->toFront();
        switch_->path = std::string(kIcons) + (showingStats_ ? "btnEndRewards.png" : "btnEndStats.png");
    }

    // The boxes and the lesson are held weakly, so closing one makes its pointer expire and frees
    // Next without any callback here.
    bool busy() const { return leaving_ || !question_.expired() || !tutorial_.expired(); }

    void onNext() {
        if (busy()) return;
        // Tests whether a boss level was given at all, not its value.
        if (!isBoss_) {
            leaveForward();
            return;
        }
        // The next territory starts right after the boss: isBoss 5 makes level 6 the one to open.
        const int first = *isBoss_ + 1;
        if (!game_.loadedSettings.tutorialSeen(kTerritoryStep)) {
            // The first offer is a lesson: the territory comes free.
            std::weak_ptr<const int> alive = life_;
            Game* game = &game_;
            tutorial_ = tutorialFunction(game_, kTerritoryStep, [this, alive, game, first] {
                if (alive.expired()) return;
                game->loadedSettings.markTutorialSeen(kTerritoryStep);
                // The free territory is recorded and written before leaveForward starts the exit.
                // The last step uses the captured game pointer and not a member, so it does not
                // rely on the overlay still being there.
                game->loadedSettings.setLevelActive(first, true);
                game->writeSettings();
                leaveForward();
                if (game->saveSettings) game->saveSettings();
            });
            if (!tutorial_.lock()) tutorial_ = view;  // skipped: done on the next frame, Next waits for it
            return;
        }
        askForTerritory(first);
    }

    void askForTerritory(int first) {
        // The price is read once and passed to the Yes answer, so the amount charged is the amount
        // shown.
        const double price = game_.loadedSettings.levelEntry(first).price;
        // Yes stays up over a short balance; each answer closes it itself.
        question_ = showNoticeBox(
            game_, {.messageType = "yesno",
                    .text = "To Next Territory costs " + numberText(price) + ". Proceed? ",
                    .then = {[this, first, price] { buyTerritory(first, price); }, [this] { declineTerritory(); }},
                    .closes = false});
    }

    void buyTerritory(int first, double price) {
        Globals& g = game_.g;
        // The level's own coins are not counted yet: they come on the way out.
        if (g.currency < price) {
            notice_ = showNotice(game_, "Insufficient Coins", "center");
            return;
        }
        // Payment and the opened level go out in one write. With 600 coins, a price of 500 and a
        // pool of 40 the currency is 100 here and 140 once leaveForward has credited the pool.
        g.currency -= price;
        game_.loadedSettings.set(key::currency, g.currency);
        if (auto b = question_.lock()) b->removeSelf();
        game_.loadedSettings.setLevelActive(first, true);
        game_.writeSettings();
        leaveForward();
    }

    void declineTerritory() {
        creditCoins(game_);
        if (auto b = question_.lock()) b->removeSelf();
        leaving_ = true;
        SceneManager& scenes = *game_.eng.scenes;
        // Removed first so that the level screen is built anew for the current level. This way out
        // does not call endLevel.
        scenes.removeScene("levelSelect");
        scenes.gotoScene("levelSelect",
                         {.effect = Effect::CrossFade, .time = 800, .params = {{"level", game_.g.level}}});
    }

    void leaveForward() {
        // Set first, so that a second tap on Next during the fade finds busy() true and cannot end
        // the level twice.
        leaving_ = true;
        creditCoins(game_);
        game_.eng.scenes->hideOverlay(Effect::Fade, 100);
        // The battle closes its loot box and leaves the level.
        if (BattleInProgress* battle = game_.battleInProgress())
            battle->endLevel();
        else
            game_.eng.log->warn("prize: no battle to leave");
    }

    // Enter or Escape: Next, the overlay's only way on. Left/Right: the other
    // panel. Space: the double-coins video, while it is offered.
    bool onKey(const std::string& k) {
        // While a question or the lesson is open the key is swallowed without effect; once the
        // overlay is leaving, keys are let through again.
        if (busy()) return !leaving_;
        // Keys act by a tap on the same buttons, so they get the same press handling and checks as
        // a finger.
        if (k == "Enter" || k == "Escape")
            game_.eng.postTap(*next_);
        else if (k == "Left" || k == "Right")
            game_.eng.postTap(*switch_);
        else if (k == "Space" && double_->alpha > 0)
            game_.eng.postTap(*double_->find("prizeDoubleButton"));
        // A modal overlay: no key reaches the battle under it.
        return true;
    }

    Game& game_;
    int num_ = 0;
    // The boss's level; empty when the level had no boss.
    std::optional<int> isBoss_;
    std::vector<PrizeEntry> list_;
    std::shared_ptr<Group> layout_, rewards_, stats_, double_;
    std::shared_ptr<Image> switch_, next_;
    std::shared_ptr<Text> coinRow_;
    std::weak_ptr<Node> tutorial_;
    std::weak_ptr<Group> question_, notice_;
    bool showingStats_ = false, doubled_ = false, leaving_ = false;
    ListenerId frame_ = 0, keys_ = 0, exit_ = 0;
    // Carries no data. Weak copies of it tell a late callback whether the overlay still exists.
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

void PasaSlot::operator()() const { owner->pasaFunc(); }

}  // namespace

const std::vector<std::string>& prizes() {
    // A name added here must also be known to powerUpForPrize; otherwise its row would show the
    // coin icon and putToInventory would add nothing.
    static const std::vector<std::string> kPrizes = {"freeze", "shield", "heal", "multiply", "cure"};
    return kPrizes;
}

std::vector<PrizeEntry> buildPrizeList(double coins, int num, Random& rng) {
    // The coin entry is always there, even for 0 coins. Each draw is independent, so a kind can
    // come up more than once; with num at 0 or below the coins stand alone.
    std::vector<PrizeEntry> list = {{kCoins, coins}};
    const auto& kinds = prizes();
    for (int i = 0; i < num; ++i)
        list.push_back({kinds[static_cast<size_t>(rng.range(0, static_cast<int>(kinds.size()) - 1))], 1});
    return list;
}

// Coins 30, freeze, heal, freeze become coins 30, freeze 2, heal 1.
std::vector<PrizeEntry> mergePrizes(const std::vector<PrizeEntry>& list) {
    std::vector<PrizeEntry> rows;
    for (const PrizeEntry& e : list) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const PrizeEntry& r) { return r.type == e.type; });
        if (it == rows.end())
            rows.push_back(e);
        else
            it->amount += e.amount;
    }
    return rows;
}

void putToInventory(Game& game, const std::vector<PrizeEntry>& list) {
    // Entries without a power-up kind, the coins among them, are passed over, so the same list can
    // serve both the stock and the display.
    for (const PrizeEntry& e : list)
        if (const PowerUpKind* kind = powerUpForPrize(e.type)) game.g.*(kind->count) += static_cast<int>(e.amount);
    saveStock(game);
}

// Sets the record without writing it out; for the overlay, the writeSettings in creditCoins
// follows on the way out.
void saveScore(Game& game) {
    if (game.g.loggedIntoGC) {
        const std::string& board =
            game.g.platform == "apple" ? game.config.leaderboardIdApple : game.config.leaderboardIdOther;
        game.eng.leaderboard->submitScore(board, game.g.highscore);
    }
    game.loadedSettings.set(key::highscore, game.g.highscore);
}

std::string ratingFor(Rated what, double value) {
    // A best word of 12 points fails 25 and 18 and meets 12, so it is "Great!"; 7 meets none and
    // falls through to the lowest rating.
    for (const RatingBand& band : kRatingBands) {
        const double bound = what == Rated::BestWord        ? band.bestWord
                             : what == Rated::AverageDamage ? band.averageDamage
                                                            : band.averageLength;
        if (value >= bound) return band.word;
    }
    return kLowestRating;
}

double roundedMean(const std::vector<double>& values) {
    // Without this an empty list would divide zero by zero and show as not a number.
    if (values.empty()) return 0;
    double sum = 0;
    for (double v : values) sum += v;
    // The nudge keeps a mean such as 11.45, stored a hair below, rounding up.
    return std::floor(sum / static_cast<double>(values.size()) * 10 + 0.5 + 1e-9) / 10;
}

std::unique_ptr<Scene> newPrizeOverlay(Game& game) { return std::make_unique<PrizeOverlay>(game); }

}  // namespace vz

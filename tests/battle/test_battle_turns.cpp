// The turn loop on the battle screen, with the real board, fighters and
// backdrop: the windup and attack phases and the blow they cost, the defend
// pose, the shield, the enemy's shots and their impact, the agro meter, the
// charge poses, the hero's attacks by word length, the joint moves, the
// explosions and the live damage preview.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle_fixture.h"
#include "board/scoring.h"
#include "effects/effect_actor.h"
#include "kit/image_button.h"

namespace vz::test {
namespace {

// The tests drive the turn loop as a player would, through submit, type and key, or call turns()
// directly, then compare the battle's values, the nodes shown and a log of calls with their times.
// The enemy's turn runs from the windup to a defence word, the attack phase and the impact. Health
// falls at the attack phase, while the hit, the figure and the hero's death wait for the shot to
// land. Timed checks therefore look shortly before and after a moment worked out from a logged
// time. inTurn comes first in nearly all of them, as it clears the opening banner and the log.
class TurnLoopTest : public BattleTest {
protected:
    // A battle resumed against `kind`, its opening banner gone and the hero
    // standing, in the turn asked for.
    void inTurn(const std::string& kind, const std::string& mode) {
        resume(kind, mode);
        h.runFor(1800);
        clearCalls();
    }
    void inEnemyTurn(const std::string& kind) { inTurn(kind, kEnemyTurn); }
    void inPlayerTurn(const std::string& kind) { inTurn(kind, kUserTurn); }
    // Gathers all texts of one name from the whole stage, since a floating figure is made of two
    // texts that share a name and a search for a single node would miss one.
    std::vector<const Text*> stageTexts(const std::string& name) {
        std::vector<const Text*> out;
        std::function<void(const Node&)> walk = [&](const Node& node) {
            if (auto* t = dynamic_cast<const Text*>(&node); t && t->name == name) out.push_back(t);
            // The kind is checked first because the static cast below is valid for groups alone.
            if (node.kind() == Node::Kind::Group)
                for (const auto& c : static_cast<const Group&>(node).children()) walk(*c);
        };
        walk(*h.engine->stage);
        return out;
    }
    // Counts texts, not figures: one figure on the screen gives 2, its black text and its white
    // one.
    int floating(const std::string& text) {
        int n = 0;
        for (const Text* t : stageTexts("floatingText")) n += t->text() == text;
        return n;
    }
};

TEST_F(TurnLoopTest, ADefenceWordOfSixStopsTheBlowAndShowsTheDefendPoseWithTheBlackShield) {
    inEnemyTurn("enemyBreadbox");
    // Half of 6 is a defence of 3, which takes the whole of the enemy's blow of 3 and leaves 0.
    submit(wordOfScore(6));
    ASSERT_TRUE(timeOf("enemyPhase attack banner")) << "the defence word releases the attack";
    // Later waits are measured from this logged time and not from here, as submitting the word may
    // itself have run the engine for a while.
    const double phase = *timeOf("enemyPhase attack banner");
    EXPECT_EQ(b().defence, 0) << "spent";
    EXPECT_FALSE(b().defended);
    EXPECT_EQ(g().curPlayerHealth, 20);
    EXPECT_EQ(b().enemyDamage, 0);
    // The blow is still dealt, with a damage of 0, so a full defence takes the same path as a
    // weaker one.
    EXPECT_EQ(count("decreasePlayerHealth 0"), 1);
    EXPECT_EQ(b().mode, kUserTurn);
    EXPECT_EQ(game().loadedSettings.battleMode(), kUserTurn);
    EXPECT_EQ(count("enemy.attack"), 1);
    EXPECT_FALSE(shown("wordGameDef")) << "the attack look";
    EXPECT_FALSE(hero()->group->visible);
    EXPECT_TRUE(shown("heroDefend"));
    EXPECT_TRUE(shown("blackShield"));

    // The breadbox's shot lands with no damage to show.
    ASSERT_TRUE(runUntil("updatePlayerHealth hurt 0", 1000));
    EXPECT_EQ(count("enemyShoot"), 1);
    EXPECT_EQ(count("hero.hit"), 1);
    EXPECT_EQ(floating("0"), 0);

    // The pose lasts the attack's time left (1 s) x the kind's 100, and 500 ms more.
    h.runFor(phase + 590 - h.engine->now());
    EXPECT_FALSE(hero()->group->visible);
    h.runFor(20);
    EXPECT_TRUE(hero()->group->visible);
    EXPECT_FALSE(shown("heroDefend"));
    EXPECT_FALSE(shown("blackShield"));
}

TEST_F(TurnLoopTest, ADefenceWordOfTwoGivesADefenceOfOneABlowOfTwoAndTheDefendPoseWithoutTheShield) {
    inEnemyTurn("enemyPlug");
    // Half of 2 is a defence of 1, which leaves 2 of the blow of 3, so the health goes from 20 to
    // 18. The black shield belongs to a blow stopped whole.
    submit(wordOfScore(2));
    ASSERT_TRUE(timeOf("enemyPhase attack banner"));
    const double phase = *timeOf("enemyPhase attack banner");
    EXPECT_EQ(g().curPlayerHealth, 18);
    EXPECT_EQ(b().enemyDamage, 2);
    EXPECT_EQ(h.savedFile()["curPlayerHealth"], 18) << "saved with the blow";
    EXPECT_TRUE(shown("heroDefend"));
    EXPECT_FALSE(shown("blackShield"));
    // The banner comes a second later.
    h.runFor(phase + 990 - h.engine->now());
    EXPECT_TRUE(banners().empty());
    h.runFor(30);
    EXPECT_EQ(banners(), std::vector<std::string>{"showPhase attack"});
    // The impact shows the blow.
    ASSERT_TRUE(runUntil("updatePlayerHealth hurt 2", 1000));
    EXPECT_EQ(floating("2"), 2) << "a black figure under a white one";
}

TEST_F(TurnLoopTest, AnInvalidWordLetsTheEnemyStrikeAtOnceForThreeAndTheTurnStaysThePlayers) {
    inPlayerTurn("enemyCandle");
    // No valid word means no defence, so the full 3 is taken: 20 becomes 17. The enemy strikes
    // from the player's turn, without a windup.
    submit(nonWord());
    EXPECT_EQ(count("enemyPhase attack"), 1) << "no banner";
    EXPECT_EQ(g().curPlayerHealth, 17);
    EXPECT_EQ(b().mode, kUserTurn);
    EXPECT_TRUE(shown("errorBar"));
    EXPECT_FALSE(shown("heroDefend")) << "nothing was defended";
    EXPECT_EQ(placed(), "") << "the letters are lost";
    for (int code : rack()) EXPECT_NE(code, kEmptySlot) << "and the rack refilled";
    h.runFor(2000);
    EXPECT_TRUE(banners().empty()) << "no banner";
    // The turn did not change hands at the strike, and it must not do so either once the flame has
    // landed.
    EXPECT_EQ(b().mode, kUserTurn);
    EXPECT_EQ(count("updatePlayerHealth hurt 3"), 1) << "the candle's flame landed";
}

TEST_F(TurnLoopTest, TheShieldTakesTheNextAttackShowsBlockedAndIsUsedUp) {
    inEnemyTurn("enemyTurtle");
    // The power-up bar's save writes the stock.
    g().shieldCount = 2;
    // The flag says that a shield is up, and the count is the stock it came from. The attack has
    // to clear the one and take one from the other.
    b().shield = true;
    submit(wordOfScore(2));
    EXPECT_EQ(g().curPlayerHealth, 20);
    // -1 is no damage but the mark for a blocked blow. It is handed on to the impact, where the
    // board turns it into a word in place of a figure.
    EXPECT_EQ(b().enemyDamage, -1);
    EXPECT_FALSE(b().shield);
    EXPECT_EQ(g().shieldCount, 1);
    EXPECT_EQ(h.savedFile()["shieldCount"], 1) << "the stock is written at once";
    // The defence word would have left a blow of 2; with the shield up, that blow must not be
    // dealt at all.
    EXPECT_EQ(count("decreasePlayerHealth 2"), 0);
    // The turtle's wave lands and shows "Blocked" (the board's reading of -1).
    ASSERT_TRUE(runUntil("updatePlayerHealth hurt -1", 2000));
    EXPECT_EQ(floating("Blocked"), 2);
    // Over the hero, whom the board knows only through the turn loop's heroView.
    bool overHero = false;
    // Compares with the hero's own position, so a text placed at some default spot would fail.
    for (const auto& t : stageTexts("floatingText")) overHero |= t->x == hero()->group->x;
    EXPECT_TRUE(overHero) << "the hero stands at " << hero()->group->x;

    // The next blow costs the full three again (once the banner has gone).
    ASSERT_TRUE(runUntil("showPhase attack", 1000));
    submit(nonWord());
    EXPECT_EQ(g().curPlayerHealth, 17);
    EXPECT_EQ(g().shieldCount, 1);
}

TEST_F(TurnLoopTest, AnAgroOverflowCostsThreeToFiveUnlessTheShieldTakesIt) {
    inEnemyTurn("enemyTurtle");
    auto* agro = node<Image>("enemyProgress");
    ASSERT_NE(agro, nullptr);
    b().curMeter = 30;
    // The argument is the share of the meter that is filled: 1 is full and sets off the blow,
    // while the 0.4 at the end does no more than set the bar.
    turns().addAgro(1);
    // The damage is drawn by chance, so the test accepts any whole number from 3 to 5 and uses the
    // amount really lost in the checks that follow.
    double lost = 20 - g().curPlayerHealth;
    EXPECT_GE(lost, 3);
    EXPECT_LE(lost, 5);
    EXPECT_EQ(lost, std::floor(lost));
    EXPECT_EQ(b().curMeter, 0);
    EXPECT_EQ(b().meterRatio, 0);
    EXPECT_FLOAT_EQ(agro->xScale, 0.01f);
    EXPECT_EQ(h.savedFile()["curMeter"], 0);
    EXPECT_EQ(h.savedFile()["curPlayerHealth"], g().curPlayerHealth);
    EXPECT_EQ(count("updatePlayerHealth hurt " + numberText(lost)), 1) << "shown at once";

    // The health is noted again because the first overflow took an unknown amount; the shielded
    // one must leave it as it is.
    double before = g().curPlayerHealth;
    g().shieldCount = 1;
    b().shield = true;
    b().curMeter = 30;
    turns().addAgro(2);
    EXPECT_EQ(g().curPlayerHealth, before);
    EXPECT_FALSE(b().shield);
    EXPECT_EQ(g().shieldCount, 0);
    EXPECT_EQ(h.savedFile()["shieldCount"], 0);
    EXPECT_EQ(b().curMeter, 0);
    EXPECT_EQ(count("updatePlayerHealth hurt -1"), 1);

    // Below full the bar only shows the fill.
    turns().addAgro(0.4);
    // The bar's width is the share itself, and after two overflows it starts again from empty.
    EXPECT_FLOAT_EQ(agro->xScale, 0.4f);
    EXPECT_EQ(g().curPlayerHealth, before);
}

TEST_F(TurnLoopTest, ABlowThatBeatsTheHeroKillsItAtTheImpactNotAtThePhaseChange) {
    inEnemyTurn("enemyPlug");
    g().curPlayerHealth = 2;
    submit(wordOfScore(2));  // a blow of 2
    ASSERT_TRUE(timeOf("enemyPhase attack banner"));
    // The damage is counted at the phase change, so the health is already 0 while the hero still
    // stands.
    EXPECT_EQ(g().curPlayerHealth, 0);
    EXPECT_EQ(count("hero.death"), 0) << "the attack plays out first";
    // The plug's shot: it flies the attack's time left x 540.
    ASSERT_TRUE(runUntil("enemyShoot", 1000));
    // Time left in seconds times 540 gives the flight: with half a second left it would be 270 ms.
    // The checks come 20 ms before the impact and 20 ms after.
    const double impact = shotAt + shotTimeLeft * 540;
    h.runFor(impact - 20 - h.engine->now());
    EXPECT_EQ(count("hero.death"), 0);
    h.runFor(40);
    EXPECT_EQ(count("hero.death"), 1);
    // A blow that beats the hero brings the death in place of the hit pose, not after it.
    EXPECT_EQ(count("hero.hit"), 0);
    EXPECT_EQ(count("updatePlayerHealth hurt 2"), 1);
    h.runFor(1500);
    EXPECT_TRUE(banners().empty()) << "no banner over a beaten hero";
}

// Keys for a hero that is falling have nothing left to do: those waiting
// (here under a banner still up) go when it falls, and later ones are
// turned down, each time with the row's shake.
TEST_F(TurnLoopTest, KeysTypedAsTheHeroFallsGoWithAShake) {
    inEnemyTurn("enemyPlug");
    g().curPlayerHealth = 2;
    submit(wordOfScore(2));  // a blow of 2
    // Takes a letter the rack really holds, so that the key would have been playable and is lost
    // to the hero's fall alone.
    std::string letter;
    for (int c : rack())
        if (isLetterCode(c)) letter = giveLetter(c);
    ASSERT_FALSE(letter.empty());
    // A banner put up by hand covers the board, so the two keys are held back and not played at
    // once.
    frame().showPhase("attack");
    h.engine->step(Engine::kStepMs);
    ASSERT_EQ(board().boardCover(), "banner");
    for (const std::string& k : {letter, std::string("Enter")}) {
        h.engine->postKey(k);
        h.engine->step(Engine::kStepMs);
    }
    // The letter and Enter are both waiting; without this check, the empty queue after the fall
    // would prove nothing.
    EXPECT_EQ(board().heldKeys(), 2);
    ASSERT_TRUE(runUntil("hero.death", 3000));
    h.engine->step(Engine::kStepMs);
    EXPECT_EQ(board().heldKeys(), 0);
    Node* row = h.find("inputRowLayer");
    ASSERT_NE(row, nullptr);
    // The row is off its place just while it shakes, so it has to be looked at one step after the
    // keys are dropped.
    EXPECT_NE(row->x, 0) << "dropped, and shown to be";
    // Lets the first shake die down, so that the next shift of the row can come from the refused
    // key and nothing else.
    h.runFor(300);
    h.engine->postKey(letter);
    h.engine->step(Engine::kStepMs);
    EXPECT_NE(row->x, 0) << "refused";
    h.runFor(300);
    EXPECT_EQ(placed(), "");
    // Had the held letter and Enter been played after the fall, they would have left a letter in
    // the row or an attack in the log.
    EXPECT_EQ(count("heroAttack 1"), 0);
}

TEST_F(TurnLoopTest, AShotFliesFromTheEnemysMuzzleToTheHerosAimPointAndGoesOnArrival) {
    struct Case {
        const char* kind;
        float fromX, fromY;  // the kind's projectile offsets
        // Milliseconds of flight for each second the attack still has to run when the shot is
        // fired, not the flight itself.
        double duration;     // its projectileDuration
        bool lobbed;
    } cases[] = {{"enemyPlug", -30, -40, 540, true},
                 {"enemyBreadbox", -30, -50, 100, false},
                 {"enemyLoader", -30, -20, 1000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        inEnemyTurn(c.kind);
        // The count before the attack makes sure that the last event read below is a new one.
        const size_t eventsBefore = h.events().size();
        h.clearSounds();
        turns().enemyPhase("attack", false);
        ASSERT_TRUE(runUntil("enemyShoot", 1000)) << "the kind's own event fires it";
        auto shot = b().enemyProjectile;
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->group->parent()->name, "battleEffects");
        // The start is the enemy's position plus the kind's offsets, both negative here: to the
        // left of the enemy, towards the hero, and above it.
        EXPECT_FLOAT_EQ(shotFrom.x, enemy()->group->x + c.fromX);
        EXPECT_FLOAT_EQ(shotFrom.y, enemy()->group->y + c.fromY);
        EXPECT_EQ(shot->state().animationName() == "lob", c.lobbed);
        EXPECT_EQ(h.countSound("sfx_enemyattack_proj"), 1);
        ASSERT_GT(h.events().size(), eventsBefore);
        EXPECT_EQ(h.events().back(), "enemy_shoot");

        // The loader's 1000 makes the flight as long as the time left, and the breadbox's 100
        // makes it a tenth of that; each is checked 20 ms on either side.
        const double landing = shotAt + shotTimeLeft * c.duration;
        h.runFor(landing - 20 - h.engine->now());
        EXPECT_FALSE(shot->group->removed());
        EXPECT_EQ(count("hero.hit"), 0);
        h.runFor(40);
        EXPECT_TRUE(shot->group->removed());
        // The aim point is the hero's place plus the hero's own offsets, so each kind of shot ends
        // at the same spot.
        EXPECT_FLOAT_EQ(shot->group->x, hero()->group->x + hero()->offsetX);
        EXPECT_FLOAT_EQ(shot->group->y, hero()->group->y + hero()->offsetY);
        // The battle lets go of the shot once it has landed; the test's own pointer is what still
        // allows its last position to be read.
        EXPECT_EQ(b().enemyProjectile, nullptr);
        EXPECT_EQ(count("hero.hit"), 1);
        EXPECT_EQ(count("shakeScreen"), 1);
        EXPECT_EQ(count("updatePlayerHealth hurt 3"), 1);
        EXPECT_EQ(h.countSound("sfx_vzm_knockback"), 0) << "only a boss knocks back";
    }
}

TEST_F(TurnLoopTest, TheTorrentLandsAtOneTenthOfItsFlightAndAimsLow) {
    inEnemyTurn("enemyBoss4");
    ASSERT_EQ(b().curEnemyTag, kBossTag);
    h.clearSounds();
    turns().enemyPhase("attack", false);
    // Its first attack places the torrent at the hero, a full second per second left.
    ASSERT_TRUE(runUntil("enemyShoot", 1000));
    auto shot = b().enemyProjectile;
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->kind(), "projectileTorrent");
    // Unlike the other shots, it starts at the hero's place and not at the enemy's muzzle.
    EXPECT_FLOAT_EQ(shotFrom.x, hero()->group->x);
    // The hit and the end of the flight are two moments: with a second left, the hit comes after
    // 100 ms and the torrent goes after 1000.
    const double landing = shotAt + shotTimeLeft * 100, flight = shotAt + shotTimeLeft * 1000;
    h.runFor(landing - 20 - h.engine->now());
    EXPECT_EQ(count("hero.hit"), 0);
    h.runFor(40);
    EXPECT_EQ(count("hero.hit"), 1);
    EXPECT_EQ(h.countSound("sfx_vzm_knockback"), 1);
    EXPECT_FALSE(shot->group->removed()) << "the torrent stays for its whole flight";
    h.runFor(flight + 20 - h.engine->now());
    EXPECT_TRUE(shot->group->removed());
    // 20 below the hero's position, without the aim offsets that the other shots use.
    EXPECT_FLOAT_EQ(shot->group->y, hero()->group->y + 20);
}

TEST_F(TurnLoopTest, TheWindupShowsTheDefenceLookChargesAndBannersASecondLater) {
    inPlayerTurn("enemyWheel");
    // The flag asks for the banner, which follows a second later, while the turn, the look and the
    // charge change at once.
    turns().enemyPhase("windup", true);
    EXPECT_EQ(b().mode, kEnemyTurn);
    EXPECT_EQ(game().loadedSettings.battleMode(), kEnemyTurn);
    EXPECT_TRUE(shown("wordGameDef"));
    EXPECT_FALSE(shown("wordGameAtk"));
    EXPECT_EQ(enemy()->state().animationName(), "windup");
    h.runFor(990);
    EXPECT_EQ(count("enemy.windup"), 1);
    EXPECT_TRUE(banners().empty());
    h.runFor(30);
    EXPECT_EQ(banners(), std::vector<std::string>{"showPhase windup"});
    EXPECT_TRUE(shown("phaseDefendWord"));

    // Without the banner flag none comes.
    turns().enemyPhase("attack", false);
    turns().enemyPhase("windup", false);
    h.runFor(2500);
    // Still the one banner from the first windup: 2.5 seconds would have been enough for either of
    // the two calls to show its own.
    EXPECT_EQ(banners().size(), 1u);
}

// The board starts the hero's attack; the windup that follows is the board's
// to run once: right after the overlay for a critical word, when the blow
// lands for a shorter one.
// A typist starts the defence word straight after the attack: keys at 50 ms
// from the attack through its banner into the windup all land, in order.
TEST_F(TurnLoopTest, AKeyBurstAcrossAnAttackItsBannerAndTheWindupLandsWhole) {
    inPlayerTurn("enemyPlug");  // the rack h a n d, e s t r
    // Health enough that the first word cannot beat the enemy, which would bring a new enemy in
    // place of a windup.
    g().enemyHealth = g().curEnemyHealth = 60;
    waitForBoard();
    std::vector<std::string> keys = {"h", "a", "n", "d", "Enter"};
    // Each round types four letters and takes them back, so it leaves the row as it was. The
    // rounds give 64 keys, 74 with both words, or some 3.7 seconds at 50 ms a key.
    for (int round = 0; round < 8; ++round)
        for (const char* k : {"r", "e", "s", "t", "Backspace", "Backspace", "Backspace", "Backspace"})
            keys.push_back(k);
    for (const char* k : {"r", "e", "s", "t", "Enter"}) keys.push_back(k);
    std::set<std::string> covers;
    int mostHeld = 0;
    for (const std::string& k : keys) {
        h.engine->postKey(k);
        // Three steps a key, looking at the cover and the held keys after each, so that a
        // short-lived state is not missed.
        for (int f = 0; f < 3; ++f) {
            h.engine->step(Engine::kStepMs);
            covers.insert(board().boardCover());
            mostHeld = std::max(mostHeld, board().heldKeys());
        }
    }
    ASSERT_TRUE(runUntil("enemyPhase attack banner", 3000)) << "the defence word was sent";
    // Shows that the burst really met the banner and that keys were held there; otherwise the
    // order found below would prove little.
    EXPECT_TRUE(covers.count("banner")) << "the burst ran under the windup's banner";
    EXPECT_GT(mostHeld, 0);
    EXPECT_EQ(board().heldKeys(), 0);
    EXPECT_EQ(linesOf("heroAttack"), std::vector<std::string>{"heroAttack 4"});
    EXPECT_EQ(linesOf("enemyPhase"),
              (std::vector<std::string>{"enemyPhase windup banner", "enemyPhase attack banner"}));
    // playerDamage holds the last word's score, for a defence as well. A lost, doubled or
    // misplaced key would have changed the word and with it the score.
    EXPECT_EQ(b().playerDamage, scoreOfWord("rest")) << "the defence word, whole";
    EXPECT_EQ(placed(), "");
}

// A second word typed while the first one's blow is on its way waits for it:
// sent at once it took the blow's place and the first word's damage was lost.
TEST_F(TurnLoopTest, ASecondWordWaitsForTheFirstWordsBlowToLand) {
    inPlayerTurn("enemyPlug");  // the rack h a n d, e s t r
    g().enemyHealth = g().curEnemyHealth = 60;
    waitForBoard();
    // All ten keys are posted before a single step, so the second word arrives while the first
    // one's blow is surely still to come.
    for (const char* k : {"h", "a", "n", "d", "Enter", "r", "e", "s", "t", "Enter"}) h.engine->postKey(k);
    h.engine->step(Engine::kStepMs);
    EXPECT_EQ(placed(), "rest");
    // The letters of the second word may go into the row under the attack cover, but its Enter has
    // to wait.
    EXPECT_EQ(board().boardCover(), "attack");
    ASSERT_TRUE(runUntil("enemyPhase attack banner", 5000)) << "the second word was sent as the defence";
    // The first word's damage is there in full and once; with a score of 8, for example, the enemy
    // would stand at 52.
    EXPECT_EQ(g().curEnemyHealth, 60 - scoreOfWord("hand"));
    EXPECT_EQ(linesOf("heroAttack"), std::vector<std::string>{"heroAttack 4"});
    EXPECT_EQ(b().playerDamage, scoreOfWord("rest"));
}

TEST_F(TurnLoopTest, EveryAttackWordWindsTheEnemyUpOnceWithOneBanner) {
    struct Case {
        size_t letters;
        const char* attack;
        bool critical;
    } cases[] = {{3, "hero.attackGun", false}, {5, "hero.attackBeam", true}, {7, "hero.attackCombo", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        inPlayerTurn("enemyPlug");
        g().enemyHealth = g().curEnemyHealth = 60;  // no word beats it
        const std::string word = wordOfLength(c.letters);
        // The score is taken before the word is sent, as it is needed to name the expected line in
        // the log.
        const int score = scoreOfWord(word);
        submit(word);
        // The overlay is counted straight after submitting, before the run below has time to end
        // it.
        EXPECT_EQ(countNodes("criticalOverlay"), c.critical ? 1 : 0);
        // Long enough for the attack, the blow, the windup and its banner, so a second windup
        // would show in the log too.
        h.runFor(4000);
        EXPECT_EQ(linesOf("heroAttack"), std::vector<std::string>{"heroAttack " + std::to_string(c.letters)});
        EXPECT_EQ(count(c.attack), 1);
        EXPECT_EQ(linesOf("enemyPhase"), std::vector<std::string>{"enemyPhase windup banner"});
        EXPECT_EQ(count("enemy.windup"), 1);
        EXPECT_EQ(banners(), std::vector<std::string>{"showPhase windup"});
        EXPECT_EQ(b().mode, kEnemyTurn);
        const std::string blow = "decreaseEnemyHealth " + std::to_string(score) + (c.critical ? " critical" : "");
        ASSERT_EQ(count(blow), 1) << "the blow lands once";
        EXPECT_EQ(g().curEnemyHealth, 60 - score);
        EXPECT_EQ(count("shakeScreen"), c.critical ? 1 : 0) << "a critical blow shakes the screen";
        // Both orders are read from logged times: a critical word's windup comes strictly earlier
        // than its blow, a shorter word's in the same moment.
        if (c.critical)
            EXPECT_LT(*timeOf("enemyPhase windup banner"), *timeOf(blow)) << "right after the overlay";
        else
            EXPECT_EQ(*timeOf("enemyPhase windup banner"), *timeOf(blow)) << "as the blow lands";
    }
}

// The windup after a critical word's overlay comes before its blow; when
// the blow beats the enemy, the turn it announced never comes.
TEST_F(TurnLoopTest, ACriticalWordThatBeatsTheEnemyBringsNoDefendBanner) {
    struct Case {
        const char* kind;
        int level, count;
    } cases[] = {{"enemyPlug", 3, 2}, {"enemyMiniBoss", 4, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        if (!started_) start();
        // midBattle returns an edit for a record; here it is applied to the loaded settings, so
        // that the second case can reuse the running game.
        midBattle(c.kind, kUserTurn, c.level, c.count)(game().loadedSettings.json());
        g().level = c.level, g().count = c.count;
        // With 1 health left, any word of five beats the enemy, whatever it scores.
        g().enemyHealth = 16, g().curEnemyHealth = 1;
        g().curPlayerHealth = 20;
        open();
        h.runFor(1800);
        clearCalls();
        submit(wordOfLength(5));
        h.runFor(4000);
        // The windup did run, ahead of the blow. What must be missing is its banner, which was due
        // a second later and has to be called off by the win.
        EXPECT_EQ(count("enemyPhase windup banner"), 1);
        ASSERT_EQ(linesOf("decreaseEnemyHealth").size(), 1u);
        EXPECT_NE(linesOf("decreaseEnemyHealth")[0].find("beaten"), std::string::npos);
        EXPECT_TRUE(banners().empty()) << "the enemy's turn never came";
        EXPECT_FALSE(shown("phaseDefendWord"));
    }
}

TEST_F(TurnLoopTest, TheHerosAttackFollowsTheWordsLength) {
    struct Case {
        int letters;
        const char* animation;
    } cases[] = {{2, "attackKick"}, {3, "attackGun"},  {4, "attackGun"},
                 {5, "attackBeam"}, {6, "attackBeam"}, {7, "attackCombo"}};
    inPlayerTurn("enemyUFO");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        turns().heroAttack(c.letters);
        EXPECT_EQ(hero()->state().animationName(), c.animation);
        // Lets each attack run out, so that the next animation seen was started by its own call.
        h.runFor(2500);
    }
    // One letter is no attack.
    turns().heroAttack(1);
    // The hero stays idle: the attacks begin at two letters.
    EXPECT_EQ(hero()->state().animationName(), "idle");
}

TEST_F(TurnLoopTest, ChargePosesAndTheSubmitButtonFollowTheLettersInTheRow) {
    struct Case {
        size_t num;
        const char* pose;
        // At 2 and 3 letters the board asks for its button, at 0 and 1 it puts it away, and from 4
        // on it asks for neither, so an empty list is expected there.
        std::vector<std::string> submit;  // what the board was asked of its button
    } cases[] = {
        {0, "idle", {"hideSubmit"}},
        {1, "idle", {"hideSubmit"}},
        {2, "charge1", {"showSubmit"}},
        {3, "charge1", {"showSubmit"}},
        {4, "charge2", {}},
        {5, "charge2", {}},
        {6, "charge3", {}},
        {7, "charge3", {}},
    };
    inPlayerTurn("enemyUFO");
    waitForBoard();
    const std::string word = wordOfLength(7);
    // Letters in one by one, then back out with Backspace.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 1; i <= 7; ++i) {
            // The first pass reads cases 1 to 7 and the second 6 down to 0, so the same table
            // serves both ways and the row ends empty.
            const Case& c = cases[pass == 0 ? i : 7 - i];
            SCOPED_TRACE(std::string(pass == 0 ? "in " : "out ") + std::to_string(c.num));
            // Cleared before each key, so that the log holds what this one letter caused.
            clearCalls();
            key(pass == 0 ? std::string(1, word[static_cast<size_t>(i - 1)]) : "Backspace");
            h.runFor(250);
            ASSERT_EQ(static_cast<size_t>(b().num), c.num);
            EXPECT_EQ(hero()->state().animationName(), c.pose);
            std::vector<std::string> asked = linesOf("showSubmit");
            for (auto& l : linesOf("hideSubmit")) asked.push_back(l);
            EXPECT_EQ(asked, c.submit);
            // The button can be pressed from two letters on, also at the lengths where the board
            // makes no request for it.
            EXPECT_EQ(node<ImageButton>("submit")->enabled, c.num >= 2);
        }
    }
    // normalize ends the hit state and restores the pose, unless the hero is beaten.
    type(word.substr(0, 4));
    // Four letters call for charge2. The pose is stopped and the hit flag set by hand, so that
    // normalize has both to put right.
    hero()->stop();
    b().playerHit = true;
    turns().normalize();
    EXPECT_FALSE(b().playerHit);
    EXPECT_EQ(hero()->state().animationName(), "charge2");
    // 0.2 counts as beaten although it is above zero: the flag is still cleared, but the charge
    // pose does not come back for the four letters in the row.
    g().curPlayerHealth = 0.2;
    hero()->stop();
    b().playerHit = true;
    turns().normalize();
    EXPECT_FALSE(b().playerHit);
    EXPECT_EQ(hero()->state().animationName(), "idle");
}

TEST_F(TurnLoopTest, TheAgroChargeComesOnceWhenTheMeterIsOverHalf) {
    inPlayerTurn("enemyPlug");
    b().meter = 15;
    // Exactly half of 15, to show that the limit itself does not count; 8, a little above it,
    // does.
    b().curMeter = 7.5;
    h.clearSounds();
    turns().enemyCharge();
    h.runFor(20);
    EXPECT_EQ(count("enemy.windup"), 0) << "half is not over half";
    b().curMeter = 8;
    turns().enemyCharge();
    // A second call while the charge is on must add neither another windup nor another alert.
    turns().enemyCharge();
    h.runFor(20);
    EXPECT_EQ(count("enemy.windup"), 1);
    int alerts = 0;
    for (const auto& c : h.audio().calls())
        if (c.op == "play" && c.path.find("sfx_enemyattack_alert") != std::string::npos) {
            ++alerts;
            EXPECT_EQ(c.loops, 3);
        }
    EXPECT_EQ(alerts, 1);
}

struct MoveCase {
    const char* what;
    // The length asked for. The slow move back is the one that uses it, 242 in and 242 out; the
    // others take 500 or 1000 whatever is asked.
    double ms;
    // -1 is forward and 1 is back, passed on unchanged to the backdrop.
    int direction;
    bool fast;
    // The line expected in the log, its last number being the time the backdrop takes.
    const char* backdrop;
    double time;  // how long the fighters move; 0: they don't
    bool eased;   // in-out quadratic rather than linear
};

TEST_F(TurnLoopTest, JointMovesScrollTheBackdropAndBringTheFightersToTheirMarks) {
    const MoveCase cases[] = {
        {"forward, fast", 300, -1, true, "moveBackgrounds 1 -1 500", 500, true},
        {"forward: a new enemy walks in", 300, -1, false, "moveBackgrounds 2 -1 1000", 1000, true},
        {"back", 242, 1, false, "moveBackgrounds 1 1 242", 0, false},
        {"back, fast", 242, 1, true, "moveBackgrounds 1 1 500", 500, false},
    };
    inPlayerTurn("enemyChopper");
    const float w = h.engine->contentWidth();
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both away from their marks, as after a dash and a knockback.
        hero()->group->x = 10;
        enemy()->group->x = 300;
        clearCalls();
        // Set beforehand so that the walk-in can be seen to clear it when the enemy arrives.
        b().playerHit = true;
        turns().moveCharacters(c.ms, c.direction, c.fast);
        EXPECT_EQ(count(c.backdrop), 1);
        EXPECT_EQ(linesOf("moveBackgrounds").size(), 1u);
        // The slow move back scrolls the backdrop alone, so both fighters must still be where the
        // test put them.
        if (c.time == 0) {
            h.runFor(600);
            EXPECT_EQ(hero()->group->x, 10);
            EXPECT_EQ(enemy()->group->x, 300);
            continue;
        }
        // A quarter of the way in time: linear has gone a quarter, in-out quadratic an eighth.
        h.runFor(c.time / 4);
        // The part of the way covered so far. In-out quadratic gives 2 x 0.25 x 0.25 = 0.125 after
        // a quarter of the time and linear gives 0.25, far enough apart for a tolerance of 0.03.
        float share = (300 - enemy()->group->x) / (300 - w * 0.8f);
        EXPECT_NEAR(share, c.eased ? 0.125 : 0.25, 0.03);
        h.runFor(c.time);
        EXPECT_FLOAT_EQ(enemy()->group->x, w * 0.8f);
        EXPECT_FLOAT_EQ(hero()->group->x, c.fast ? w * 0.2f : 10) << "the walk-in moves only the enemy";
        if (!c.fast) {
            EXPECT_EQ(count("hero.move"), 1);
            EXPECT_GE(count("hero.idle"), 1) << "the hero stops when the enemy arrives";
            EXPECT_FALSE(b().playerHit) << "and the next word may go";
        }
    }
    // Every one of them carries the tag "movement".
    hero()->group->x = 10;
    enemy()->group->x = 300;
    // The moves are stopped midway, 100 ms into 500. If a tween lacked the tag, it would carry its
    // fighter on during the next 600 ms.
    turns().moveCharacters(0, -1, true);
    h.runFor(100);
    h.engine->tweens.cancelTag("movement");
    float heroX = hero()->group->x, enemyX = enemy()->group->x;
    h.runFor(600);
    EXPECT_EQ(hero()->group->x, heroX);
    EXPECT_EQ(enemy()->group->x, enemyX);
    // The same for the walk-in, which lasts 1000 ms, hence the longer wait after the cancel.
    turns().moveCharacters(0, -1, false);
    h.runFor(100);
    h.engine->tweens.cancelTag("movement");
    enemyX = enemy()->group->x;
    h.runFor(1200);
    EXPECT_EQ(enemy()->group->x, enemyX);
}

TEST_F(TurnLoopTest, ExplosionsSitOnTheEnemyAndGoWhenTheyHavePlayed) {
    struct Case {
        bool killed;
        const char* beatenTag;
        const char* kind;
    } cases[] = {{false, kNormalTag, "explosionSmall"},
                 {true, kNormalTag, "explosionMedium"},
                 {true, kMiniBossTag, "explosionLarge"},
                 {true, kBossTag, "explosionLarge"}};
    resume("enemyPlug");
    Group* fx = node<Group>("battleEffects");
    ASSERT_NE(fx, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The size follows the tag of the enemy just beaten, kept in prevEnemyTag, and not that of
        // the plug now on the screen.
        b().prevEnemyTag = c.beatenTag;
        // Cleared for each case, as a kill sets it and would otherwise leave it set for the next
        // one.
        b().playerHit = false;
        h.clearSounds();
        size_t before = fx->numChildren();
        turns().enemyDeathParticles(c.killed);
        ASSERT_EQ(fx->numChildren(), before + 1);
        // The explosion is the newest child. Holding a pointer to it allows the check, after it
        // has played, that it was taken down.
        NodePtr boom = fx->children().back();
        EXPECT_FLOAT_EQ(boom->x, enemy()->group->x);
        EXPECT_FLOAT_EQ(boom->y, enemy()->group->y - 30);
        EXPECT_EQ(b().playerHit, c.killed) << "a beaten enemy stops the next submission";
        EXPECT_EQ(h.countSound("sfx_explode"), 1);
        h.runFor(3000);
        EXPECT_TRUE(boom->removed());
    }
}

TEST_F(TurnLoopTest, TheHerosDeathBurstFliesEightSparksOutwardForAboutTwoSeconds) {
    inPlayerTurn("enemyPlug");
    Group* fx = node<Group>("battleEffects");
    size_t before = fx->numChildren();
    const float hx = hero()->group->x, hy = hero()->group->y;
    turns().heroDeathParticles();
    ASSERT_EQ(fx->numChildren(), before + 8);
    // The last eight children are the burst's own; whatever was in the layer before it is left
    // out.
    std::vector<NodePtr> sparks(fx->children().end() - 8, fx->children().end());
    h.runFor(1790);
    for (auto& s : sparks) EXPECT_FALSE(s->removed());
    // At 1790 ms the sparks are almost at the end of their 250 units, so a tolerance of 3 covers
    // the rest; 30 ms later they are gone. Up is a smaller y.
    EXPECT_NEAR(sparks[2]->y, hy - 250, 3) << "straight up";
    EXPECT_NEAR(sparks[4]->x, hx + 250, 3) << "straight right";
    h.runFor(30);
    for (auto& s : sparks) EXPECT_TRUE(s->removed());
}

TEST_F(TurnLoopTest, ThePreviewRunsEveryFrameOnTheScoreOfTheLettersInTheRow) {
    inPlayerTurn("enemyPlug");  // the enemy at 10 of 16
    auto* playerTemp = node<Image>("playerLifeBarTemp");
    auto* enemyTemp = node<Image>("enemyLifeBarTemp");
    auto* enemyLive = node<Image>("enemyLifeBar");
    ASSERT_TRUE(playerTemp && enemyTemp && enemyLive);
    waitForBoard();
    type("hand");
    const double score = scoreOfWord("hand");
    // The preview reads this pending score, so the test first makes sure that it is the score of
    // the word typed.
    ASSERT_EQ(boardPort().pendingScore(), score);
    // A red tint put on by hand; its green part going from 0 back to 1 shows that the preview
    // resets it.
    enemyLive->tint = {1, 0, 0, 1};
    h.runFor(20);
    // In the player's turn, the score comes off the enemy's preview bar: for a score of 8, (10 -
    // 8) / 16 is 0.125. The player's bar stays full.
    EXPECT_FLOAT_EQ(enemyTemp->yScale, static_cast<float>((10 - score) / 16));
    EXPECT_FLOAT_EQ(playerTemp->yScale, 1);
    EXPECT_EQ(enemyLive->tint.g, 1) << "the enemy's bar loses its tint";
    // The letters stay in the row, but from now on they count as a defence, so the preview changes
    // sides without a new key.
    turns().enemyPhase("windup", false);
    h.runFor(20);
    // The five a preview warns of, less the defence, off 20.
    const double coming = std::max(0.0, 5 - std::ceil(score / 2));
    EXPECT_FLOAT_EQ(playerTemp->yScale, static_cast<float>((20 - coming) / 20));
    EXPECT_FLOAT_EQ(enemyTemp->yScale, 10.0f / 16);
    key("Escape");
    h.runFor(250);
    ASSERT_EQ(boardPort().pendingScore(), 0);
    // With the row empty there is no defence, and the whole five shows: 15 of 20.
    EXPECT_FLOAT_EQ(playerTemp->yScale, 15.0f / 20);
}

}  // namespace
}  // namespace vz::test

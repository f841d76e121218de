// The hero: where it stands, when each attack's blow lands (single and
// multi-hit, shootBack), what follows a blow and a defeat, the shot's
// recoil, the charge poses and their alternating sound, death and its
// burst, the teleports and the pause.
#include "fighters.h"

namespace vz::test {
namespace {

class HeroTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        hero = addHero();
        enemy = addEnemy("enemyPlug");
        settle();
        values.playerDamage = 4;
        h.clearSounds();
    }
    void attack(int n) {
        switch (n) {
            case 1:
                hero->attack1();
                break;
            case 2:
                hero->attack2();
                break;
            case 3:
                hero->attack3();
                break;
            default:
                hero->attack4();
                break;
        }
    }
    std::shared_ptr<Hero> hero;
    std::shared_ptr<BattleActor> enemy;
};

// The second combo: a kick, a shot, a kick.
class HeroComboTest : public HeroTest {
protected:
    std::string exports() const override { return "fighters-combo"; }
};

TEST_F(HeroTest, StandsOnTheBattleLineWithItsFields) {
    EXPECT_EQ(hero->group->name, "hero");
    EXPECT_FLOAT_EQ(hero->group->x, 64);
    EXPECT_FLOAT_EQ(hero->group->y, 187.5f);
    EXPECT_EQ(hero->offsetX, 0);
    EXPECT_EQ(hero->offsetY, -50);
    EXPECT_EQ(hero->fill, "images/lifebar/icnVorrikZennoMekkoPic.png");
    EXPECT_TRUE(hero->runTime);
    EXPECT_EQ(hero->state().animationName(), "idle");
    EXPECT_TRUE(hero->state().loop());
    auto quads = hero->view().quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].image, "images/Hero/part.png");
    EXPECT_FLOAT_EQ(hero->skeleton().slots[0].attachment->width, 20);
}

TEST_F(HeroTest, AHeroThatIsOnlyConstructedStillTicks) {
    auto plain = std::make_shared<Hero>(ctx());
    h.runFor(300);
    EXPECT_GT(plain->state().trackTime(), 0.2f);
    plain->remove();
    float t = plain->state().trackTime();
    h.runFor(300);
    EXPECT_EQ(plain->state().trackTime(), t);
}

TEST_F(HeroTest, EachAttackLandsItsBlowByTheRules) {
    struct Row {
        const char* what;
        int attack;
        bool shootBack;
        double landsAt;  // ms after the attack; < 0: never
        int sparks;      // small explosions, one per hit event
        int shotSounds;
    } rows[] = {
        {"kick", 1, true, 400, 1, 0},
        {"gun at its third shot", 2, true, 900, 3, 1},
        {"gun without shootBack", 2, false, -1, 3, 0},
        {"beam", 3, true, 500, 1, 1},
        {"beam without shootBack", 3, false, -1, 1, 0},
        // kick, slash, shoot, kick: the slash is the second counted event.
        {"combo", 4, false, 600, 4, 0},
        {"combo with shootBack", 4, true, 600, 4, 0},
    };
    Globals& g = h.game->g;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        calls.clear();
        h.clearSounds();
        g.enemyHealth = g.curEnemyHealth = 20;
        values.shootBack = r.shootBack;
        hero->group->x = 64;
        attack(r.attack);
        double start = now();
        h.runFor(1600);
        EXPECT_EQ(count("enemyDeathParticles"), r.sparks);
        for (const auto& c : all("enemyDeathParticles")) EXPECT_EQ(c.args[0], 0);
        EXPECT_EQ(sound("attack3"), r.shotSounds);
        auto damage = all("damageReal");
        auto shown = all("updateEnemyHealth");
        if (r.landsAt < 0) {
            EXPECT_TRUE(damage.empty());
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(count("enemyCharge"), 0);
            EXPECT_EQ(enemy->state().animationName(), "idle");
            EXPECT_EQ(g.curEnemyHealth, 20);
        } else {
            ASSERT_EQ(damage.size(), 1u);
            EXPECT_NEAR(damage[0].at - start, r.landsAt, 20);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].args, (std::vector<double>{0, 4}));
            EXPECT_EQ(g.curEnemyHealth, 16);
            // The enemy's agro check one enemy "hit" (0.5 s) later.
            auto agro = all("enemyCharge");
            ASSERT_EQ(agro.size(), 1u);
            EXPECT_NEAR(agro[0].at - damage[0].at, 500, 20);
            EXPECT_EQ(count("updateNextEnemy"), 0);
        }
        h.runFor(2500);  // a shot's recoil and walk back
        hero->stop();
    }
}

TEST_F(HeroComboTest, AComboWhoseSecondCountedEventIsAShotLandsWithoutDamageAtTheThird) {
    values.shootBack = false;
    hero->attack4();
    double start = now();
    h.runFor(800);
    EXPECT_EQ(count("updateEnemyHealth"), 0);
    EXPECT_EQ(count("enemyDeathParticles"), 2);
    h.runFor(200);
    auto shown = all("updateEnemyHealth");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0].at - start, 900, 20);
    EXPECT_EQ(enemy->state().animationName(), "hit");
    EXPECT_EQ(count("damageReal"), 0);
    h.runFor(1500);
    EXPECT_EQ(h.game->g.curEnemyHealth, 20);
    // Without damage nothing follows.
    EXPECT_EQ(count("enemyCharge"), 0);
    EXPECT_EQ(count("moveCharacters"), 0);
    EXPECT_EQ(count("enemyDeathParticles"), 3);
}

TEST_F(HeroTest, KickAndComboJumpToTheEnemyAndComeBackFast) {
    for (int n : {1, 4}) {
        SCOPED_TRACE(n);
        calls.clear();
        h.clearSounds();
        hero->group->x = 64;
        h.game->g.curEnemyHealth = 20;
        attack(n);
        EXPECT_EQ(sound(n == 1 ? "attack1" : "attack2"), 1);
        h.runFor(250);
        EXPECT_FLOAT_EQ(hero->group->x, 256 - 30);  // enemy x + its offsetX
        h.runFor(500);
        auto moves = all("moveCharacters");
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].args, (std::vector<double>{500, -1, 1}));
        EXPECT_EQ(moves[0].at, all("damageReal")[0].at);
        h.runFor(1500);
        EXPECT_EQ(hero->state().animationName(), "idle");
    }
}

TEST_F(HeroTest, TheBlowOfOneAttackLandsOnce) {
    hero->attack1();
    h.runFor(1200);
    // A second kick event in a replayed animation finds the hero unarmed.
    hero->state().setAnimation("attackKick", false);
    h.runFor(1200);
    EXPECT_EQ(count("damageReal"), 1);
    EXPECT_EQ(count("enemyDeathParticles"), 2);  // every event sparks
    hero->attack1();
    h.runFor(1200);
    EXPECT_EQ(count("damageReal"), 2);
}

TEST_F(HeroTest, AKickThatBeatsTheEnemyBringsOnTheNext) {
    Globals& g = h.game->g;
    values.playerDamage = 25;
    hero->attack1();
    h.runFor(450);
    EXPECT_EQ(g.curEnemyHealth, nextEnemyHealth);  // the next enemy's full health
    std::vector<std::string> order;
    for (const auto& c : calls)
        if (c.op != "enemyDeathParticles" || c.args[0] == 1) order.push_back(c.op);
    EXPECT_EQ(order, (std::vector<std::string>{"damageReal", "updateEnemyHealth", "enemyDeathParticles",
                                               "moveCharacters", "updateNextEnemy", "saveSettings"}));
    EXPECT_EQ(all("moveCharacters")[0].args, (std::vector<double>{500, -1, 1}));
    EXPECT_EQ(all("updateNextEnemy")[0].args[0], 1);
    h.runFor(1500);
    EXPECT_EQ(count("enemyCharge"), 0);
}

TEST_F(HeroTest, AShotThatBeatsTheEnemyLeavesTheHeroWhereItStands) {
    Globals& g = h.game->g;
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        calls.clear();
        g.enemyHealth = g.curEnemyHealth = 20;
        values.playerDamage = 25;
        attack(n);
        h.runFor(3000);
        EXPECT_EQ(g.curEnemyHealth, nextEnemyHealth);
        EXPECT_EQ(count("updateNextEnemy"), 1);
        EXPECT_EQ(count("saveSettings"), 1);
        EXPECT_EQ(count("moveCharacters"), 0);
        EXPECT_EQ(count("moveBackgrounds"), 0);
        EXPECT_EQ(count("enemyCharge"), 0);
        EXPECT_FLOAT_EQ(hero->group->x, 64);
    }
}

// The recoil throws the hero 250 units back, but never past its mark, where
// its portrait and life bar would hide it: from the mark it holds its ground.
TEST_F(HeroTest, AShotRecoilsAndWalksBack) {
    for (float from : {84.0f, 64.0f}) {
        SCOPED_TRACE(from);
        hero->group->x = from;
        hero->stop();
        calls.clear();
        hero->attack3();  // beam: 1 s, its shot at 0.5 s
        h.runFor(520);
        auto shot = all("damageReal");
        ASSERT_EQ(shot.size(), 1u);
        auto scroll = all("moveBackgrounds");
        ASSERT_EQ(scroll.size(), 1u);
        EXPECT_EQ(scroll[0].args, (std::vector<double>{1, -1, 500}));
        // Over the beam's remaining half second x 500.
        h.runFor(300);
        EXPECT_FLOAT_EQ(hero->group->x, kHeroRearmostX);
        // Walks back a remaining time x 1000 + 500 ms after the shot, for 1 s.
        h.runFor(580);
        EXPECT_NE(hero->state().animationName(), "move");
        h.runFor(200);
        EXPECT_EQ(hero->state().animationName(), "move");
        h.runFor(1000);
        EXPECT_FLOAT_EQ(hero->group->x, 64);
        EXPECT_EQ(hero->state().animationName(), "idle");
        EXPECT_EQ(count("moveCharacters"), 0);
    }
}

TEST_F(HeroTest, ChargePosesFollowAndTheChargeSoundAlternates) {
    RecordingAudio& audio = h.audio();
    hero->idleAttack1();
    EXPECT_EQ(hero->state().animationName(), "charge1");
    EXPECT_TRUE(hero->state().loop());
    EXPECT_EQ(sound("introCharge"), 1);
    h.runFor(980);
    EXPECT_EQ(sound("heroCharge"), 0);
    h.runFor(40);
    ASSERT_EQ(sound("heroCharge"), 1);
    const auto& loop = audio.calls().back();
    EXPECT_EQ(loop.loops, 1);
    int channel = loop.channel;
    EXPECT_NE(channel, 0);
    EXPECT_NE(channel, kMusicChannel);

    // The same pose again does not restart it; a call while the loop runs
    // stops it and starts nothing.
    float t = hero->state().trackTime();
    h.clearSounds();
    hero->idleAttack1();
    EXPECT_GE(hero->state().trackTime(), t);
    ASSERT_FALSE(audio.calls().empty());
    EXPECT_EQ(audio.calls().back().op, "stop");
    EXPECT_EQ(audio.calls().back().channel, channel);
    h.runFor(1500);
    EXPECT_TRUE(h.sounds().empty());

    // The next call starts the intro again, and the loop a second later.
    hero->idleAttack2();
    EXPECT_EQ(hero->state().animationName(), "charge2");
    EXPECT_EQ(sound("introCharge"), 1);
    h.runFor(1020);
    EXPECT_EQ(sound("heroCharge"), 1);

    // Attacking silences it; so does stop.
    h.clearSounds();
    hero->attack2();
    EXPECT_EQ(audio.calls().back().op, "stop");
    EXPECT_FALSE(hero->charging());
    hero->idleAttack3();  // the intro again; the gun plays on
    EXPECT_EQ(hero->state().animationName(), "attackGun");
    EXPECT_TRUE(hero->charging());
    hero->stop();
    EXPECT_FALSE(hero->charging());
    h.runFor(1500);
    EXPECT_EQ(sound("heroCharge"), 0);  // the pending loop never started
}

TEST_F(HeroTest, LettersPlacedDuringAnAttackDoNotCutItShort) {
    hero->attack2();  // the gun: 1.2 s, lands at its third shot (0.9 s)
    h.runFor(200);
    hero->idleAttack1();
    hero->idleAttack2();
    EXPECT_EQ(hero->state().animationName(), "attackGun");
    h.runFor(750);
    EXPECT_EQ(count("damageReal"), 1);
    EXPECT_EQ(hero->state().animationName(), "attackGun");
    h.runFor(300);
    // The last pose asked for follows the attack.
    EXPECT_EQ(hero->state().animationName(), "charge2");
    EXPECT_TRUE(hero->state().loop());

    h.runFor(2500);  // the shot's recoil and walk back

    // Emptying the row during a kick leaves it to end in "idle" by itself.
    hero->group->x = 64;
    hero->attack1();
    h.runFor(100);
    hero->stop();
    EXPECT_EQ(hero->state().animationName(), "attackKick");
    h.runFor(400);
    EXPECT_EQ(count("damageReal"), 2);
    h.runFor(600);
    EXPECT_EQ(hero->state().animationName(), "idle");

    // Once the blow has landed, a pose is taken at once.
    hero->attack3();
    h.runFor(600);
    EXPECT_EQ(count("damageReal"), 3);
    hero->idleAttack3();
    EXPECT_EQ(hero->state().animationName(), "charge3");
}

// The battle waits for an attack's blow: one cut short before its event (a
// guardian's knockback walks both back in, an overflow blow hits the hero)
// lands at once, and only once.
TEST_F(HeroTest, AnAttackCutShortStillLandsItsBlowOnce) {
    struct Case {
        int attack;
        const char* cut;
    } cases[] = {{1, "move"}, {2, "move"}, {3, "hit"}, {4, "hit"}, {2, "hit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.attack) + " cut by " + c.cut);
        h.runFor(3000);
        hero->group->x = 64;
        const int before = count("damageReal");
        attack(c.attack);
        h.runFor(16);
        if (std::string(c.cut) == "move")
            hero->move();
        else
            hero->hit();
        EXPECT_EQ(count("damageReal"), before + 1);
        h.runFor(2500);
        EXPECT_EQ(count("damageReal"), before + 1);
    }
}

TEST_F(HeroTest, NoChargeSoundWithSoundEffectsOff) {
    h.game->g.sfx = false;
    hero->idleAttack1();
    h.runFor(1200);
    hero->idleAttack2();
    h.runFor(1200);
    hero->attack1();
    hero->teleportIn();
    h.runFor(1200);
    EXPECT_TRUE(h.audio().calls().empty());
    EXPECT_EQ(hero->state().animationName(), "idle");
}

TEST_F(HeroTest, DeathPlaysTheBurstTwiceAndOpensTheDialog) {
    hero->death();
    EXPECT_EQ(hero->state().animationName(), "death");
    h.runFor(580);
    EXPECT_EQ(count("heroDeathParticles"), 0);
    h.runFor(40);  // "Death Particles" at 0.6 s
    auto bursts = all("heroDeathParticles");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(sound("gameOver"), 1);
    double at = bursts[0].at;
    h.runFor(520);
    bursts = all("heroDeathParticles");
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_NEAR(bursts[1].at - at, 500, 17);
    h.runFor(1300);
    auto dialog = all("showGameOver");
    ASSERT_EQ(dialog.size(), 1u);
    EXPECT_NEAR(dialog[0].at - at, 1800, 17);
    // The last pose holds; nothing loops.
    EXPECT_EQ(hero->state().animationName(), "death");
    EXPECT_EQ(hero->timeLeft(), 0);
}

// The second burst and the dialog wait on the engine's timers past the
// hero: a battle left in between hears nothing of them.
TEST_F(HeroTest, ADeathOutlivingItsBattleCallsItNoMore) {
    hero->death();
    for (int i = 0; i < 300 && count("heroDeathParticles") == 0; ++i) h.runFor(Engine::kStepMs);
    ASSERT_EQ(count("heroDeathParticles"), 1);
    endBattle();
    h.runFor(3000);
    EXPECT_EQ(sound("gameOver"), 1);
    EXPECT_EQ(count("heroDeathParticles"), 1);
    EXPECT_EQ(count("showGameOver"), 0);
}

TEST_F(HeroTest, TeleportsWalkAndHide) {
    hero->teleportIn();
    EXPECT_EQ(sound("teleportIn"), 1);
    EXPECT_EQ(hero->state().animationName(), "teleportIn");
    EXPECT_FLOAT_EQ(hero->timeLeft(), 0.8f);
    h.runFor(850);
    EXPECT_EQ(hero->state().animationName(), "idle");
    hero->teleportOut();
    EXPECT_EQ(sound("teleportOut"), 1);
    h.runFor(2000);
    EXPECT_EQ(hero->state().animationName(), "teleportOut");  // holds its last pose
    EXPECT_EQ(hero->timeLeft(), 0);
    hero->move();
    EXPECT_EQ(hero->state().animationName(), "move");
    EXPECT_TRUE(hero->state().loop());
    hero->hit();
    EXPECT_EQ(hero->state().animationName(), "hit");
    h.runFor(550);
    EXPECT_EQ(hero->state().animationName(), "idle");
    hero->hide();
    EXPECT_FALSE(hero->group->visible);
    hero->showPlayer();
    EXPECT_TRUE(hero->group->visible);
}

TEST_F(HeroTest, PauseFreezesMidAttackAndResumeCarriesOn) {
    values.shootBack = true;
    hero->attack3();
    h.runFor(200);
    hero->pause();
    float left = hero->timeLeft();
    h.runFor(4000);
    EXPECT_EQ(hero->timeLeft(), left);
    EXPECT_EQ(count("damageReal"), 0);
    hero->resume();
    h.runFor(250);
    EXPECT_EQ(count("damageReal"), 0);
    h.runFor(100);
    EXPECT_EQ(count("damageReal"), 1);
}

TEST_F(HeroTest, TheDeathBurstFliesToTheEightPoints) {
    // The real particle export, inside an effects layer that is itself offset.
    auto layer = make<Group>();
    layer->x = 10, layer->y = -5;
    scene->insert(layer);
    scene->x = 3;
    heroDeathBurst(*h.game, values.player.get(), fx, *layer);
    ASSERT_EQ(layer->numChildren(), 8u);
    const Point at{64 - 10, 187.5f + 5};
    const Point offsets[] = {{-250, 0}, {-175, -175}, {0, -250}, {175, -175},
                             {250, 0},  {175, 175},   {0, 250},  {-175, 175}};
    for (const auto& c : layer->children()) {
        EXPECT_FLOAT_EQ(c->x, at.x);
        EXPECT_FLOAT_EQ(c->y, at.y);
    }
    h.runFor(900);
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        auto& c = layer->children()[i];
        EXPECT_NEAR(c->x, at.x + offsets[i].x / 2, 3);
        EXPECT_NEAR(c->y, at.y + offsets[i].y / 2, 3);
    }
    h.runFor(880);
    ASSERT_EQ(layer->numChildren(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        auto& c = layer->children()[i];
        EXPECT_NEAR(c->x, at.x + offsets[i].x, 3);
        EXPECT_NEAR(c->y, at.y + offsets[i].y, 3);
    }
    h.runFor(40);
    EXPECT_EQ(layer->numChildren(), 0u);  // each removed on arrival
}

}  // namespace
}  // namespace vz::test

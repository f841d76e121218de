// The sound settings, credits and thanks-for-playing overlays: switches and
// what they store and start, closing, the credits list and its buttons, and
// the way back to a freshly built title menu.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scroll_view.h"
#include "harness.h"
#include "shell/save_load.h"

namespace vz::test {
namespace {

// Runs the whole game in a Harness and checks the three overlays from outside. A test writes a
// save record, starts the game, lets the title animation end, opens an overlay through its menu
// button or straight through the scene manager, then sends touches or keys. Results are read back
// from the overlay name, the node tree, the game's globals, the saved file, the audio channel, the
// event list and the opened links. Harnesses are never shared between cases, so a toggled switch
// cannot leak into the next one. The empty scene fills the place of the battle where a test has to
// leave the menu first.
class Empty : public Scene {};

// Starts from the startup record and replaces only the two switches, so a test differs from a
// normal first start in nothing else.
std::string saveWith(bool sfx, bool music) {
    Record r = startupSave();
    r["sfx"] = sfx;
    r["music"] = music;
    return r.dump();
}

// The title menu is up and its title animation is over.
void startOnMenu(Harness& h, bool sfx = true, bool music = true) {
    // The save has to be on disk before start(), because the switches take their first state from
    // it.
    h.writeSave(saveWith(sfx, music));
    h.start();
    h.runFor(2000);
    // Forgets the sounds of the start-up, so later counts begin at zero. The music itself plays
    // on: tests still find the menu track on its channel after this.
    h.clearSounds();
}

// Goes straight to the scene manager, so no menu button is pressed and no tap sound is counted.
// ASSERT_TRUE needs a void function and leaves only this helper when it fails; the calling test
// carries on with the failure recorded.
void openOverlay(Harness& h, const std::string& name, Params params = {}, bool modal = false) {
    ASSERT_TRUE(
        h.engine->scenes->showOverlay(name, {.effect = Effect::Fade, .time = 500, .params = params, .isModal = modal}));
    // 20 ms more than the 500 ms fade, so the overlay has settled before the test touches it.
    h.runFor(520);
    ASSERT_EQ(h.engine->scenes->overlayName(), name);
}

// False for a missing node as well as for a hidden one. Only the visible flag counts, not the
// alpha, so a node still fading in is already shown.
bool shown(Harness& h, const char* name) {
    Node* n = h.find(name);
    return n && n->visible;
}

// A release on the dark layer, away from the box in the middle.
void closeSoundOverlay(Harness& h) {
    // A point near the bottom left corner of the 320 by 568 screen.
    h.tapAt(20, 540);
    ASSERT_EQ(h.engine->scenes->overlayName(), "");
}

// The path of the track on the music channel, empty when nothing plays there. Tests search it for
// part of a file name, so folder and extension do not matter.
std::string musicNow(Harness& h) { return h.audio().pathOn(kMusicChannel); }

// ---- sound settings ----

TEST(SoundOverlay, LayoutAndSwitchesStartAsStored) {
    // All four pairs of stored switches, because each switch must follow its own field and not the
    // other's.
    for (bool sfx : {true, false})
        for (bool music : {true, false}) {
            SCOPED_TRACE(testing::Message() << "sfx " << sfx << " music " << music);
            Harness h("sfx-start");
            startOnMenu(h, sfx, music);
            openOverlay(h, "soundFX");
            auto* dim = dynamic_cast<Rect*>(h.find("soundFXDim"));
            ASSERT_NE(dim, nullptr);
            EXPECT_FLOAT_EQ(dim->alpha, 0.75f);
            EXPECT_EQ(dim->fill.r + dim->fill.g + dim->fill.b, 0);
            // The dark layer must cover at least the full 320 by 568 screen, or touches at the
            // edge would miss it.
            EXPECT_GE(dim->contentBounds().width(), 320);
            EXPECT_GE(dim->contentBounds().height(), 568);
            EXPECT_EQ(shown(h, "btnSoundOn"), sfx);
            EXPECT_EQ(shown(h, "btnSoundOff"), !sfx);
            EXPECT_EQ(shown(h, "btnMusicOn"), music);
            EXPECT_EQ(shown(h, "btnMusicOff"), !music);
            // Effects left of centre, music right; the close button on the box's top-right corner.
            EXPECT_LT(h.centreOf(h.find("sfxSwitch")).x, 160);
            EXPECT_GT(h.centreOf(h.find("musicSwitch")).x, 160);
            // The node that takes the touch is almost transparent; what the player sees is the
            // pair of on and off pictures.
            EXPECT_FLOAT_EQ(h.find("sfxSwitch")->alpha, 0.01f);
            Bounds box = h.find("soundFXBox")->contentBounds();
            Point close = h.centreOf(h.find("soundFXClose"));
            EXPECT_NEAR(close.x, box.xMax, 1);
            EXPECT_NEAR(close.y, box.yMin, 1);
            EXPECT_FLOAT_EQ(h.find("soundFXClose")->contentBounds().width(), 47);
        }
}

TEST(SoundOverlay, MusicOffSilencesAtOnceAndIsSavedThenOnRestartsTheMenuTrack) {
    Harness h("sfx-music");
    startOnMenu(h);
    ASSERT_NE(musicNow(h).find("music_menu"), std::string::npos);
    openOverlay(h, "soundFX");
    Node* sw = h.find("musicSwitch");
    // Press and release are sent apart so that the pressed size can be checked in between.
    h.touchAt(TouchPhase::Began, h.centreOf(sw));
    EXPECT_FLOAT_EQ(h.find("btnMusicOn")->xScale, 0.9f);
    // The hidden picture shrinks together with the visible one, so the pair keeps one size
    // whichever of them shows.
    EXPECT_FLOAT_EQ(h.find("btnMusicOff")->xScale, 0.9f);
    h.touchAt(TouchPhase::Ended, h.centreOf(sw));
    EXPECT_FLOAT_EQ(h.find("btnMusicOn")->xScale, 1);
    EXPECT_EQ(musicNow(h), "");
    EXPECT_FALSE(h.game->g.music);
    // The overlay is still open here: the file is written by the toggle, not by closing.
    EXPECT_EQ(h.savedFile()["music"], false);
    EXPECT_TRUE(shown(h, "btnMusicOff"));
    EXPECT_FALSE(shown(h, "btnMusicOn"));

    h.tap("musicSwitch");
    EXPECT_TRUE(h.game->g.music);
    EXPECT_EQ(h.savedFile()["music"], true);
    EXPECT_NE(musicNow(h).find("music_menu"), std::string::npos);
    EXPECT_FLOAT_EQ(h.audio().volume(kMusicChannel), 0.8f);
    EXPECT_TRUE(shown(h, "btnMusicOn"));
}

// Music is stored as off, so the channel is silent until the switch is tapped and the track found
// afterwards can only come from the overlay.
TEST(SoundOverlay, MusicOnStartsTheTrackOfWhoOpenedIt) {
    struct Case {
        const char* passMusicBG;  // nullptr: the title menu passes nothing
        const char* track;
        float volume;
    };
    const Case cases[] = {{nullptr, "music_menu", 0.8f}, {"normal", "BGM3Default", 0.5f}, {"boss", "BossTheme", 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passMusicBG ? c.passMusicBG : "menu");
        Harness h("sfx-track");
        startOnMenu(h, true, false);
        Params p;
        // For the menu the key is left out altogether rather than passed as an empty value, as
        // that is the case being tested.
        if (c.passMusicBG) p["passMusicBG"] = c.passMusicBG;
        openOverlay(h, "soundFX", p);
        EXPECT_EQ(musicNow(h), "");
        h.tap("musicSwitch");
        EXPECT_NE(musicNow(h).find(c.track), std::string::npos) << musicNow(h);
        EXPECT_FLOAT_EQ(h.audio().volume(kMusicChannel), c.volume);
        // Looping for ever on the music channel.
        const auto& calls = h.audio().calls();
        // Searches from the end, so it finds the latest play call even if others were recorded
        // before it.
        auto last = std::find_if(calls.rbegin(), calls.rend(), [](const auto& k) { return k.op == "play"; });
        ASSERT_NE(last, calls.rend());
        EXPECT_EQ(last->channel, kMusicChannel);
        EXPECT_EQ(last->loops, -1);
    }
}

TEST(SoundOverlay, EffectsOffSilenceEveryTapAndSurviveARestart) {
    // Declared outside the block because the first Harness is destroyed at its end, while the
    // record is needed for the second.
    Record saved;
    {
        Harness h("sfx-off");
        startOnMenu(h);
        openOverlay(h, "soundFX");
        h.tap("sfxSwitch");
        EXPECT_FALSE(h.game->g.sfx);
        EXPECT_TRUE(shown(h, "btnSoundOff"));
        closeSoundOverlay(h);
        // Counting starts after the switch is off, so the zero below covers exactly the taps on
        // credits, its close button and the sound button.
        h.clearSounds();
        h.tap("credits");
        h.runFor(200);
        h.tap("creditsClose");
        h.runFor(200);
        h.tap("soundButton");
        h.runFor(600);
        EXPECT_EQ(h.countSound("sfx_button_tap"), 0);
        saved = h.savedFile();
        EXPECT_EQ(saved["sfx"], false);
        EXPECT_EQ(saved["music"], true);
    }
    Harness again("sfx-off-restart");
    // The restart is played by handing the first game's saved record to a second game.
    again.writeSave(saved.dump());
    again.start();
    again.runFor(2000);
    EXPECT_FALSE(again.game->g.sfx);
    EXPECT_EQ(again.countSound("sfx_button_tap"), 0);
    // The picture on the menu's own button also has to follow the stored switch, without the
    // overlay having been opened.
    EXPECT_NE(static_cast<Image*>(again.find("soundButton"))->path.find("SoundsOffUp"), std::string::npos);
    again.tap("play");
    again.runFor(820);
    again.tap("levelSelectBack");
    again.runFor(820);
    EXPECT_EQ(again.countSound("sfx_button_tap"), 0);

    // Switched on again: the next tap is heard.
    openOverlay(again, "soundFX");
    again.tap("sfxSwitch");
    closeSoundOverlay(again);
    again.tap("credits");
    // Exactly one for the whole second run: neither the tap on the switch nor the one on the dark
    // layer plays this sound, only the credits button does.
    EXPECT_EQ(again.countSound("sfx_button_tap"), 1);
}

// A toggle needs a touch that begins and ends on the switch. Once pressed, the switch also keeps
// the touch: if the release went to the dark layer under the finger, the overlay would close.
TEST(SoundOverlay, ATouchLeavingTheSwitchTogglesNothing) {
    Harness h("sfx-leave");
    startOnMenu(h);
    openOverlay(h, "soundFX");
    // The whole record is compared later, so a change to any field would show, not just to the
    // music one.
    Record before = h.savedFile();
    h.touchAt(TouchPhase::Began, h.centreOf(h.find("musicSwitch")));
    h.touchAt(TouchPhase::Moved, {20, 40});
    EXPECT_FLOAT_EQ(h.find("btnMusicOn")->xScale, 1) << "any later phase restores the size";
    h.touchAt(TouchPhase::Ended, {20, 40});  // over the dark layer
    EXPECT_TRUE(h.game->g.music);
    EXPECT_TRUE(shown(h, "btnMusicOn"));
    EXPECT_NE(musicNow(h), "");
    EXPECT_EQ(h.savedFile(), before);
    EXPECT_EQ(h.engine->scenes->overlayName(), "soundFX") << "the release belonged to the switch";
}

TEST(SoundOverlay, ATouchArrivingOnTheSwitchTogglesNothing) {
    Harness h("sfx-arrive");
    startOnMenu(h);
    openOverlay(h, "soundFX");
    Record before = h.savedFile();
    Node* box = h.find("soundFXBox");
    // 8 units above the box's lower edge: on the box, but clear of the switches.
    h.touchAt(TouchPhase::Began, {h.centreOf(box).x, box->contentBounds().yMax - 8});
    h.touchAt(TouchPhase::Moved, h.centreOf(h.find("musicSwitch")));
    h.touchAt(TouchPhase::Ended, h.centreOf(h.find("musicSwitch")));
    EXPECT_TRUE(h.game->g.music);
    EXPECT_TRUE(shown(h, "btnMusicOn"));
    EXPECT_NE(musicNow(h), "");
    EXPECT_EQ(h.savedFile(), before);
    // The next touch that begins on the switch still toggles it.
    h.tap("musicSwitch");
    EXPECT_FALSE(h.game->g.music);
}

TEST(SoundOverlay, DarkLayerAndCloseButtonHideAtOnceTheBoxDoesNot) {
    struct Case {
        const char* target;
        bool closes;
    };
    // The box is the counter-case: it lies over the dark layer and must keep a tap from falling
    // through and closing the overlay.
    for (auto c : {Case{"soundFXDim", true}, Case{"soundFXClose", true}, Case{"soundFXBox", false}}) {
        SCOPED_TRACE(c.target);
        Harness h("sfx-close");
        startOnMenu(h);
        openOverlay(h, "soundFX");
        Node* target = h.find(c.target);
        // The dark layer's centre is under the box; touch it in a corner.
        Point p = std::string(c.target) == "soundFXDim" ? Point{20, 540} : h.centreOf(target);
        if (std::string(c.target) == "soundFXBox") p = {h.centreOf(target).x, target->contentBounds().yMax - 8};
        h.tapAt(p.x, p.y);
        EXPECT_EQ(h.engine->scenes->overlayName(), c.closes ? "" : "soundFX");
        if (c.closes) {
            // No time is run between the tap and this look-up, so even a short fade would leave
            // the node to be found.
            EXPECT_EQ(h.find("soundFXDim"), nullptr) << "no transition";
        }
        EXPECT_TRUE(h.game->g.sfx);
        EXPECT_TRUE(h.game->g.music);
    }
}

// ---- credits ----

TEST(CreditsOverlay, TwoHeadingsAndFourteenNamesLaidOutAsStated) {
    Harness h("credits-list");
    startOnMenu(h);
    h.tap("credits");
    h.runFor(150);
    auto* list = dynamic_cast<ScrollView*>(h.find("creditsList"));
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->width(), 320);
    EXPECT_FLOAT_EQ(list->height(), 300);
    EXPECT_TRUE(list->verticalOnly);

    std::vector<Text*> lines;
    // The lines are taken in child order, and the gap checks below rely on that being the order
    // from top to bottom.
    for (const auto& n : list->content().children())
        if (auto* t = dynamic_cast<Text*>(n.get())) lines.push_back(t);
    ASSERT_EQ(lines.size(), 16u);
    int headings = 0, names = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        Text* t = lines[i];
        SCOPED_TRACE(t->text());
        // Whatever is not named as a heading counts as a name, so a stray text would upset the
        // count of 14.
        bool heading = t->name == "creditsHeading";
        headings += heading;
        names += !heading;
        EXPECT_FALSE(t->text().empty());
        EXPECT_EQ(t->font(), "Rubik-Regular.ttf");
        EXPECT_EQ(t->fontSize(), heading ? 24 : 18);
        EXPECT_EQ(t->align(), TextAlign::Center);
        EXPECT_FLOAT_EQ(t->x, 160);
        EXPECT_EQ(t->color.r + t->color.g + t->color.b, 3);
        if (i == 0) continue;
        bool prevHeading = lines[i - 1]->name == "creditsHeading";
        float gap = t->y - lines[i - 1]->y;
        // The gap depends on the line and on the one before it. With the first heading at 0, its
        // names stand at 30, 50 and so on to 150 for the seventh, and the second heading follows
        // at 190.
        EXPECT_FLOAT_EQ(gap, heading ? 40 : prevHeading ? 30 : 20);
    }
    EXPECT_EQ(headings, 2);
    EXPECT_EQ(names, 14);
    EXPECT_EQ(lines[0]->name, "creditsHeading");
    // Index 0 is the first heading and 1 to 7 are its names, so 8 has to be the second; the other
    // seven names fill 9 to 15.
    EXPECT_EQ(lines[8]->name, "creditsHeading") << "seven names in the first section";
    // The free data and libraries the game ships with are credited.
    std::string all;
    for (Text* t : lines) all += t->text() + "\n";
    for (const char* s :
         {"SCOWL", "WordNet", "Rubik", "Chakra Petch", "SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "nlohmann-json"})
        EXPECT_NE(all.find(s), std::string::npos) << s;

    EXPECT_NEAR(h.find("creditsLogo")->y, 568.0f / 6, 0.5f);
}

TEST(CreditsOverlay, CloseReactsToThePressWithAShortFade) {
    Harness h("credits-close");
    startOnMenu(h);
    h.tap("credits");
    h.runFor(150);
    Scene* overlay = h.engine->scenes->overlay();
    ASSERT_NE(overlay, nullptr);
    // Taken before the press, since the manager no longer names the overlay afterwards. Being
    // weak, it does not keep the view alive, so the check below proves that the fade still holds
    // it.
    std::weak_ptr<Group> view = overlay->view;
    h.touchAt(TouchPhase::Began, h.centreOf(h.find("creditsClose")));
    EXPECT_EQ(h.engine->scenes->overlayName(), "") << "already on press";
    h.runFor(50);
    ASSERT_FALSE(view.expired());
    // Halfway through a 100 ms fade the alpha should be near 0.5; the wide band leaves room for
    // frame steps.
    EXPECT_GT(view.lock()->alpha, 0.1f);
    EXPECT_LT(view.lock()->alpha, 0.9f);
    // 120 ms after the press in total, just past the end of the fade.
    h.runFor(70);
    EXPECT_EQ(h.find("creditsBG"), nullptr);
    // The finger lifts only when the overlay has already gone.
    h.touchAt(TouchPhase::Ended, {160, 300});
}

TEST(CreditsOverlay, MoreGamesOpensTheStorePageForTheBuild) {
    struct Case {
        const char* store;
        bool apple;
    };
    // An empty store name has to lead to the same address as any store other than apple.
    for (auto c : {Case{"apple", true}, Case{"google", false}, Case{"", false}}) {
        SCOPED_TRACE(c.store);
        Harness h("credits-more");
        startOnMenu(h);
        // Set before the credits are opened, so it is in place whenever the overlay reads it.
        h.game->g.tarStore = c.store;
        h.tap("credits");
        h.runFor(150);
        Node* more = h.find("creditsMoreGames");
        ASSERT_NE(more, nullptr);
        EXPECT_GT(h.centreOf(more).y, 568 * 0.8f) << "near the bottom edge";
        Point p = h.centreOf(more);
        h.touchAt(TouchPhase::Began, p);
        EXPECT_FLOAT_EQ(more->xScale, 0.9f);
        h.touchAt(TouchPhase::Ended, p);
        EXPECT_FLOAT_EQ(more->xScale, 1);
        const GameConfig& cfg = h.game->config;
        // Exactly one link, so press and release together must not open the page twice.
        ASSERT_EQ(h.engine->links->opened.size(), 1u);
        EXPECT_EQ(h.engine->links->opened[0], c.apple ? cfg.moreGamesUrlApple : cfg.moreGamesUrlOther);
    }
}

TEST(CreditsOverlay, MoreGamesOpensNothingUnlessTheTouchBeganAndEndedOnIt) {
    Harness h("credits-more-off");
    startOnMenu(h);
    h.tap("credits");
    h.runFor(150);
    Node* more = h.find("creditsMoreGames");
    Point on = h.centreOf(more), off = {160, 250};
    // Dragged off and released elsewhere.
    h.touchAt(TouchPhase::Began, on);
    h.touchAt(TouchPhase::Moved, off);
    EXPECT_FLOAT_EQ(more->xScale, 1) << "a move restores the size";
    h.touchAt(TouchPhase::Ended, off);
    // Began elsewhere, released on it.
    h.touchAt(TouchPhase::Began, off);
    h.touchAt(TouchPhase::Ended, on);
    // Cancelled.
    h.touchAt(TouchPhase::Began, on);
    h.touchAt(TouchPhase::Cancelled, on);
    EXPECT_FLOAT_EQ(more->xScale, 1);
    // One check for all three attempts, as opened links add up over the run.
    EXPECT_TRUE(h.engine->links->opened.empty());
}

// ---- touches while an overlay comes and goes ----

int playsStarted(Harness& h) {
    const auto& e = h.events();
    return static_cast<int>(std::count(e.begin(), e.end(), std::string("level_select")));
}

TEST(OverlayTouches, NoTouchReachesTheMenuWhileTheCreditsFadeOut) {
    // The close button hides the credits on its press, with a 100 ms fade.
    struct Case {
        const char* what;
        double releaseAfterMs;  // from the press on Play
    };
    // With 0 the press and release both fall within the fade. With 150 the release comes after the
    // 100 ms fade, when the menu is free again, and must not count because its press was
    // swallowed.
    for (auto c : {Case{"a tap within the fade", 0}, Case{"pressed within the fade, released after it", 150}}) {
        SCOPED_TRACE(c.what);
        Harness h("credits-fadeout-touch");
        startOnMenu(h);
        // Read while the menu is uncovered; the touch is later sent to this bare point, whatever
        // lies over it.
        Point play = h.centreOf(h.find("play"));
        h.tap("credits");
        h.runFor(150);
        Point close = h.centreOf(h.find("creditsClose"));
        h.touchAt(TouchPhase::Began, close);
        h.touchAt(TouchPhase::Ended, close);
        ASSERT_NE(h.find("creditsBG"), nullptr) << "still fading out";
        h.touchAt(TouchPhase::Began, play);
        h.runFor(c.releaseAfterMs);
        h.touchAt(TouchPhase::Ended, play);
        h.runFor(200);
        EXPECT_EQ(h.find("creditsBG"), nullptr);
        EXPECT_EQ(playsStarted(h), 0);
        // Once it has gone, the menu is the menu again.
        h.tap("play");
        EXPECT_EQ(playsStarted(h), 1);
    }
}

TEST(OverlayTouches, ATapRightAfterOpeningTheSoundOverlayIsTheOverlays) {
    Harness h("sfx-quick-tap");
    startOnMenu(h);
    Point icon = h.centreOf(h.find("soundButton")), play = h.centreOf(h.find("play"));
    h.touchAt(TouchPhase::Began, icon);
    // The next tap's press comes in the frame of the release that opens the overlay.
    h.engine->postTouch(TouchPhase::Ended, icon.x, icon.y);
    h.engine->postTouch(TouchPhase::Began, play.x, play.y);
    h.engine->step(Engine::kStepMs);
    h.touchAt(TouchPhase::Ended, play);
    h.runFor(600);
    EXPECT_EQ(h.engine->scenes->overlayName(), "soundFX") << "the release did not close it";
    EXPECT_EQ(h.countSound("sfx_button_tap"), 1) << "only the sound button's press";
    EXPECT_EQ(playsStarted(h), 0);
}

TEST(OverlayTouches, TheSoundOverlayTakesItsOwnTouchesWhileItFadesIn) {
    Harness h("sfx-fadein-own");
    startOnMenu(h);
    h.tap("soundButton");
    h.runFor(200);
    // Makes sure the fade is still running, otherwise the tap below would prove nothing about it.
    ASSERT_LT(h.engine->scenes->overlay()->view->alpha, 1);
    h.tapAt(20, 540);  // the dark layer closes it
    EXPECT_EQ(h.engine->scenes->overlayName(), "");
    // Nothing is left over the menu.
    EXPECT_EQ(h.find("modalBlocker"), nullptr);
    h.tap("play");
    EXPECT_EQ(playsStarted(h), 1);
}

// ---- thanks for playing ----

TEST(GameOverOverlay, ResetsTheRevivePriceFactorAndShowsTheBox) {
    Harness h("gameover-build");
    startOnMenu(h);
    // Any value other than 1 will do; it shows that opening the overlay does the reset.
    h.game->g.multipValueForCoinsRevive = 4;
    openOverlay(h, "gameOver", {}, true);
    EXPECT_EQ(h.game->g.multipValueForCoinsRevive, 1);
    auto* dim = dynamic_cast<Rect*>(h.find("gameOverDim"));
    ASSERT_NE(dim, nullptr);
    EXPECT_FLOAT_EQ(dim->alpha, 0.5f);
    Bounds box = h.find("thanksForPlayingBox")->contentBounds();
    EXPECT_FLOAT_EQ(box.width(), 284);
    EXPECT_FLOAT_EQ(box.height(), 326);
    // Half of 320 and, below, half of 568: the box sits in the middle of the screen.
    EXPECT_FLOAT_EQ((box.xMin + box.xMax) / 2, 160);
    EXPECT_FLOAT_EQ((box.yMin + box.yMax) / 2, 284);
    Bounds back = h.find("gameOverBack")->contentBounds();
    EXPECT_FLOAT_EQ(back.width(), 92);
    EXPECT_FLOAT_EQ(back.height(), 42);
    EXPECT_GT(back.yMin, 284) << "under the box's centre";
}

TEST(GameOverOverlay, BackBuildsTheTitleMenuAnew) {
    Harness h("gameover-back");
    startOnMenu(h);
    // Gives the manager somewhere to go, so that the menu is no longer the current scene but still
    // exists and can be told from its successor.
    h.engine->scenes->registerScene("game", [] { return std::make_unique<Empty>(); });
    h.engine->scenes->gotoScene("game");
    h.runFor(50);
    Scene* oldMenu = h.engine->scenes->find("menu");
    ASSERT_NE(oldMenu, nullptr);
    // Marked, since a new menu may well be built at the old one's address.
    oldMenu->view->name = "oldMenuView";
    h.game->g.clickedPlayButton = true;
    // If this empty form stayed installed, the save at the end of the test would write nothing and
    // the file would keep sfx as true.
    h.game->saveSettings = [] {};  // as if the battle had installed its own form
    openOverlay(h, "gameOver", {}, true);
    h.clearSounds();

    h.touchAt(TouchPhase::Began, h.centreOf(h.find("gameOverBack")));
    EXPECT_EQ(h.countSound("sfx_button_tap"), 1);
    h.touchAt(TouchPhase::Ended, h.centreOf(h.find("gameOverBack")));
    EXPECT_EQ(h.engine->scenes->overlayName(), "");
    // 400 ms is the middle of the cross-fade; the 420 ms that follow bring it to 820, just past
    // its end.
    h.runFor(400);
    EXPECT_TRUE(h.engine->scenes->transitioning()) << "an 800 ms cross-fade";
    h.runFor(420);
    EXPECT_EQ(h.engine->scenes->currentName(), "menu");
    Scene* menu = h.engine->scenes->find("menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->view->name, "oldMenuView");
    EXPECT_EQ(h.find("oldMenuView"), nullptr);
    // Built anew: the flag is cleared, the menu's save form is back, the title plays again.
    EXPECT_FALSE(h.game->g.clickedPlayButton);
    h.game->g.sfx = false;
    h.game->saveSettings();
    EXPECT_EQ(h.savedFile()["sfx"], false);
    EXPECT_NE(h.find("logoGlow"), nullptr);
    // On a settled menu the title animation is over; a glow below full alpha shows that it is
    // running again.
    EXPECT_LT(h.find("logoGlow")->alpha, 1);
}

TEST(GameOverOverlay, BackUsesTheInstalledGoToMenu) {
    Harness h("gameover-installed");
    startOnMenu(h);
    int calls = 0;
    // Replaces the game's own way back, so the button must call whatever is installed here instead
    // of building the menu itself.
    h.game->goToMenu = [&calls] { ++calls; };
    openOverlay(h, "gameOver", {}, true);
    h.tap("gameOverBack");
    EXPECT_EQ(calls, 1);
}

// ---- keys ----

TEST(OverlayKeys, EscapeClosesTheSoundAndCreditsOverlaysAndNoKeyReachesTheMenu) {
    for (const char* opener : {"soundButton", "credits"}) {
        SCOPED_TRACE(opener);
        Harness h("overlay-keys");
        startOnMenu(h);
        h.tap(opener);
        h.runFor(600);
        // Asked from the manager because button and overlay names differ: soundButton opens
        // soundFX.
        const std::string name = h.engine->scenes->overlayName();
        ASSERT_FALSE(name.empty());
        // Enter would start Play and the arrows would bring up the menu's focus mark, so either
        // would betray a key that got through.
        for (const char* k : {"Enter", "Left", "Up", "a"}) {
            h.engine->postKey(k);
            h.runFor(50);
        }
        EXPECT_EQ(h.engine->scenes->overlayName(), name) << "only Escape closes it";
        EXPECT_EQ(playsStarted(h), 0) << "Enter did not reach Play";
        EXPECT_EQ(h.find("menuFocus"), nullptr) << "the arrows did not reach the menu";
        h.engine->postKey("Escape");
        h.runFor(200);
        EXPECT_EQ(h.engine->scenes->overlayName(), "");
        EXPECT_EQ(h.find("soundFXBox"), nullptr);
        EXPECT_EQ(h.find("creditsBG"), nullptr);
        // The menu hears its keys again.
        h.engine->postKey("Enter");
        h.runFor(50);
        EXPECT_EQ(playsStarted(h), 1);
    }
}

TEST(OverlayKeys, UpAndDownScrollTheCreditsWithinTheList) {
    Harness h("credits-keys-scroll");
    startOnMenu(h);
    h.tap("credits");
    h.runFor(150);
    auto* list = dynamic_cast<ScrollView*>(h.find("creditsList"));
    ASSERT_NE(list, nullptr);
    // The content moves up as the list scrolls down, so y falls from this value, which is also its
    // upper limit.
    const float top = list->content().y;
    auto press = [&](const char* k, int times) {
        for (int i = 0; i < times; ++i) {
            h.engine->postKey(k);
            // One step for each key, so presses are handled one by one and not as a batch.
            h.engine->step(Engine::kStepMs);
        }
    };
    press("Up", 1);
    EXPECT_EQ(list->content().y, top) << "already at the top";
    press("Down", 1);
    EXPECT_FLOAT_EQ(list->content().y, top - 20);
    // 50 presses of 20 units ask for 1000. The lines span only about 340 and the list shows 300,
    // so the content must stop long before that.
    press("Down", 50);
    const float bottom = list->content().y;
    EXPECT_LT(bottom, top - 20);
    Bounds last = h.find("creditsName14")->contentBounds(), box = list->contentBounds();
    EXPECT_LE(last.yMax, box.yMax + 1) << "the last name in view";
    EXPECT_GT(last.yMax, box.yMax - 60) << "and no further";
    press("Up", 50);
    // Exact equality: coming back stops on the starting value, with no drift or overshoot.
    EXPECT_EQ(list->content().y, top);
}

TEST(OverlayKeys, EnterOrEscapeTakeTheEndOverlaysButton) {
    for (const char* k : {"Enter", "Escape"}) {
        SCOPED_TRACE(k);
        Harness h("gameover-keys");
        startOnMenu(h);
        int calls = 0;
        // The counter takes the place of the real way back, so the test sees the call without a
        // scene change.
        h.game->goToMenu = [&calls] { ++calls; };
        openOverlay(h, "gameOver", {}, true);
        h.clearSounds();
        h.engine->postKey(k);
        h.runFor(50);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(h.countSound("sfx_button_tap"), 1) << "as the tap does";
        // Enter must be used up by the overlay and not start Play underneath as well.
        EXPECT_EQ(playsStarted(h), 0);
    }
}

}  // namespace
}  // namespace vz::test

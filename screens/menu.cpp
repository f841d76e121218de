#include "screens/menu.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "kit/art.h"
#include "kit/buttonv2.h"
#include "kit/image_button.h"
#include "shell/analytics_events.h"

namespace vz {

bool battleInProgress(const SaveRecord& r) {
    // A boss's prize screen leaves the battle on the next territory's first
    // level; while that level is unbought there is nothing to resume.
    return !r.get(key::inputs).empty() && !r.get(key::letterPool).empty() && r.has(key::curPlayerHealth) &&
           r.get(key::curPlayerHealth) > 0 && r.levelEntry(r.whole(key::level)).active;
}

namespace {

const std::string kDir = "images/titleScreen/";
constexpr float kMenuVolume = 0.8f;
constexpr double kCrossFadeMs = 800;
constexpr const char* kTitleLetters[] = {"V", "o", "r", "r", "i", "k"};

// One turn at a time, each starting from 0: a single live tween and an angle
// that never grows, however long the menu stays up.
void spinGear(Tweens& tweens, const std::weak_ptr<Node>& gear) {
    auto g = gear.lock();
    if (!g || g->removed()) return;
    g->rotation = 0;
    tweens.to(g, {.rotation = 360.0f}, {.time = 3000, .onComplete = [&tweens, gear] { spinGear(tweens, gear); }});
}

class MenuScene : public Scene {
public:
    explicit MenuScene(Game& game) : game_(game) {
        // The menu's form of the shared save routine: the sound flags only.
        game.saveSettings = [&game] {
            game.loadedSettings.set(key::sfx, game.g.sfx);
            game.loadedSettings.set(key::music, game.g.music);
            game.writeSettings();
        };
    }

    void create(const Params&) override {
        game_.g.clickedPlayButton = false;
        upgradeRecord();
        game_.saveSettings();
        layOut();
        animateTitle();
    }

    ~MenuScene() override { stopKeys(); }

    void show(ScenePhase phase, const Params&) override {
        // The menu stays built under the level select: the battle may have
        // begun or ended since it was last shown.
        if (phase == ScenePhase::Will) {
            syncResume();
            syncSaveNotice();
        }
        if (phase != ScenePhase::Did) return;
        game_.playMusic("menuMusic", kMenuVolume);
        // Keys only while the menu is the screen: it stays built under the level select.
        if (!keys_) keys_ = game_.eng.onKey([this](const std::string& k) { return key(k); });
    }

    void hide(ScenePhase phase) override {
        if (phase == ScenePhase::Will) stopKeys();
    }

private:
    // The controls the arrow keys move over: the row of Sound, Play and
    // Credits, Resume above Play when it is there, the word book above Sound.
    enum class Focus { Sound, Play, Credits, Resume, WordBook };

    bool key(const std::string& k) {
        if (game_.eng.scenes->currentName() != "menu" || game_.eng.scenes->transitioning()) return false;
        if (k == "Enter") {
            if (Node* n = focused()) game_.eng.postTap(*n);
            return true;
        }
        const bool resume = resume_ != nullptr;
        Focus next = focus_;
        if (k == "Left")
            next = focus_ == Focus::Credits ? Focus::Play : focus_ == Focus::Resume ? Focus::WordBook : Focus::Sound;
        else if (k == "Right")
            next = focus_ == Focus::Sound                ? Focus::Play
                   : focus_ == Focus::WordBook && resume ? Focus::Resume
                                                         : Focus::Credits;
        else if (k == "Up")
            next = focus_ == Focus::Sound ? Focus::WordBook : resume ? Focus::Resume : focus_;
        else if (k == "Down")
            next = focus_ == Focus::Resume ? Focus::Play : focus_ == Focus::WordBook ? Focus::Sound : focus_;
        else
            return false;
        focus_ = next;
        showFocus();
        return true;
    }

    Node* focused() const {
        switch (focus_) {
            case Focus::Sound:
                return sound_.get();
            case Focus::Credits:
                return credits_.get();
            case Focus::Resume:
                return resume_ ? resume_.get() : play_.get();
            case Focus::WordBook:
                return wordBook_.get();
            case Focus::Play:
                break;
        }
        return play_.get();
    }

    // A ring round the control the keys are on; shown from the first arrow,
    // so a player using the mouse never sees it.
    void showFocus() {
        Node* n = focused();
        if (!n) return;
        Bounds b = n->contentBounds();
        if (!ring_) {
            ring_ = make<Rect>(1.0f, 1.0f);
            ring_->name = "menuFocus";
            ring_->fill = {1, 1, 1, 0};
            ring_->stroke = {1.0f, 0.84f, 0.25f, 1};
            ring_->strokeWidth = 3;
            view->insert(ring_);
        }
        constexpr float kPad = 6;
        ring_->setSize(b.width() + 2 * kPad, b.height() + 2 * kPad);
        ring_->x = (b.xMin + b.xMax) / 2, ring_->y = (b.yMin + b.yMax) / 2;
        ring_->toFront();
    }

    void stopKeys() {
        if (keys_) game_.eng.removeListener(*keys_);
        keys_.reset();
    }

    // Resume, directly above Play, only while there is a battle to go back to.
    void syncResume() {
        const bool wanted = battleInProgress(game_.loadedSettings);
        if (wanted && !resume_) {
            resume_ = newButton(game_, resumeLook_);
            resume_->name = "resume";
            view->insert(resume_);
        } else if (!wanted && resume_) {
            resume_->removeSelf();
            resume_.reset();
            if (focus_ == Focus::Resume) focus_ = Focus::Play;
            if (ring_ && ring_->visible) showFocus();
        }
    }

    void upgradeRecord() {
        SaveRecord& r = game_.loadedSettings;
        // Keys an older file already has keep their values.
        auto fill = [&r](std::initializer_list<FlagKey> keys) {
            for (const FlagKey& k : keys)
                if (!r.has(k)) r.set(k, false);
        };
        if (!r.has(key::viewTwitter))
            fill({key::viewTwitter, key::viewFacebook, key::videoReviveTicker, key::payReviveTicker});
        if (!r.has(key::viewInstagram)) fill({key::viewInstagram, key::viewTwitch});
    }

    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> node, const std::string& name, float x, float y) {
        node->name = name;
        node->x = x, node->y = y;
        view->insert(node);
        return node;
    }

    void layOut() {
        const float w = game_.eng.contentWidth(), h = game_.eng.contentHeight(), cx = w / 2;
        logoY_ = h * 0.27f;
        lettersY_ = logoY_ - 62;
        const float heroY = h * 0.56f, controlsY = h - 55;

        auto bg = add(make<Image>(kDir + "menuBGTitle.png", w, h), "menuBG", cx, h / 2);
        bg->bleed = Bleed::Extend;
        // A touch that starts off the controls clears the shared pressed marker.
        bg->addTouch([this](TouchEvent& e) {
            if (e.phase != TouchPhase::Moved) pressed_ = false;
            return true;
        });

        light_ = add(artImage(game_, kDir + "menu_vzm_light.png", 300, 300), "heroLight", cx, heroY);
        hero_ = add(artImage(game_, kDir + "menu_zennomekko.png", 230, 230), "hero", cx, heroY);
        add(artImage(game_, kDir + "menu_chip.png", 70, 40), "chip", cx, heroY + 100);

        glow_ = add(artImage(game_, kDir + "menuBGouterglow.png", 320, 200), "logoGlow", cx, logoY_);
        glow_->alpha = 0;

        triangle_ = artImage(game_, kDir + "menu_logo_triangle.png", 130, 110);
        add(triangle_, "logoTriangle", cx, -triangle_->height());

        // The two logo halves meet at the centre line.
        zenno_ = artImage(game_, kDir + "menu_logo_zenno.png", 140, 56);
        zenno_->anchorX = 1;
        add(zenno_, "logoZenno", -10.0f, logoY_);
        mekko_ = artImage(game_, kDir + "menu_logo_mekko1.png", 140, 56);
        mekko_->anchorX = 0;
        add(mekko_, "logoMekko", w + 10, logoY_);

        gear_ = add(artImage(game_, kDir + "menu_logo_gear.png", 44, 44), "logoGear", cx + mekko_->width() / 2, logoY_);
        gear_->visible = false;

        // One centred row of tiles, waiting above the top edge.
        float rowWidth = 0;
        std::vector<std::shared_ptr<Image>> tiles;
        for (const char* letter : kTitleLetters) {
            tiles.push_back(artImage(game_, kDir + "menuBGLogo-" + letter + ".png", 34, 40));
            rowWidth += tiles.back()->width() + 4;
        }
        float x = cx - (rowWidth - 4) / 2;
        for (size_t i = 0; i < tiles.size(); ++i) {
            auto& t = tiles[i];
            add(t, "logoLetter" + std::to_string(i + 1), x + t->width() / 2, -t->height());
            x += t->width() + 4;
        }
        letters_ = tiles;

        addControls(cx, controlsY);

        auto version = game_.eng.newText(game_.config.version, "Rubik-Regular.ttf", 18);
        version->color = {1, 1, 1, 1};
        version->anchorX = version->anchorY = 0;
        add(version, "versionText", 4.0f, 2.0f);
        syncSaveNotice();
    }

    // A player whose progress is not reaching the disk is told so here, in
    // plain words, for as long as it lasts; the log says why in detail.
    void syncSaveNotice() {
        const std::string notice = game_.saveNotice();
        if (notice.empty() || (notice_ && notice_->text() != notice)) {
            if (notice_) notice_->removeSelf(), noticeBack_->removeSelf();
            notice_.reset(), noticeBack_.reset();
        }
        if (notice.empty() || notice_) return;
        const float w = game_.eng.contentWidth();
        notice_ = game_.eng.newText(notice, "Rubik-Regular.ttf", 12, w - 40, TextAlign::Center);
        notice_->color = {1, 0.92f, 0.6f, 1};
        notice_->anchorY = 0;
        noticeBack_ = make<Rect>(w - 24, notice_->height() + 12);
        noticeBack_->fill = {0.05f, 0.05f, 0.1f, 0.8f};
        noticeBack_->anchorY = 0;
        add(noticeBack_, "saveNoticeBack", w / 2, 26.0f);
        add(notice_, "saveNotice", w / 2, 32.0f);
    }

    // Play, Resume and Credits share one pressed marker: a release acts only
    // after a press on one of them.
    TouchListener sharedMarker(void (MenuScene::*act)()) {
        return [this, act](TouchEvent& e) {
            switch (e.phase) {
                case TouchPhase::Began:
                    pressed_ = true;
                    game_.playSound("buttonTap");
                    break;
                case TouchPhase::Ended:
                    if (pressed_) {
                        pressed_ = false;
                        (this->*act)();
                    }
                    break;
                case TouchPhase::Cancelled:
                    pressed_ = false;
                    break;
                case TouchPhase::Moved:
                    break;
            }
            return true;
        };
    }

    void addControls(float cx, float y) {
        ButtonV2Options p;
        p.x = cx, p.y = y;
        p.boxWidth = 150, p.boxHeight = 56;
        p.defaultFile = kDir + "playUp.png";
        p.overFile = kDir + "playDown.png";
        p.onEvent = sharedMarker(&MenuScene::play);
        auto play = newButton(game_, p);
        play->name = "play";
        view->insert(play);
        play_ = play;

        resumeLook_ = p;
        resumeLook_.y = y - 66;
        resumeLook_.defaultFile = kDir + "resumeUp.png";
        resumeLook_.overFile = kDir + "resumeDown.png";
        resumeLook_.onEvent = sharedMarker(&MenuScene::resume);
        syncResume();

        ImageButtonOptions c;
        c.id = "credits";
        c.defaultFile = kDir + "creditsUp.png";
        c.overFile = kDir + "creditsDown.png";
        c.fallbackWidth = c.fallbackHeight = 60;
        c.onPress = [this] {
            pressed_ = true;
            game_.playSound("buttonTap");
        };
        c.onRelease = [this] {
            if (!pressed_) return;
            pressed_ = false;
            openCredits();
        };
        c.onCancel = [this] { pressed_ = false; };
        auto credits = newImageButton(game_, std::move(c));
        credits->x = cx + 118, credits->y = y;
        view->insert(credits);
        credits_ = credits;

        addWordBook(cx - 118, y - 64);

        // Chosen once per build; the sound overlay's switch shows here next time.
        auto sound = artImage(game_, kDir + (game_.g.sfx ? "SoundsOnUp.png" : "SoundsOffUp.png"), 60, 60);
        add(sound, "soundButton", cx - 118, y);
        sound_ = sound;
        Node* s = sound.get();
        sound->addTouch([this, s](TouchEvent& e) {
            switch (e.phase) {
                case TouchPhase::Began:
                    soundPressed_ = true;
                    pressed_ = false;  // not one of the three that share the marker
                    s->xScale = s->yScale = 0.9f;
                    game_.playSound("buttonTap");
                    game_.eng.stage->setFocus(s, e.id);
                    break;
                case TouchPhase::Ended:
                case TouchPhase::Cancelled: {
                    // Judged at full size, so the rim the press shrank away still counts.
                    s->xScale = s->yScale = 1;
                    bool act = soundPressed_ && e.phase == TouchPhase::Ended && s->contentBounds().contains({e.x, e.y});
                    soundPressed_ = false;
                    if (act) game_.eng.scenes->showOverlay("soundFX", {.effect = Effect::Fade, .time = 500});
                    break;
                }
                case TouchPhase::Moved:
                    break;
            }
            return true;
        });
    }

    // The word book: a tab in the teal and white of Play, above Sound.
    void addWordBook(float x, float y) {
        auto group = make<Group>();
        group->name = "wordBook";
        group->x = x, group->y = y;
        auto box = make<Rect>(66.0f, 40.0f);
        box->fill = {0.16f, 0.6f, 0.64f, 1};
        box->stroke = {0.05f, 0.16f, 0.24f, 1};
        box->strokeWidth = 2;
        box->addTouch(sharedMarker(&MenuScene::openWordBook));
        group->insert(box);
        const char* lines[] = {"WORD", "BOOK"};
        for (int i = 0; i < 2; ++i) {
            auto t = game_.eng.newText(lines[i], "ManMachineBB_bolditalic.ttf", 14, 0, TextAlign::Center);
            t->color = {1, 1, 1, 1};
            t->y = i == 0 ? -8.0f : 8.0f;
            group->insert(t);
        }
        view->insert(group);
        wordBook_ = group;
    }

    void openWordBook() {
        game_.eng.scenes->showOverlay("wordBook", {.effect = Effect::Fade, .time = 100, .isModal = true});
    }

    void animateTitle() {
        Tweens& tw = game_.eng.tweens;
        const float cx = game_.eng.contentWidth() / 2;
        auto tap = [this] { game_.playSound("buttonTap"); };

        tw.to(triangle_, {.y = logoY_}, {.time = 300, .delay = 500, .onComplete = tap});
        tw.to(mekko_, {.x = cx}, {.time = 300, .delay = 500});
        tw.to(zenno_, {.x = cx}, {.time = 300, .delay = 500, .onComplete = [this] { logoAssembled(); }});

        // The hero pops, the light behind it turns a little; both at once.
        tw.to(hero_, {.xScale = 1.1f, .yScale = 1.1f},
              {.time = 300,
               .onComplete = [this] { game_.eng.tweens.to(hero_, {.xScale = 1.0f, .yScale = 1.0f}, {.time = 100}); }});
        tw.to(light_, {.rotation = 45.0f}, {.time = 300});
    }

    void logoAssembled() {
        Tweens& tw = game_.eng.tweens;
        for (size_t i = 0; i < letters_.size(); ++i) {
            bool last = i + 1 == letters_.size();
            tw.to(letters_[i], {.y = lettersY_},
                  {.time = 100.0 * static_cast<double>(i + 1), .onComplete = [this, last] {
                       game_.playSound("buttonTap");
                       if (last) game_.eng.tweens.to(glow_, {.alpha = 1.0f}, {.time = 500});
                   }});
        }

        // The second Mekko piece takes the first one's place in the drawing order.
        auto mekko2 = artImage(game_, kDir + "menu_logo_mekko2.png", mekko_->width(), mekko_->height());
        mekko2->name = "logoMekko";
        mekko2->anchorX = mekko_->anchorX, mekko2->anchorY = mekko_->anchorY;
        mekko2->x = mekko_->x, mekko2->y = mekko_->y;
        const auto& kids = view->children();
        auto at = std::find(kids.begin(), kids.end(), mekko_);
        view->insertAt(static_cast<size_t>(at - kids.begin()), mekko2);
        mekko_->removeSelf();
        mekko_ = mekko2;

        gear_->visible = true;
        spinGear(game_.eng.tweens, gear_);
    }

    void play() {
        game_.eng.audio->stop(kMusicChannel);
        SaveRecord& r = game_.loadedSettings;
        r.set(key::videoReviveTicker, false);
        r.set(key::payReviveTicker, false);
        r.set(key::hintCost, 500);
        r.set(key::hintMultip, 0.05);
        game_.writeSettings();
        game_.eng.analytics->logEvent(event::kLevelSelect);
        game_.g.clickedPlayButton = true;
        enter("levelSelect");
    }

    void resume() {
        game_.eng.audio->stop(kMusicChannel);
        game_.eng.analytics->logEvent(event::kResumeGame);
        enter("game");
    }

    void enter(const std::string& scene) {
        SceneManager& s = *game_.eng.scenes;
        s.removeScene(scene);
        // A scene that can't be entered (logged by the manager) leaves the menu as it was, music included.
        if (!s.gotoScene(scene, {.effect = Effect::CrossFade, .time = kCrossFadeMs}))
            game_.playMusic("menuMusic", kMenuVolume);
    }

    void openCredits() {
        game_.eng.scenes->showOverlay("credits", {.effect = Effect::Fade, .time = 100, .isModal = true});
    }

    Game& game_;
    bool pressed_ = false;
    bool soundPressed_ = false;
    float logoY_ = 0, lettersY_ = 0;
    std::shared_ptr<Image> triangle_, zenno_, mekko_, gear_, glow_, hero_, light_;
    std::vector<std::shared_ptr<Image>> letters_;
    NodePtr play_, resume_, credits_, sound_, wordBook_;
    ButtonV2Options resumeLook_;
    std::shared_ptr<Rect> ring_;
    std::shared_ptr<Text> notice_;
    std::shared_ptr<Rect> noticeBack_;
    Focus focus_ = Focus::Play;
    std::optional<ListenerId> keys_;
};

}  // namespace

std::unique_ptr<Scene> newMenuScene(Game& game) { return std::make_unique<MenuScene>(game); }

}  // namespace vz

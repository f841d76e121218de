/*
 * Builds a panel over a dimmed screen with two switches, one for music and one for effects, whose
 * first state is read from the loaded settings. A release on a switch swaps its pair of pictures
 * and calls apply, which changes the running game's flag and the stored setting, then writes the
 * settings out. The dark layer and the close button both end in close. The key listener made in
 * create uses this overlay and its close button by raw pointer, so stopKeys must remove it when
 * hiding begins.
 */
#include "screens/sound_fx.h"

#include <memory>
#include <optional>

#include "kit/art.h"
#include "kit/image_button.h"

namespace vz {

namespace {

const std::string kDir = "images/soundFX/";

class SoundFxOverlay : public Scene {
public:
    explicit SoundFxOverlay(Game& game) : game_(game) {}
    ~SoundFxOverlay() override { stopKeys(); }

    void hide(ScenePhase phase) override {
        if (phase == ScenePhase::Will) stopKeys();
    }

    void create(const Params& params) override {
        // A missing or non-string parameter leaves passMusicBG_ empty, and apply then falls
        // through to the menu track.
        if (params.is_object() && params.contains("passMusicBG") && params["passMusicBG"].is_string())
            passMusicBG_ = params["passMusicBG"].get<std::string>();

        const float w = game_.eng.contentWidth(), h = game_.eng.contentHeight(), cx = w / 2, cy = h / 2;
        auto dim = make<Rect>(w, h);
        dim->name = "soundFXDim";
        dim->bleed = Bleed::Extend;
        dim->x = cx, dim->y = cy;
        dim->fill = {0, 0, 0, 1};
        dim->alpha = 0.75f;
        dim->addTouch([this](TouchEvent& e) {
            if (e.phase == TouchPhase::Ended) close();
            return true;
        });
        view->insert(dim);

        auto box = artImage(game_, kDir + "uiSoundMusicBox.png", 260, 170);
        box->name = "soundFXBox";
        box->x = cx, box->y = cy;
        box->addTouch([](TouchEvent&) { return true; });  // not the dark layer
        view->insert(box);

        // A quarter of the box puts each switch in the middle of its half: for a box 260 wide, 65
        // to either side of the centre.
        const float offset = box->width() / 4;
        addSwitch(Kind::Effects, cx - offset, cy);
        addSwitch(Kind::Music, cx + offset, cy);

        ImageButtonOptions c = closeButtonOptions("soundFXClose");
        c.onRelease = [this] { close(); };
        auto closeButton = newImageButton(game_, std::move(c));
        closeButton->x = cx + box->width() / 2, closeButton->y = cy - box->height() / 2;
        view->insert(closeButton);

        // Escape closes as the close button does; no key reaches the screen below.
        Node* closeNode = closeButton.get();
        keys_ = game_.eng.onKey([this, closeNode](const std::string& k) {
            if (k == "Escape") game_.eng.postTap(*closeNode);
            return true;
        });
    }

private:
    enum class Kind { Effects, Music };

    void close() { game_.eng.scenes->hideOverlay(); }

    // May run twice, from hide and then from the destructor: the reset empties keys_, so the
    // second call removes nothing.
    void stopKeys() {
        if (keys_) game_.eng.removeListener(*keys_);
        keys_.reset();
    }

    void addSwitch(Kind kind, float x, float y) {
        const bool music = kind == Kind::Music;
        const std::string stem = music ? "btnMusic" : "btnSound";
        auto on = artImage(game_, kDir + stem + "On.png", 80, 80);
        auto off = artImage(game_, kDir + stem + "Off.png", 80, 80);
        // Both pictures share one spot and just one is visible at a time, so the visibility of the
        // "On" picture also serves as the switch's state.
        for (auto& img : {on, off}) {
            img->x = x, img->y = y;
            view->insert(img);
        }
        on->name = stem + "On";
        off->name = stem + "Off";
        bool state = game_.loadedSettings.get(music ? key::music : key::sfx);
        on->visible = state;
        off->visible = !state;

        // Inserted after the pictures so that it lies over them and takes the touch for whichever
        // one is showing.
        auto area = make<Rect>(on->width(), on->height());
        area->name = music ? "musicSwitch" : "sfxSwitch";
        area->x = x, area->y = y;
        area->alpha = 0.01f;
        view->insert(area);

        // Raw pointers, because the handler is kept by the area itself: holding the area by
        // shared_ptr there would make it own itself.
        Image* onImg = on.get();
        Image* offImg = off.get();
        Rect* a = area.get();
        auto pressed = std::make_shared<bool>(false);
        area->addTouch([this, kind, onImg, offImg, a, pressed](TouchEvent& e) {
            auto scale = [&](float s) {
                onImg->xScale = onImg->yScale = s;
                offImg->xScale = offImg->yScale = s;
            };
            if (e.phase == TouchPhase::Began) {
                scale(0.9f);
                *pressed = true;
                // The release comes back here even off the switch, so it can't toggle from elsewhere.
                game_.eng.stage->setFocus(a, e.id);
                return true;
            }
            scale(1);
            // Only a touch that began here toggles: one slid on from the box or the dark layer does not.
            bool began = *pressed;
            // The flag was copied to began first, because it is cleared here before the test
            // below. A cancelled touch clears it too but never toggles.
            if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) *pressed = false;
            if (began && e.phase == TouchPhase::Ended && a->contentBounds().contains({e.x, e.y})) {
                bool nowOn = !onImg->visible;
                onImg->visible = nowOn;
                offImg->visible = !nowOn;
                apply(kind, nowOn);
            }
            return true;
        });
    }

    // For music, the flag is already true when playMusic runs, and switching off stops the channel
    // before the flag drops. Effects have no channel to start or stop, so only the flag and the
    // setting change.
    void apply(Kind kind, bool on) {
        if (kind == Kind::Music) {
            if (on) {
                game_.g.music = true;
                if (passMusicBG_ == "boss")
                    game_.playMusic("bossroomMusic", 0.5f);
                else if (passMusicBG_ == "normal")
                    game_.playMusic("backgroundMusic", 0.5f);
                else
                    game_.playMusic("menuMusic", 0.8f);
            } else {
                game_.eng.audio->stop(kMusicChannel);
                game_.g.music = false;
            }
            game_.loadedSettings.set(key::music, on);
        } else {
            game_.g.sfx = on;
            game_.loadedSettings.set(key::sfx, on);
        }
        game_.writeSettings();
    }

    Game& game_;
    std::string passMusicBG_;
    std::optional<ListenerId> keys_;
};

}  // namespace

std::unique_ptr<Scene> newSoundFxOverlay(Game& game) { return std::make_unique<SoundFxOverlay>(game); }

}  // namespace vz

/*
 * Builds the credits overlay and handles its input. Opening it logs an analytics event, then lays
 * the background, logo, scrolling list, store link and close button from back to front on the
 * view. The list is static data that is turned into centred text nodes with one running y. Touch
 * and keyboard meet at the close button: Escape posts a tap on it, so both ways out run the same
 * handler. The key listener takes all keys while the overlay is up, so it has to go as soon as
 * hiding starts, and at the latest in the destructor.
 */
#include "screens/credits.h"

#include <optional>

#include "engine/scroll_view.h"
#include "kit/art.h"
#include "kit/image_button.h"
#include "shell/analytics_events.h"

namespace vz {

namespace {

struct Section {
    const char* heading;
    std::vector<const char*> names;
};

// Who and what made the game. No names of people we can't vouch for: the
// team's own roles, then the free data and libraries the game ships with.
const std::vector<Section>& creditsList() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<Section> kList = {
        {"Vorrik Zenno Mekko Team",
         {"Game design", "Programming", "Word board and battle rules", "Art drawn in code", "Sound synthesised in code",
          "Level and enemy tuning", "Testing"}},
        {"Free Data and Libraries",
         {"SCOWL word list by Kevin Atkinson", "WordNet 3.0 by Princeton University", "Rubik font (SIL OFL)",
          "Chakra Petch font (SIL OFL)", "SDL2 by the SDL project", "SDL2_image, SDL2_mixer, SDL2_ttf",
          "nlohmann-json by Niels Lohmann"}},
    };
    return kList;
}

// Equals the 20 that fillList puts between two names of a section, so one key press moves the list
// by one name.
constexpr float kLineStep = 20;  // a name line

class CreditsOverlay : public Scene {
public:
    explicit CreditsOverlay(Game& game) : game_(game) {}
    // The listener captures this, so it must be gone before the members it uses are.
    ~CreditsOverlay() override { stopKeys(); }

    // Dropped before the fade begins rather than after it, so keys go to the screen below again
    // while the overlay is still fading.
    void hide(ScenePhase phase) override {
        if (phase == ScenePhase::Will) stopKeys();
    }

    void create(const Params&) override {
        game_.eng.analytics->logEvent(event::kUserViewCredits);
        const float w = game_.eng.contentWidth(), h = game_.eng.contentHeight(), cx = w / 2;

        auto bg = make<Image>("images/credits/creditsBG.jpg", w, h);
        bg->name = "creditsBG";
        bg->bleed = Bleed::Extend;
        bg->x = cx, bg->y = h / 2;
        // Returning true swallows touches that miss the controls; without it they would fall
        // through to the screen underneath.
        bg->addTouch([](TouchEvent&) { return true; });
        view->insert(bg);

        auto logo = artImage(game_, "images/credits/creditsLogo.png", 200, 80);
        logo->name = "creditsLogo";
        logo->x = cx, logo->y = h / 6;
        view->insert(logo);

        auto list = make<ScrollView>(w, 300.0f, true);
        list->name = "creditsList";
        // The list's y is its top edge. With h = 480 and a logo 80 high, the logo is centred at
        // 80, ends at 120, and the list starts at 128.
        list->y = logo->y + logo->height() / 2 + 8;
        fillList(list->content(), cx);
        view->insert(list);
        list_ = list;

        addMoreGames(cx, h);
        addClose(w);
    }

private:
    // The running y is moved on before each line is placed. The first heading sits at 20 and its
    // names at 50, 70 and so on to 170 for the seventh; the second heading follows at 210 and its
    // first name at 240.
    void fillList(Group& content, float cx) {
        float y = 0;
        bool first = true;
        int n = 0;
        auto line = [&](const char* s, float size, const std::string& name) {
            auto t = game_.eng.newText(s, "Rubik-Regular.ttf", size, 0, TextAlign::Center);
            t->color = {1, 1, 1, 1};
            t->name = name;
            t->x = cx, t->y = y;
            content.insert(t);
        };
        for (const auto& section : creditsList()) {
            y += first ? 20 : 40;
            first = false;
            line(section.heading, 24, "creditsHeading");
            for (size_t i = 0; i < section.names.size(); ++i) {
                y += i == 0 ? 30 : 20;
                // The number runs on across sections, so node names stay unique: the first name of
                // the second section is creditsName8.
                line(section.names[i], 18, "creditsName" + std::to_string(++n));
            }
        }
    }

    void addMoreGames(float cx, float h) {
        auto more = artImage(game_, "images/credits/creditsMoreGames.jpg", 220, 60);
        more->name = "creditsMoreGames";
        more->x = cx, more->y = h - more->height() / 2 - 12;
        view->insert(more);
        Image* m = more.get();
        more->addTouch([this, m](TouchEvent& e) {
            switch (e.phase) {
                case TouchPhase::Began:
                    morePressed_ = true;
                    m->xScale = m->yScale = 0.9f;
                    // The release comes back here wherever the finger goes.
                    game_.eng.stage->setFocus(m, e.id);
                    break;
                case TouchPhase::Moved:
                    // A move only gives back the full size. The press still counts, so a finger
                    // that wanders and returns to the picture before lifting opens the page.
                    m->xScale = m->yScale = 1;
                    break;
                case TouchPhase::Ended:
                    m->xScale = m->yScale = 1;
                    // Only a touch that began here and ends here opens the store page.
                    if (morePressed_ && m->contentBounds().contains({e.x, e.y})) {
                        const GameConfig& c = game_.config;
                        // The store is read at the moment of release; any value other than "apple"
                        // takes the other address.
                        game_.eng.links->openUrl(game_.g.tarStore == "apple" ? c.moreGamesUrlApple
                                                                             : c.moreGamesUrlOther);
                    }
                    morePressed_ = false;
                    break;
                case TouchPhase::Cancelled:
                    m->xScale = m->yScale = 1;
                    morePressed_ = false;
                    break;
            }
            return true;
        });
    }

    void addClose(float w) {
        ImageButtonOptions c = closeButtonOptions("creditsClose");
        // Already on the first touch.
        c.onPress = [this] { game_.eng.scenes->hideOverlay(Effect::Fade, 100); };
        auto close = newImageButton(game_, std::move(c));
        // Half the button's 47 by 43 plus a margin of 6 from the top right corner: with w = 320
        // the centre is at 290.5, 27.5.
        close->x = w - 47.0f / 2 - 6, close->y = 43.0f / 2 + 6;
        view->insert(close);

        // Escape closes as the close button does, Up and Down scroll the list a
        // line at a time; no key reaches the menu below.
        Node* closeNode = close.get();
        keys_ = game_.eng.onKey([this, closeNode](const std::string& k) {
            if (k == "Escape") game_.eng.postTap(*closeNode);
            // The content's y is the negative of the scroll offset. At y = -60 the offset is 60,
            // so Down asks for 80 and Up for 40.
            if (auto list = list_.lock(); list && (k == "Up" || k == "Down"))
                list->scrollTo(0, -list->content().y + (k == "Down" ? kLineStep : -kLineStep));
            return true;
        });
    }

    // May be called repeatedly: after the first call keys_ is empty and nothing happens, which
    // lets hide and the destructor both use it.
    void stopKeys() {
        if (keys_) game_.eng.removeListener(*keys_);
        keys_.reset();
    }

    Game& game_;
    bool morePressed_ = false;
    // Weak because the view owns the list; the key handler locks it for each use.
    std::weak_ptr<ScrollView> list_;
    std::optional<ListenerId> keys_;
};

}  // namespace

std::unique_ptr<Scene> newCreditsOverlay(Game& game) { return std::make_unique<CreditsOverlay>(game); }

}  // namespace vz

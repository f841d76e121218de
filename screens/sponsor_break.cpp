#include "screens/sponsor_break.h"

#include <cmath>
#include <memory>

#include "kit/art.h"
#include "kit/image_button.h"
#include "shell/simulated_adverts.h"

namespace vz {

namespace {

constexpr Color kScreen{0.02f, 0.03f, 0.07f, 0.94f};
constexpr Color kCream{1.0f, 0.953f, 0.839f, 1};
constexpr Color kCyan{0.184f, 0.839f, 0.91f, 1};
constexpr Color kTrack{1, 1, 1, 0.18f};
// Where the monitor's art leaves room for the player track and the line (from its top).
constexpr float kBarW = 224, kBarH = 4, kTrackY = 152, kLineY = 190;

// Owned by the network's presenter: the engine's listeners and the close
// button hold it weakly, so a network replaced mid-break leaves nothing behind.
class SponsorBreak : public std::enable_shared_from_this<SponsorBreak> {
public:
    SponsorBreak(Game& game, SimulatedAdverts& net) : game_(game), net_(net) {}
    ~SponsorBreak() {
        if (view_) view_->removeSelf();
    }

    void open() {
        close();
        Engine& eng = game_.eng;
        const float w = eng.contentWidth(), h = eng.contentHeight(), cx = w / 2;
        view_ = make<Group>();
        view_->name = "sponsorBreak";

        // Takes every touch made while it is up: the game below is on hold.
        auto shade = make<Rect>(w, h);
        shade->name = "sponsorBreakShade";
        shade->bleed = Bleed::Extend;
        shade->fill = kScreen;
        shade->x = cx, shade->y = h / 2;
        shade->addTouch([](TouchEvent&) { return true; });
        view_->insert(shade);

        auto monitor = artImage(game_, "images/sponsor/bgSponsorBreak.png", 288, 232);
        monitor->x = cx, monitor->y = h * 0.4f;
        view_->insert(monitor);
        const float artTop = monitor->y - monitor->height() / 2;
        // On the monitor's player track: the break runs as a video would.
        auto track = make<Rect>(kBarW, kBarH);
        track->fill = kTrack;
        track->x = cx, track->y = artTop + kTrackY;
        view_->insert(track);
        bar_ = make<Rect>(0.0f, kBarH);
        bar_->fill = kCyan;
        bar_->anchorX = 0;
        bar_->x = cx - kBarW / 2, bar_->y = track->y;
        view_->insert(bar_);

        auto line = eng.newText("A sponsor's video\nwould play here.", "Rubik-Black.ttf", 17, 0, TextAlign::Center);
        line->name = "sponsorBreakText";
        line->color = kCream;
        line->x = cx, line->y = artTop + kLineY;
        view_->insert(line);

        auto note =
            eng.newText("Your reward comes when the countdown ends.", "Rubik-Regular.ttf", 13, 0, TextAlign::Center);
        note->color = kCream;
        note->alpha = 0.85f;
        note->x = cx, note->y = monitor->y + monitor->height() / 2 + 22;
        view_->insert(note);

        auto dial = artImage(game_, "images/sponsor/uiSponsorCountdown.png", 76, 76);
        dial->x = cx, dial->y = note->y + 62;
        view_->insert(dial);
        count_ = eng.newText("", "Rubik-Black.ttf", 30, 0, TextAlign::Center);
        count_->name = "sponsorBreakCountdown";
        count_->color = kCream;
        count_->x = cx, count_->y = dial->y;
        view_->insert(count_);

        ImageButtonOptions c = closeButtonOptions("sponsorBreakClose");
        std::weak_ptr<SponsorBreak> self = weak_from_this();
        c.onRelease = [self] {
            if (auto me = self.lock()) me->net_.closeBreak();
        };
        close_ = newImageButton(game_, std::move(c));
        close_->x = w - 47.0f / 2 - 8, close_->y = 43.0f / 2 + 8;
        view_->insert(close_);

        eng.stage->insert(view_);
        refresh();
        frame_ = eng.onFrame([self](double) {
            if (auto me = self.lock()) me->refresh();
        });
        listenForKeys();
    }

    void close() {
        Engine& eng = game_.eng;
        if (frame_) eng.removeListener(frame_);
        if (keys_) eng.removeListener(keys_);
        frame_ = keys_ = 0;
        if (view_) view_->removeSelf();
        view_.reset();
        close_.reset();
        count_.reset();
        bar_.reset();
    }

private:
    void refresh() {
        if (!view_) return;
        // Whatever opened since (a dialog on a timer) goes under the break.
        view_->toFront();
        double left = net_.msLeft(), total = net_.timing().breakMs;
        count_->setText(std::to_string(static_cast<int>(std::ceil(left / 1000.0))));
        bar_->setWidth(total > 0 ? static_cast<float>(kBarW * (1 - left / total)) : kBarW);
        // Asked first for every key: a listener added since would hear first.
        listenForKeys();
    }

    void listenForKeys() {
        Engine& eng = game_.eng;
        if (keys_) eng.removeListener(keys_);
        std::weak_ptr<SponsorBreak> self = weak_from_this();
        keys_ = eng.onKey([self](const std::string& key) {
            auto me = self.lock();
            if (!me) return false;
            if (key == "Escape" && me->close_) me->game_.eng.postTap(*me->close_);
            return true;
        });
    }

    Game& game_;
    SimulatedAdverts& net_;
    std::shared_ptr<Group> view_;
    std::shared_ptr<ImageButton> close_;
    std::shared_ptr<Text> count_;
    std::shared_ptr<Rect> bar_;
    ListenerId frame_ = 0, keys_ = 0;
};

}  // namespace

void installSponsorBreak(Game& game) {
    auto* net = dynamic_cast<SimulatedAdverts*>(game.eng.adverts.get());
    if (!net) return;
    // Shared by the two calls; it lives as long as the network holds them.
    auto view = std::make_shared<SponsorBreak>(game, *net);
    net->setPresenter({[view] { view->open(); }, [view] { view->close(); }});
}

}  // namespace vz

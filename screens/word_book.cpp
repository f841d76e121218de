/*
 * Shows the words played in battle in a full-screen overlay with a stats panel, a search field,
 * three order tabs and a scrolling list. A change of order or search goes through refresh, which
 * fetches entries_ again, empties the list and returns to the top. fillRows then builds only the
 * rows near the visible part, and a frame listener repeats it as the list moves. Letters from the
 * real keyboard and from the on-screen pad both end in typeLetter. The listeners capture the
 * overlay by raw pointer, so stop must remove them before it goes.
 */
#include "screens/word_book.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "board/meanings.h"
#include "engine/scroll_view.h"
#include "kit/art.h"
#include "kit/image_button.h"

namespace vz {

namespace {

constexpr const char* kFont = "Rubik-Regular.ttf";
constexpr const char* kBold = "Rubik-Black.ttf";
// Each row has this one height, which lets fillRows find row numbers by division and refresh know
// the full extent without building rows.
constexpr float kRowH = 50;
constexpr float kListTop = 178;
// Holds four rows of 40-point keys with gaps of 4 below a margin of 10, which end at 182 and leave
// 14 spare. The list's extent grows by the same amount while the pad is up.
constexpr float kKeyboardH = 196;
constexpr size_t kGlossChars = 52;
const Color kWhite{1, 1, 1, 1};
const Color kDim{0.7f, 0.76f, 0.86f, 1};
const Color kPanel{0.02f, 0.04f, 0.1f, 0.62f};
const Color kTeal{0.12f, 0.62f, 0.66f, 1};
const Color kEdge{0.45f, 0.85f, 0.9f, 1};

std::string number(double v) {
    char buf[32];
    // Whole values lose their decimals and others keep one: 12 gives "12" and 12.5 gives "12.5".
    if (v == std::floor(v) && std::fabs(v) < 1e12)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// The first meaning in one line: "noun: any physical damage to the body...".
std::string meaningLine(Game& game, const std::string& word) {
    auto ms = game.meanings().lookup(word);
    if (ms.empty() || ms[0].glosses.empty()) return "No meaning on record.";
    const Meaning& m = ms[0];
    // The lemma is put in brackets only when it differs from the word played, so an inflected form
    // shows which entry its meaning comes from.
    std::string s = m.partOfSpeech + ": " + (m.lemma != word ? "(" + m.lemma + ") " : "") + m.glosses[0];
    if (s.size() > kGlossChars) {
        // Looks for the last space at or before index 49, so the kept text plus the three dots
        // never exceeds 52 chars. A space at 45 gives 45 + 3 = 48; with no space the text is cut
        // at 49.
        size_t cut = s.rfind(' ', kGlossChars - 3);
        s = s.substr(0, cut == std::string::npos ? kGlossChars - 3 : cut) + "...";
    }
    return s;
}

class WordBookOverlay : public Scene {
public:
    explicit WordBookOverlay(Game& game) : game_(game) {}
    ~WordBookOverlay() override { stop(); }

    const WordBookView& viewState() const { return state_; }

    void hide(ScenePhase phase) override {
        if (phase == ScenePhase::Will) stop();
    }

    void create(const Params&) override {
        const float w = game_.eng.contentWidth(), h = game_.eng.contentHeight(), cx = w / 2;
        auto bg = make<Image>("images/credits/creditsBG.jpg", w, h);
        bg->name = "wordBookBG";
        bg->x = cx, bg->y = h / 2;
        // Takes the touches that nothing above it takes, so they don't reach the menu below.
        bg->addTouch([](TouchEvent&) { return true; });
        view->insert(bg);

        auto title = game_.eng.newText("Word Book", kBold, 26, 0, TextAlign::Center);
        title->color = kWhite;
        title->name = "wordBookTitle";
        title->x = cx, title->y = 30;
        view->insert(title);

        addStats(w);
        addSearchAndOrder();

        auto list = make<ScrollView>(w, h - kListTop - 6, true);
        list->name = "wordBookList";
        list->y = kListTop;
        view->insert(list);
        list_ = list;
        addClose(w);
        // Must come after the search field, the tabs and the list are built: refresh uses
        // searchText_ and the locked list_ without testing them for null.
        refresh();
        frames_ = game_.eng.onFrame([this](double) { fillRows(); });
        keys_ = game_.eng.onKey([this](const std::string& k) { return key(k); });
    }

private:
    void addStats(float w) {
        const WordBookStats& s = game_.wordBook().stats();
        auto panel = make<Rect>(w - 16, 74.0f);
        panel->name = "wordBookStats";
        panel->fill = kPanel;
        panel->stroke = kEdge;
        panel->strokeWidth = 1;
        panel->anchorX = panel->anchorY = 0;
        panel->x = 8, panel->y = 56;
        view->insert(panel);
        const std::string best = s.bestWord.empty() ? "-" : s.bestWord + " (" + number(s.bestScore) + ")";
        // The mean is rounded to a tenth before number sees it, so a near-whole mean prints
        // without decimals: 6.98 becomes 7 and shows as "7", where the bare value would show as
        // "7.0".
        const std::string lines[] = {
            "Words played: " + number(static_cast<double>(s.played)) +
                "     Different: " + number(static_cast<double>(game_.wordBook().size())),
            "Mean score: " + number(std::round(s.meanScore() * 10) / 10) +
                "     Criticals: " + number(static_cast<double>(s.criticals)),
            "Longest: " + (s.longest.empty() ? std::string("-") : s.longest) + "     Best: " + best,
        };
        for (int i = 0; i < 3; ++i) {
            auto t = game_.eng.newText(lines[i], kFont, 13);
            t->color = kWhite;
            t->anchorX = 0;
            t->name = "wordBookStat" + std::to_string(i + 1);
            // Puts the three lines at 72, 93 and 114, inside the panel that runs from 56 to 130.
            t->x = 18, t->y = 56 + 16 + 21.0f * static_cast<float>(i);
            view->insert(t);
        }
    }

    // A box that acts on a release over it, as the game's buttons do.
    std::shared_ptr<Group> pill(Group& parent, const std::string& name, const std::string& label, float x, float y,
                                float w, float h, std::function<void()> act) {
        auto g = make<Group>();
        g->name = name;
        g->x = x, g->y = y;
        auto box = make<Rect>(w, h);
        box->fill = kPanel;
        box->stroke = kEdge;
        box->strokeWidth = 1;
        // The box must stay the first child: refresh takes the front child of each tab as the Rect
        // to colour.
        g->insert(box);
        auto t = game_.eng.newText(label, kBold, 13, 0, TextAlign::Center);
        t->color = kWhite;
        // addSearchAndOrder finds the search field's text by this derived name, so the suffix must
        // match there.
        t->name = name + "Label";
        g->insert(t);
        Rect* b = box.get();
        box->addTouch([this, b, act](TouchEvent& e) {
            if (e.phase == TouchPhase::Began) {
                game_.playSound("buttonTap");
                // With the focus set, the release comes back to this box even when the finger has
                // left it, and the bounds test below then decides whether it counts.
                game_.eng.stage->setFocus(b, e.id);
            } else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
                // The focus is given up before act runs, because act may take this box off the
                // view: "Done" removes the whole pad it sits on. Nothing after act uses b.
                game_.eng.stage->setFocus(nullptr, e.id);
                if (e.phase == TouchPhase::Ended && b->contentBounds().contains({e.x, e.y})) act();
            }
            return true;
        });
        parent.insert(g);
        return g;
    }

    void addSearchAndOrder() {
        const float y = 150;
        search_ = pill(*view, "wordBookSearch", "", 8 + 68, y, 136, 30, [this] { toggleKeyboard(); });
        searchText_ = search_->findAs<Text>("wordBookSearchLabel");
        // Anchored at its left end, 8 in from the edge of the 136-wide box (-68 + 8 = -60), so the
        // text grows to the right as letters are typed.
        searchText_->anchorX = 0;
        searchText_->x = -60;
        struct Tab {
            const char* name;
            const char* label;
            WordBook::Order order;
        };
        const Tab tabs[] = {{"wordBookRecent", "Recent", WordBook::Order::Recent},
                            {"wordBookScore", "Score", WordBook::Order::Score},
                            {"wordBookAZ", "A-Z", WordBook::Order::Alphabet}};
        // Centre of the first tab, whose left edge is at 150. Tabs are 52 wide and step by 56, so
        // the centres fall at 176, 232 and 288 with gaps of 4.
        float x = 150 + 26;
        for (const Tab& t : tabs) {
            WordBook::Order order = t.order;
            // Keyed by the order's number, which refresh compares with the current order to pick
            // the highlighted tab.
            tabs_[static_cast<int>(order)] =
                pill(*view, t.name, t.label, x, y, 52, 30, [this, order] { setOrder(order); });
            x += 56;
        }
    }

    void addClose(float w) {
        ImageButtonOptions c = closeButtonOptions("wordBookClose");
        c.onPress = [this] { game_.eng.scenes->hideOverlay(Effect::Fade, 100); };
        auto close = newImageButton(game_, std::move(c));
        // Half the button's 47 by 43 plus 6 keeps it 6 from the right and top edges.
        close->x = w - 47.0f / 2 - 6, close->y = 43.0f / 2 + 6;
        view->insert(close);
        close_ = close;
    }

    void setOrder(WordBook::Order order) {
        state_.order = order;
        refresh();
    }

    void setSearch(std::string s) {
        state_.search = std::move(s);
        refresh();
    }

    // The words again, from the top, after the order or the search changed.
    void refresh() {
        entries_ = game_.wordBook().words(state_.order, state_.search);
        // Counts the words that match the search, not the rows built for them.
        state_.shown = entries_.size();
        for (auto& [order, tab] : tabs_) {
            auto* box = dynamic_cast<Rect*>(tab->children().front().get());
            box->fill = order == static_cast<int>(state_.order) ? kTeal : kPanel;
        }
        // The trailing underscore stands as a cursor once something is typed; before that a dimmed
        // hint fills the field.
        searchText_->setText(state_.search.empty() ? std::string("Search...") : state_.search + "_");
        searchText_->color = state_.search.empty() ? kDim : kWhite;

        auto list = list_.lock();
        Group& content = list->content();
        // Rows are keyed by their index in entries_, so a new word list makes all built rows
        // stale. The nodes and rows_ must be emptied together, or fillRows would take an index as
        // built and leave a gap.
        content.removeAll();
        rows_.clear();
        // The list's full extent, so the view scrolls over rows not built yet.
        const float extent = kRowH * static_cast<float>(entries_.size()) + (state_.keyboard ? kKeyboardH : 0);
        // With 12 words and the pad up the span is 600 + 196 = 796 high, which lets the last row
        // scroll clear of the pad. The minimum of 1 keeps the height above zero for an empty list.
        auto span = make<Rect>(1.0f, std::max(extent, 1.0f));
        span->anchorX = span->anchorY = 0;
        span->fill = {0, 0, 0, 0};
        content.insert(span);
        list->scrollTo(0, 0);
        // An empty book and a search without matches both end here, and the size of the whole book
        // tells them apart.
        if (entries_.empty()) {
            std::string say = game_.wordBook().size() == 0 ? "The words you play in battle are kept here."
                                                           : "None of your words holds \"" + state_.search + "\".";
            auto t = game_.eng.newText(say, kFont, 14, 280, TextAlign::Center);
            t->color = kDim;
            t->name = "wordBookEmpty";
            t->x = list->width() / 2, t->y = 40;
            content.insert(t);
        }
        // Called after the scroll to the top, because it works from the content's position; the
        // rows are then there without waiting for the next frame.
        fillRows();
    }

    // Builds the rows in view (and one either side) and drops the others.
    void fillRows() {
        auto list = list_.lock();
        if (!list) return;
        // The content's y goes negative as the list scrolls down. At y = -120 in a list 300 high,
        // top is 120 and rows 2 to 8 are in view, so first is 1 and last is 9. The limits keep
        // both within entries_; with no entries last is -1 and nothing is built.
        const float top = -list->content().y;
        const int first = std::max(0, static_cast<int>(top / kRowH) - 1);
        const int last =
            std::min(static_cast<int>(entries_.size()) - 1, static_cast<int>((top + list->height()) / kRowH) + 1);
        for (auto it = rows_.begin(); it != rows_.end();) {
            if (it->first < first || it->first > last) {
                it->second->removeSelf();
                it = rows_.erase(it);
            } else {
                ++it;
            }
        }
        // Rows already built are kept, so a frame in which the list has not moved creates nothing.
        for (int i = first; i <= last; ++i)
            if (!rows_.count(i)) rows_[i] = makeRow(i, list->content());
    }

    // Needs i to be a valid index into entries_, which fillRows ensures. The row is placed by its
    // index alone, so rows can be built in any order; names count from 1.
    NodePtr makeRow(int i, Group& content) {
        const WordBookEntry& e = entries_[static_cast<size_t>(i)];
        auto row = make<Group>();
        row->name = "wordBookRow" + std::to_string(i + 1);
        row->y = kRowH * static_cast<float>(i);
        auto word = game_.eng.newText(e.word, kBold, 17);
        word->name = "wordBookWord";
        word->color = kWhite;
        word->anchorX = 0;
        word->x = 14, word->y = 15;
        row->insert(word);
        // The play count appears only for words played more than once; the best score always does.
        auto figures = game_.eng.newText(
            (e.count > 1 ? "played " + number(e.count) + "x   " : std::string()) + "best " + number(e.best), kFont, 12,
            0, TextAlign::Right);
        figures->color = kEdge;
        figures->anchorX = 1;
        figures->x = 306, figures->y = 16;
        row->insert(figures);
        auto meaning = game_.eng.newText(meaningLine(game_, e.word), kFont, 12);
        meaning->name = "wordBookMeaning";
        meaning->color = kDim;
        meaning->anchorX = 0;
        meaning->x = 14, meaning->y = 35;
        row->insert(meaning);
        auto rule = make<Rect>(296.0f, 1.0f);
        rule->fill = {1, 1, 1, 0.15f};
        rule->anchorX = 0;
        rule->x = 12, rule->y = kRowH - 1;
        row->insert(rule);
        content.insert(row);
        return row;
    }

    // The game's letter keys, under the list, for players without a keyboard.
    void toggleKeyboard() {
        // Flipped first because refresh reads it to size the list. Both ways through end in
        // refresh, so opening or closing the pad also returns the list to its top.
        state_.keyboard = !state_.keyboard;
        if (!state_.keyboard) {
            if (keyboard_) keyboard_->removeSelf();
            keyboard_.reset();
            refresh();
            return;
        }
        const float w = game_.eng.contentWidth(), h = game_.eng.contentHeight();
        auto pad = make<Group>();
        pad->name = "wordBookKeys";
        pad->y = h - kKeyboardH;
        auto back = make<Rect>(w, kKeyboardH);
        back->anchorX = back->anchorY = 0;
        back->fill = {0.02f, 0.03f, 0.08f, 1};
        // Takes touches that fall between the keys, which would otherwise reach the list under the
        // pad.
        back->addTouch([](TouchEvent&) { return true; });
        pad->insert(back);
        constexpr float kKey = 40, kGap = 4;
        for (int i = 0; i < 26; ++i) {
            const char letter = static_cast<char>('a' + i);
            const std::string up(1, static_cast<char>('A' + i));
            ImageButtonOptions k;
            k.id = std::string("wordBookKey_") + letter;
            k.defaultFile = "images/wildCard/up/btnWildCardLetter" + up + "Up.png";
            k.overFile = "images/wildCard/down/btnWildCardLetter" + up + "Down.png";
            k.width = k.height = kKey;
            k.onPress = [this] { game_.playSound("buttonTap"); };
            k.onRelease = [this, letter] { typeLetter(letter); };
            auto b = newImageButton(game_, std::move(k));
            // Seven keys to a row, placed by centre. For z, i is 25: column 4 and row 3, so x = 10
            // + 20 + 4 * 44 = 206 and y = 10 + 20 + 3 * 44 = 162.
            b->x = 10 + kKey / 2 + static_cast<float>(i % 7) * (kKey + kGap);
            b->y = 10 + kKey / 2 + static_cast<float>(i / 7) * (kKey + kGap);
            pad->insert(b);
        }
        // The two keys beside y and z, in the search field's look.
        const float row4 = 10 + 3 * (kKey + kGap) + kKey / 2;
        // The 26 letters end in column 4 of the fourth row, so columns 5 and 6 are free. row4
        // works out at 162, the same height as z.
        pill(*pad, "wordBookKeyBack", "Del", 10 + 5 * (kKey + kGap) + kKey / 2, row4, kKey, kKey,
             [this] { backspace(); });
        pill(*pad, "wordBookKeyDone", "Done", 10 + 6 * (kKey + kGap) + kKey / 2, row4, kKey, kKey,
             [this] { toggleKeyboard(); });
        view->insert(pad);
        keyboard_ = pad;
        refresh();
    }

    void typeLetter(char c) {
        // A search holds at most 20 letters; further ones are dropped without a refresh.
        if (state_.search.size() < 20) setSearch(state_.search + c);
    }
    void backspace() {
        // Does nothing on an empty search, so the list keeps its scroll position.
        if (!state_.search.empty()) setSearch(state_.search.substr(0, state_.search.size() - 1));
    }

    bool key(const std::string& k) {
        // Only single lower-case letters are typed. Other keys not named below, such as digits,
        // change nothing but are still taken.
        if (k.size() == 1 && k[0] >= 'a' && k[0] <= 'z') {
            typeLetter(k[0]);
        } else if (k == "Backspace") {
            backspace();
        } else if (k == "Escape") {
            // With the pad up Escape only puts the pad away; a second press then taps the close
            // button.
            if (state_.keyboard)
                toggleKeyboard();
            else if (auto c = close_.lock())
                game_.eng.postTap(*c);
        } else if (k == "Left" || k == "Right") {
            // Adding 2 and taking the remainder by 3 steps back one without going negative: Left
            // from 0 gives 2, and Right from 2 gives 0. This relies on the orders being numbered 0
            // to 2.
            int o = (static_cast<int>(state_.order) + (k == "Right" ? 1 : 2)) % 3;
            setOrder(static_cast<WordBook::Order>(o));
        } else if (k == "Up" || k == "Down") {
            // scrollTo takes the offset as a positive distance down, so the content's y is negated
            // before one row is added or taken away.
            if (auto list = list_.lock()) list->scrollTo(0, -list->content().y + (k == "Down" ? kRowH : -kRowH));
        }
        return true;  // nothing reaches the menu below
    }

    // Runs from hide and again from the destructor; the resets make the second call do nothing.
    void stop() {
        if (keys_) game_.eng.removeListener(*keys_);
        if (frames_) game_.eng.removeListener(*frames_);
        keys_.reset(), frames_.reset();
    }

    Game& game_;
    WordBookView state_;
    std::vector<WordBookEntry> entries_;
    std::weak_ptr<ScrollView> list_;
    std::weak_ptr<Node> close_;
    std::shared_ptr<Group> search_, keyboard_;
    // Points into the group held by search_, so it is valid only while that group keeps its label.
    Text* searchText_ = nullptr;
    std::map<int, std::shared_ptr<Group>> tabs_;
    std::map<int, NodePtr> rows_;
    std::optional<ListenerId> keys_, frames_;
};

}  // namespace

std::unique_ptr<Scene> newWordBookOverlay(Game& game) { return std::make_unique<WordBookOverlay>(game); }

// Gives null for a null scene or one of another type. The pointer leads to the overlay's own
// state, so it follows later changes and must not be kept after the overlay is gone.
const WordBookView* wordBookView(const Scene* scene) {
    auto* o = dynamic_cast<const WordBookOverlay*>(scene);
    return o ? &o->viewState() : nullptr;
}

}  // namespace vz

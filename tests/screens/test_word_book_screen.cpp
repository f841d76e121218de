// The word book overlay from the title menu: its rows, search by keys and
// by its own letter keys, the three orders, rows built only in view, and
// the way back.
#include <gtest/gtest.h>

#include <string>

#include "engine/scroll_view.h"
#include "harness.h"
#include "screens/word_book.h"
#include "shell/word_book.h"

namespace vz::test {
namespace {

// Each test starts the game, puts words straight into its book, opens the overlay and then acts by
// taps and keys. Results are read from two sides: the overlay's own state through view(), and the
// text of the row nodes on the stage. Words must be recorded before open() in the order they were
// played, since the first listing runs from the latest back.
class WordBookScreen : public ::testing::Test {
protected:
    WordBookScreen() : h("word-book-screen") {}
    void SetUp() override {
        h.log().setEcho(false);
        h.start();
        h.runFor(2000);
    }
    void record(std::initializer_list<std::pair<const char*, double>> words) {
        for (auto [w, score] : words) h.game->wordBook().record(w, score, false);
    }
    // A failed ASSERT in a helper leaves only the helper, so the test itself goes on; view() is
    // written to survive that.
    void open() {
        h.tap("wordBook");
        h.runFor(200);
        ASSERT_EQ(h.engine->scenes->overlayName(), kWordBookOverlay);
    }
    // With no book open this records a failure and returns an empty view, so the caller's checks
    // fail instead of following a null pointer. Ask again after each action rather than keeping
    // the reference, as the overlay may have gone.
    const WordBookView& view() {
        const WordBookView* v = wordBookView(h.engine->scenes->overlay());
        EXPECT_NE(v, nullptr);
        static const WordBookView none;
        return v ? *v : none;
    }
    // Rows are numbered from 1 in the order shown. The word is looked up inside its row because
    // every row uses the same child names. "(none)" also comes back for a row that exists in the
    // list but is out of view and so not built.
    std::string rowWord(int n) {
        Node* row = h.find("wordBookRow" + std::to_string(n));
        auto* g = dynamic_cast<Group*>(row);
        Text* t = g ? g->findAs<Text>("wordBookWord") : nullptr;
        return t ? t->text() : "(none)";
    }
    std::string rowMeaning(int n) {
        auto* g = dynamic_cast<Group*>(h.find("wordBookRow" + std::to_string(n)));
        Text* t = g ? g->findAs<Text>("wordBookMeaning") : nullptr;
        return t ? t->text() : "(none)";
    }
    void key(const std::string& k) {
        h.engine->postKey(k);
        // A posted key is handled when the engine steps, so without this step the checks after it
        // would see the old state.
        h.engine->step(Engine::kStepMs);
    }
    Harness h;
};

TEST_F(WordBookScreen, ListsThePlayedWordsMostRecentFirstWithTheirMeanings) {
    record({{"geese", 9}, {"abacist", 14}, {"harms", 5}});
    open();
    EXPECT_EQ(view().order, WordBook::Order::Recent);
    EXPECT_EQ(view().shown, 3u);
    EXPECT_EQ(rowWord(1), "harms");
    EXPECT_EQ(rowWord(2), "abacist");
    EXPECT_EQ(rowWord(3), "geese");
    // rfind from position 0 tests for a prefix. The played form "harms" is explained through its
    // base word, which the row names in brackets.
    EXPECT_EQ(rowMeaning(1).rfind("noun: (harm) ", 0), 0u) << rowMeaning(1);
    EXPECT_EQ(rowMeaning(2), "No meaning on record.");
    auto* stat = dynamic_cast<Text*>(h.find("wordBookStat1"));
    ASSERT_NE(stat, nullptr);
    EXPECT_NE(stat->text().find("Words played: 3"), std::string::npos) << stat->text();
}

TEST_F(WordBookScreen, TypedLettersNarrowTheListAndBackspaceWidensIt) {
    record({{"cat", 3}, {"scat", 5}, {"dog", 4}, {"act", 2}});
    open();
    key("c");
    key("a");
    EXPECT_EQ(view().search, "ca");
    // The search matches anywhere in a word: "ca" is in "cat" and "scat" but not in "act". "scat"
    // was recorded later, so it leads.
    EXPECT_EQ(view().shown, 2u);
    EXPECT_EQ(rowWord(1), "scat");
    key("q");
    EXPECT_EQ(view().shown, 0u);
    EXPECT_NE(h.find("wordBookEmpty"), nullptr);
    key("Backspace");
    key("Backspace");
    EXPECT_EQ(view().search, "c");
    // Back at "c", "act" matches as well, which makes three; only "dog" stays out.
    EXPECT_EQ(view().shown, 3u);
    EXPECT_EQ(h.engine->scenes->overlayName(), kWordBookOverlay) << "no key reached the menu";
}

// Without a keyboard: the search field opens the game's letter keys.
TEST_F(WordBookScreen, TheSearchFieldOpensLetterKeysThatTypeIntoIt) {
    record({{"cat", 3}, {"dog", 4}, {"god", 6}});
    open();
    EXPECT_EQ(h.find("wordBookKeys"), nullptr);
    h.tap("wordBookSearch");
    EXPECT_TRUE(view().keyboard);
    h.tap("wordBookKey_o");
    h.tap("wordBookKey_d");
    EXPECT_EQ(view().search, "od");
    // Letters must stand together and in order: "od" is in "god" but not in "dog".
    EXPECT_EQ(view().shown, 1u);
    EXPECT_EQ(rowWord(1), "god");
    h.tap("wordBookKeyBack");
    EXPECT_EQ(view().search, "o");
    h.tap("wordBookKeyDone");
    EXPECT_FALSE(view().keyboard);
    EXPECT_EQ(h.find("wordBookKeys"), nullptr);
    // Escape puts the keys away first, then closes the book.
    h.tap("wordBookSearch");
    key("Escape");
    EXPECT_FALSE(view().keyboard);
    EXPECT_EQ(h.engine->scenes->overlayName(), kWordBookOverlay);
    key("Escape");
    h.runFor(300);
    EXPECT_EQ(h.engine->scenes->overlayName(), "");
    EXPECT_EQ(h.engine->scenes->currentName(), "menu");
}

TEST_F(WordBookScreen, TheOrderIsPickedByTabOrByLeftAndRight) {
    // "ant" is played twice but has one row. Its second play makes it the most recent, and its
    // scores of 2 and 4 keep it below "bee" with 7 even when added up.
    record({{"bee", 7}, {"ant", 2}, {"cow", 9}, {"ant", 4}});
    open();
    EXPECT_EQ(rowWord(1), "ant");
    h.tap("wordBookScore");
    EXPECT_EQ(view().order, WordBook::Order::Score);
    EXPECT_EQ(rowWord(1), "cow");
    EXPECT_EQ(rowWord(3), "ant");
    h.tap("wordBookAZ");
    EXPECT_EQ(view().order, WordBook::Order::Alphabet);
    EXPECT_EQ(rowWord(1), "ant");
    EXPECT_EQ(rowWord(2), "bee");
    // The orders run Recent, Score, Alphabet and wrap round: Right from the last goes to the
    // first, and Left from the first goes back to the last.
    key("Right");
    EXPECT_EQ(view().order, WordBook::Order::Recent);
    key("Left");
    EXPECT_EQ(view().order, WordBook::Order::Alphabet);
}

// A long book builds only the rows in view; scrolling builds the next ones.
TEST_F(WordBookScreen, OnlyTheRowsInViewAreBuilt) {
    h.engine->storage.setDurable(false);  // 400 saves of the book, none of them waiting for the disk
    for (int i = 0; i < 400; ++i) {
        std::string w = "w";
        // Writes i in base 26, lowest digit first, after a "w": 0 gives "wa", 25 "wz", 26 "wab".
        // The size test lets 0 have its one letter. All 400 words differ, so none share a row.
        for (int n = i; n > 0 || w.size() == 1; n /= 26) w += static_cast<char>('a' + n % 26);
        h.game->wordBook().record(w, i, false);
    }
    open();
    EXPECT_EQ(view().shown, 400u);
    auto* list = dynamic_cast<ScrollView*>(h.find("wordBookList"));
    ASSERT_NE(list, nullptr);
    auto rows = [&] {
        int n = 0;
        for (const auto& c : list->content().children()) n += c->name.rfind("wordBookRow", 0) == 0;
        return n;
    };
    EXPECT_LE(rows(), 12);
    EXPECT_EQ(h.find("wordBookRow200"), nullptr);
    // One Down for each row takes the view to the middle of the list, where row 200 has to exist
    // and row 1 must have been dropped again. Half the list still lies beyond, which leaves the
    // drag below room to move.
    for (int i = 0; i < 200; ++i) key("Down");
    EXPECT_NE(h.find("wordBookRow200"), nullptr);
    EXPECT_EQ(h.find("wordBookRow1"), nullptr);
    EXPECT_LE(rows(), 12);
    // A drag scrolls it too.
    Bounds b = list->contentBounds();
    const float x = (b.xMin + b.xMax) / 2, y = b.yMax - 20;
    const float before = list->content().y;
    h.touchAt(TouchPhase::Began, {x, y});
    // Ten moves of 20 each carry the finger 200 towards smaller y, and the content has to follow
    // it.
    for (int i = 1; i <= 10; ++i) h.touchAt(TouchPhase::Moved, {x, y - 20.0f * static_cast<float>(i)});
    h.touchAt(TouchPhase::Ended, {x, y - 200});
    EXPECT_LT(list->content().y, before);
}

TEST_F(WordBookScreen, TheMenuKeysReachTheButton) {
    // Nothing is recorded here, so the book opens empty. The other tests open it by tap; this one
    // depends on where the menu's selection starts and how its buttons lie.
    key("Left");  // onto Sound
    key("Up");    // onto the word book
    key("Enter");
    h.runFor(200);
    EXPECT_EQ(h.engine->scenes->overlayName(), kWordBookOverlay);
    EXPECT_NE(h.find("wordBookEmpty"), nullptr) << "an empty book says where its words come from";
}

}  // namespace
}  // namespace vz::test

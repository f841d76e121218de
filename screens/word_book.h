#pragma once
// The word book overlay ("wordBook"), opened modal from the title menu: the
// all-time figures, then every word the player has played with its count,
// best score and meaning, in the order picked (recent, score, A-Z), narrowed
// by a search typed on the keyboard or on its own on-screen letter keys.
// Only the rows in view are built, so a book of thousands scrolls as one of ten.
// Keys: letters and Backspace edit the search, Left and Right change the
// order, Up and Down scroll, Escape closes the letter keys, then the book.
#include <memory>
#include <string>

#include "engine/scene.h"
#include "shell/game.h"
#include "shell/word_book.h"

namespace vz {

inline constexpr const char* kWordBookOverlay = "wordBook";

// What the overlay shows, for `state` lines and tests.
struct WordBookView {
    WordBook::Order order = WordBook::Order::Recent;
    std::string search;
    size_t shown = 0;  // words that match the search
    bool keyboard = false;
};

std::unique_ptr<Scene> newWordBookOverlay(Game& game);
// The view of the open word book, or nullptr when `scene` is not one.
const WordBookView* wordBookView(const Scene* scene);

}  // namespace vz

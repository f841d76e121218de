#pragma once
// The video drop tiles of rack slots 5 and 10 ("timerForEDrop1/2"): the
// cover that offers a free letter for a video or 100 coins, the unlocked
// tile that opens the letter chooser, the 300-second cool-down after a valid
// word with its letter, and the countdowns kept in the save (vidOne,
// vidTwo). Also the board's side of the chooser, for wildcards too: it opens
// it, follows its choice and puts the chosen letter into the input row.
// While it lives it holds its SpecialHooks and game.openFreeLetter; the
// chooser reaches it through the battle in progress.
#include <array>
#include <memory>
#include <optional>

#include "board/battle_ports.h"
#include "board/board_common.h"
#include "board/input_row.h"
#include "board/rack.h"
#include "kit/image_button.h"
#include "shell/game.h"

namespace vz {

inline constexpr int kDropTileCooldown = 300;  // seconds
inline constexpr double kFreeLetterPrice = 100;

class DropTiles {
public:
    struct Tile {
        int slot = 0;                      // 5 or 10
        int counter = 0;                   // seconds of cool-down left; 300 or more: ready
        bool enabled = false;              // the countdown runs
        bool selected = false;             // its chooser chose a letter that is in play
        bool covered = false;              // the ready cover is up
        bool cooling = false;              // the cool-down cover is laid
        std::shared_ptr<ImageButton> btn;  // the ready cover
        std::shared_ptr<Group> eimage;     // the cool-down cover with its timer
        std::shared_ptr<Text> timerText;
        TimerId main = 0;  // the one-second tick

        // The tile stands in its slot to be touched.
        bool open() const { return !covered && !cooling; }
    };

    // `layer` is the rack's (board-local); the covers go over the slots.
    DropTiles(Game& game, BattleValues& values, Rack& rack, InputRow& inputs, Group& layer, SpecialHooks& hooks,
              BattleScreenPort& screen);
    ~DropTiles();
    DropTiles(const DropTiles&) = delete;
    DropTiles& operator=(const DropTiles&) = delete;

    // Tile 1 is slot 5's, tile 2 slot 10's.
    const Tile& tile(int n) const { return tiles_[static_cast<size_t>(n - 1)]; }
    // Unlocks the tile whose cover was touched last.
    void openFreeLetter();

    // The letter chooser's: the code slot `slot` holds while it is open, and its close.
    void chooserCode(int slot, int code);
    void chooserClosed(int slot, bool chosen, bool videoTile);

private:
    Tile* tileOf(int slot);
    void lay(LetterSlot& s, bool afterWord);
    void layCover(Tile& t, LetterSlot& s);
    void layCooldown(Tile& t, LetterSlot& s);
    void clearCovers(Tile& t);
    void startTick(Tile& t);
    void tick(Tile& t);
    void becomeReady(Tile& t);
    void save(const Tile& t);

    void touchCover(Tile& t);
    void openOffer();
    void payCoins(const std::shared_ptr<std::weak_ptr<Group>>& offer);

    void openChooser(LetterSlot& s, bool videoTile);
    bool letterKey(int code);
    void startCooldown();

    Game& game_;
    BattleValues& values_;  // the battle's
    BattleScreenPort& screen_;
    Rack& rack_;
    InputRow& inputs_;
    std::shared_ptr<Group> layer_ = make<Group>();
    std::array<Tile, 2> tiles_;
    int lastTouched_ = 0;  // the tile openFreeLetter unlocks, 1 or 2
    bool offerPending_ = false;
    TimerId offerWait_ = 0;  // the offer waits up to four seconds for a video
    int offerChecks_ = 0;
    // A typed letter the chooser opens with, for the tap its key posted.
    struct TypedLetter {
        int slot = 0, code = 0;
        double at = 0;
    };
    std::optional<TypedLetter> typed_;
    Lifetime life_;
};

}  // namespace vz

#include "board/hot_potato.h"

#include <algorithm>
#include <string>

#include "shell/services.h"

namespace vz {

namespace {

constexpr const char* kArt = "images/letters/specials/hotpotato/";
constexpr double kBlinkMs = 1000;
constexpr int kRollSides = 10, kRollHits = 2;  // two chances in ten
constexpr int kPotatoStep = 15;                // the tutorial's hot potato page

// Fuse by presses survived: yellow, orange, red; grey once blown. The red
// and the grey are as deep as they can go while the letter on them keeps a
// contrast of 4.5:1 at the foot of the face, where its shading is darkest.
constexpr Color kFuseTint[] = {
    {1.0f, 0.86f, 0.22f, 1}, {1.0f, 0.55f, 0.12f, 1}, {1.0f, 0.32f, 0.26f, 1}, {0.58f, 0.58f, 0.61f, 1}};
// The glyph's navy deepened to near black on a potato: the tints are darker
// than the cream of a plain tile.
constexpr Color kPotatoInk{0.3f, 0.3f, 0.3f, 1};

std::string art(const std::string& file) { return std::string(kArt) + file; }

}  // namespace

HotPotatoes::HotPotatoes(Game& game, Rack& rack, InputRow& inputs, BoardFramePort& frame, BattleScreenPort& screen)
    : game_(game), frame_(frame), screen_(screen), rack_(rack), inputs_(inputs), skel_(game) {
    loadedAtLevel1_ = game.g.level == 1;
    bump_ = readEmitterDescription(game.eng.resources, "Bump.json");
}

// The hooks capture this object, so it must outlive any call to them. Only tilePicked and
// tileReturned chain to an earlier listener; the others replace whatever was set.
void HotPotatoes::install(SpecialHooks& hooks) {
    hooks.rollHotPotato = [this](LetterSlot& s) { roll(s); };
    hooks.restoreHotPotato = [this](LetterSlot& s, const TimedTile& t) { return restore(s, t); };
    hooks.timedTile = [this](const LetterSlot& s) -> std::optional<TimedTile> {
        const Fuse* f = fuseOf(s);
        // A blown tile reports nothing, so only fuses of 0 to 2 are handed out here, the same
        // range that restore accepts.
        if (!f || f->duration >= kFuse) return std::nullopt;
        return TimedTile{"potato", static_cast<double>(f->duration)};
    };
    // The drop tiles may listen to the same moves: whoever was there first still hears them.
    hooks.tilePicked = [this, before = hooks.tilePicked](LetterSlot& s, InputBox& box) {
        if (before) before(s, box);
        // Whatever this slot sent before has been played or lost by now.
        auto& waiting = collector_[static_cast<size_t>(s.number - 1)];
        waiting.reset();
        // The slot must still hold its letter's code and picture at this point, or fuseOf would
        // drop the fuse instead of handing it over. A blown tile waits too, with duration 3, and
        // so comes back grey.
        if (Fuse* f = fuseOf(s)) {
            waiting = Waiting{f->duration, f->code};
            if (f->light) game_.eng.tweens.cancelNode(f->light.get());
            fuses_[static_cast<size_t>(s.number - 1)].reset();
        }
    };
    hooks.tileReturned = [this, before = hooks.tileReturned](LetterSlot& s, InputBox& box) {
        if (before) before(s, box);
        if (box.fromSlot < 1 || box.fromSlot > kRackSize) return;
        auto& waiting = collector_[static_cast<size_t>(box.fromSlot - 1)];
        // The code must match the letter that came home; a different letter stays plain and leaves
        // the entry as it was.
        if (!waiting || waiting->code != s.id) return;
        const int duration = waiting->duration;
        waiting.reset();
        dress(s, duration);
    };
    hooks.advanceHotPotatoes = [this] { redPotTIme(); };
    hooks.loseHotPotato = [this](LetterSlot& s) { lose(s); };
    hooks.potatoFuse = [this](const LetterSlot& s) { return note(s); };
    hooks.setPotatoFuse = [this](LetterSlot& s, std::optional<int> fuse) { apply(s, fuse); };
}

// Erases a stale fuse as it looks. Comparing the picture as well as the code catches a slot
// redrawn with the same letter, where the code alone would still match.
HotPotatoes::Fuse* HotPotatoes::fuseOf(const LetterSlot& slot) {
    auto& f = fuses_[static_cast<size_t>(slot.number - 1)];
    // Rebuilt with another tile by someone else: the potato went with the old one.
    if (f && (f->code != slot.id || f->picture.lock() != slot.image)) f.reset();
    return f ? &*f : nullptr;
}

// The const lookup applies the same test but leaves a stale entry in place, so live and note can
// ask without changing anything.
const HotPotatoes::Fuse* HotPotatoes::fuseOf(const LetterSlot& slot) const {
    const auto& f = fuses_[static_cast<size_t>(slot.number - 1)];
    if (!f || f->code != slot.id || f->picture.lock() != slot.image) return nullptr;
    return &*f;
}

int HotPotatoes::live() const {
    int n = 0;
    for (int s = 1; s <= kRackSize; ++s)
        if (const Fuse* f = fuseOf(rack_.slot(s)); f && f->duration < kFuse) ++n;
    // A waiting potato counts while its letter is in the row; a swap or a deal
    // that emptied the row took it away.
    for (int b = 1; b <= kInputBoxes; ++b) {
        const InputBox& box = inputs_.box(b);
        if (!box.holdsLetter() || box.fromSlot < 1 || box.fromSlot > kRackSize) continue;
        const auto& w = collector_[static_cast<size_t>(box.fromSlot - 1)];
        if (w && w->duration < kFuse) ++n;
    }
    return n;
}

void HotPotatoes::roll(LetterSlot& slot) {
    if (slot.dropSlot() || !isDrawnCode(slot.id) || game_.g.level < 2) return;
    const int r = game_.rng.range(1, kRollSides);
    // Rolls of 1 and 2 hit, 3 to 10 miss. With one potato on the rack and one waiting in the row,
    // live() is 2 and even a hit is refused.
    if (r > kRollHits || live() >= kMostLive) return;
    dress(slot, 0);
}

bool HotPotatoes::restore(LetterSlot& slot, const TimedTile& saved) {
    if (slot.dropSlot() || !isDrawnCode(slot.id) || game_.g.level < 2) return false;
    // The cast drops any fraction, so 2.9 restores as 2, while 3 is refused as already blown.
    const int duration = static_cast<int>(saved.duration);
    if (saved.name != "potato" || duration < 0 || duration >= kFuse) return false;
    // A save holding more than the game ever deals keeps only the first two.
    if (live() >= kMostLive) return false;
    dress(slot, duration);
    return true;
}

std::optional<int> HotPotatoes::note(const LetterSlot& slot) const {
    const Fuse* f = fuseOf(slot);
    if (!f) return std::nullopt;
    return f->duration;
}

void HotPotatoes::apply(LetterSlot& slot, std::optional<int> note) {
    // Cleared even without a note, so a plain letter shuffled into this slot can't inherit the old
    // fuse. The clamp lets 3 through, which keeps a blown tile grey after the move.
    fuses_[static_cast<size_t>(slot.number - 1)].reset();
    if (note && isDrawnCode(slot.id)) dress(slot, std::clamp(*note, 0, kFuse));
}

void HotPotatoes::lose(LetterSlot& slot) {
    if (!fuseOf(slot)) return;
    fuses_[static_cast<size_t>(slot.number - 1)].reset();
    // The tint and the added layers sit on the picture itself, so dropping the fuse alone would
    // leave the tile looking like a potato.
    rack_.rebuildPicture(slot);
}

void HotPotatoes::dress(LetterSlot& slot, int duration) {
    // Without a complete picture nothing is laid and no fuse is stored.
    if (!slot.image || !slot.tileUp || !slot.tileDown) return;
    Fuse f;
    f.duration = duration;
    f.code = slot.id;
    f.picture = slot.image;
    slot.tileUp->path = art("btnHotPotatoWhiteBoxDown.png");
    slot.tileDown->path = art("btnHotPotatoWhiteBox.png");
    // Over the face, under the glyph: the corner box; over all, pips and light.
    f.cornerBox = newSizedImageNoDimensions(game_, art("btnHotPotatoTileBox.png"));
    slot.image->insertAt(2, f.cornerBox);
    f.pips = newSizedImageNoDimensions(game_, art("icnFusePips1.png"));
    f.pips->name = "potatoPips" + std::to_string(slot.number);
    slot.image->insert(f.pips);
    f.light = newSizedImageNoDimensions(game_, art("btnHotPotatoLight.png"));
    f.light->name = "potatoLight" + std::to_string(slot.number);
    slot.image->insert(f.light);
    auto& stored = fuses_[static_cast<size_t>(slot.number - 1)];
    stored = std::move(f);
    // Painted from the stored copy, since f has been moved from. Only a live fuse goes on to
    // blink, starting from a dark light.
    paint(slot, *stored);
    if (duration < kFuse) {
        stored->light->alpha = 0;
        blink(stored->light, true);
        firstSeen();
    }
}

void HotPotatoes::paint(LetterSlot& slot, Fuse& f) {
    const Color tint = kFuseTint[std::clamp(f.duration, 0, kFuse)];
    for (auto& layer : {slot.tileUp, slot.tileDown, f.cornerBox, f.light})
        if (layer) layer->tint = tint;
    if (slot.contentLetter) slot.contentLetter->tint = kPotatoInk;
    const int left = kFuse - f.duration;
    f.pips->visible = left > 0;
    if (left > 0) f.pips->path = art("icnFusePips" + std::to_string(left) + ".png");
    if (left <= 0) {
        game_.eng.tweens.cancelNode(f.light.get());
        f.light->visible = false;
    }
}

// Each fade starts the opposite one when it completes. The callback holds the light weakly, so the
// chain doesn't keep a discarded light alive, and it stops at a hidden one.
void HotPotatoes::blink(const std::shared_ptr<Image>& light, bool in) {
    std::weak_ptr<Image> weak = light;
    // A removed light stops its tween without completing, which ends the chain.
    game_.eng.tweens.to(light, {.alpha = in ? 1.0f : 0.0f},
                        {.time = kBlinkMs, .onComplete = life_.guard([this, weak, in] {
                             if (auto l = weak.lock(); l && l->visible) blink(l, !in);
                         })});
}

void HotPotatoes::redPotTIme() {
    collector_.fill(std::nullopt);  // defused: those letters are spent on this press
    bool blew = false;
    for (int n = 1; n <= kRackSize; ++n) {
        LetterSlot& s = rack_.slot(n);
        Fuse* f = fuseOf(s);
        // Blown tiles stay on the rack but are skipped, so each explodes only once.
        if (!f || f->duration >= kFuse) continue;
        ++f->duration;
        paint(s, *f);
        if (f->duration >= kFuse) {
            explode(s, *f);
            blew = true;
        }
    }
    // Saved once after the loop, so the record has every fuse aged and all damage taken: two
    // blasts in one press cost 10 health and one save.
    if (blew && game_.saveSettings) game_.saveSettings();
}

void HotPotatoes::explode(LetterSlot& slot, Fuse&) {
    SkeletonParams p;
    p.jsonFileName = "explosion_medium_refined";
    p.location = "images/explosion_medium/";
    p.image = "explosion.png";
    p.animationName = "animation";
    p.loop = false;
    p.speed = 1000;
    auto blast = skel_.createSkeleton(p);
    blast->name = "potatoBlast" + std::to_string(slot.number);
    std::weak_ptr<SkeletonGroup> weak = blast;
    blast->view->state.onComplete = [weak](const std::string&) {
        if (auto b = weak.lock()) b->removeSkeleton();
    };
    // Inside the slot's group, so it goes with the board.
    blast->x = blast->y = 0;
    slot.holder->insert(blast);
    if (bump_) playParticles(game_.eng, *slot.holder, bump_, {.seed = ++bumpSeed_});
    game_.playSound("enemyExplode");

    Globals& g = game_.g;
    g.curPlayerHealth = std::max(0.0, g.curPlayerHealth - kBlast);
    frame_.updatePlayerHealth(false, kBlast);
}

void HotPotatoes::firstSeen() {
    if (tutorialAsked_ || loadedAtLevel1_) return;
    tutorialAsked_ = true;
    screen_.tutorialOnce(kPotatoStep, {});
}

}  // namespace vz

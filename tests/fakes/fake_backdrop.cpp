// Stand-in for the backdrop: an empty root behind everything; its scrolling,
// shake and decoration timer are written down.
#include "battle/backdrop.h"
#include "shell/services.h"
#include "tests/fakes/battle_fakes.h"

namespace vz {

struct Backdrop::Impl {
    Game& game;
    std::shared_ptr<Group> root = make<Group>();
};

Backdrop::Backdrop(Game& game, int level) : impl_(std::make_unique<Impl>(Impl{game})) {
    impl_->root->name = "fakeBackdrop";
    fakes::calls().push_back("backdrop.build " + std::to_string(level));
    // Both slots hold lambdas that capture this, so a call through game.battleOps reaches the same
    // logging method as a direct call, and neither slot may outlive the object.
    game.battleOps.moveBackgrounds = [this](int steps, int direction, double ms) {
        moveBackgrounds(steps, direction, ms);
    };
    game.battleOps.shakeScreen = [this] { shakeScreen(); };
}

// Empties both slots without checking who filled them, so a replacement backdrop has to be built
// after this one is destroyed. The scene group shares ownership of root, so root must be taken out
// of the tree explicitly.
Backdrop::~Backdrop() {
    impl_->game.battleOps.moveBackgrounds = nullptr;
    impl_->game.battleOps.shakeScreen = nullptr;
    impl_->root->removeSelf();
}

void Backdrop::setParentAdventure(Group& sceneGroup) { sceneGroup.insertAt(0, impl_->root); }

void Backdrop::moveBackgrounds(int steps, int direction, double ms) {
    fakes::calls().push_back("backdrop.move " + std::to_string(steps) + " " + std::to_string(direction) + " " +
                             numberText(ms));
}

void Backdrop::shakeScreen() { fakes::calls().push_back("backdrop.shake"); }

TimerId Backdrop::startAnimatedFunction(int level, int group) {
    fakes::calls().push_back("backdrop.decorations " + std::to_string(level) + " " + std::to_string(group));
    // The callback is empty: the caller gets a real timer id, but no tick changes anything.
    return impl_->game.eng.timers.every(250, 0, [] {});
}

const std::shared_ptr<Group>& Backdrop::root() const { return impl_->root; }

}  // namespace vz

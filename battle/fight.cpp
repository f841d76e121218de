#include "battle/fight.h"

#include "battle/enemies/roster.h"
#include "shell/services.h"

namespace vz {

Fight::Fight(Game& game, Group& view, const BattlePorts& ports) : game(game), view(view), ports(ports), effects(game) {
    lootLayer->name = "lootLayer";
    fighters->name = "fighters";
    effectsLayer->name = "battleEffects";
}

void Fight::showPool() {
    if (poolText) changeText(*poolText, game.loadedSettings.get(key::pool));
}

void Fight::discard(const std::shared_ptr<EffectActor>& actor) {
    if (!actor) return;
    actor->pause();
    actor->remove();
    if (actor->group) actor->group->removeSelf();
}

void Fight::replaceHero() {
    discard(game.battle.player);
    auto hero = std::make_shared<Hero>(fighterContext());
    hero->start();
    hero->group->name = "hero";
    fighters->insert(hero->group);
    game.battle.player = hero;
    ports.frame.setPlayerPortrait(hero->fill);
}

void Fight::replaceEnemy(const std::string& kind) {
    discard(game.battle.enemy);
    game.battle.enemy = createEnemy(fighterContext(), kind);
    if (!game.battle.enemy) return;
    game.battle.enemy->group->name = "enemy";
    fighters->insertAt(0, game.battle.enemy->group);
}

}  // namespace vz

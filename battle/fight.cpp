/*
 * Sets up the layers one battle screen shares and swaps the fighters in them. A replacement
 * discards the old actor, builds the new one from fighterContext, and puts it both in values and
 * in the fighters layer.
 */
#include "battle/fight.h"

#include "battle/enemies/roster.h"
#include "shell/services.h"

namespace vz {

Fight::Fight(Game& game, BattleValues& values, Group& view, const BattlePorts& ports)
    : game(game), values(values), view(view), ports(ports), effects(game) {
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
    // Removing the actor is not enough: its group is detached from the display separately.
    if (actor->group) actor->group->removeSelf();
}

void Fight::replaceHero() {
    discard(values.player);
    auto hero = std::make_shared<Hero>(fighterContext());
    hero->start();
    hero->group->name = "hero";
    fighters->insert(hero->group);
    values.player = hero;
    ports.frame.setPlayerPortrait(hero->fill);
}

void Fight::replaceEnemy(const std::string& kind) {
    discard(values.enemy);
    values.enemy = createEnemy(fighterContext(), kind);
    // An unknown kind leaves values.enemy null, so callers must allow for no enemy.
    if (!values.enemy) return;
    values.enemy->group->name = "enemy";
    fighters->insertAt(0, values.enemy->group);
}

}  // namespace vz

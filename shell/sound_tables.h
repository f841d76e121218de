/*
 * Supplies the rows that start-up walks through, loading each file and storing the resulting id in
 * the game under the row's key. A new piece therefore needs just a new row here, and a renamed key
 * must be renamed wherever it is looked up.
 */
#pragma once
// The sound-effect and music tables: key and file of every piece.
#include <utility>

namespace vz {

// These ids go into game.sounds by plain assignment, so a key used twice would keep the later
// row's file. A file that can't be found is warned about and still loaded by the name given here.
inline constexpr std::pair<const char*, const char*> kSoundTable[] = {
    {"defeatBoss", "audio/sfx_beat_final_boss.mp3"},
    {"buttonTap", "audio/sfx_button_tap.mp3"},
    {"cancelInput", "audio/sfx_cancel_letter_tile.mp3"},
    {"enemyExplode", "audio/sfx_explode.mp3"},
    {"gameOver", "audio/sfx_game_over.mp3"},
    {"attack1", "audio/sfx_VZM_melee.mp3"},
    {"attack2", "audio/sfx_VZM_melee2.mp3"},
    {"attack3", "audio/sfx_VZM_shoot.mp3"},
    {"slideInput", "audio/sfx_slide_tile.mp3"},
    {"selectLetter", "audio/sfx_tap_letter_tile.mp3"},
    {"correct", "audio/sfx_word_correct.mp3"},
    {"incorrect", "audio/sfx_word_incorrect.mp3"},
    {"heroCharge", "audio/sfx_vzm_charge.mp3"},
    {"introCharge", "audio/sfx_intro_charge.mp3"},
    {"enemyAlert", "audio/sfx_enemyattack_alert.mp3"},
    {"tutorialText", "audio/sfx_tutorial_text.mp3"},
    {"teleportIn", "audio/sfx_begin_level.mp3"},
    {"teleportOut", "audio/sfx_teleport_out.mp3"},
    {"heroKnockback", "audio/sfx_vzm_knockback.mp3"},
    {"minibossIntro", "audio/sfx_miniboss_intro.mp3"},
    {"bossIntro", "audio/sfx_finalboss_intro.mp3"},
    {"powerupCure", "audio/sfx_powerup_cure.mp3"},
    {"powerupFreeze", "audio/sfx_powerup_freeze.mp3"},
    {"powerupHeal", "audio/sfx_powerup_heal.mp3"},
    {"powerupMultiplier", "audio/sfx_powerup_multiplier.mp3"},
    {"powerupShield", "audio/sfx_powerup_shield.mp3"},
    {"buyItem", "audio/sfx_buy_item.mp3"},
    {"enemyMelee", "audio/sfx_enemyattack_melee.mp3"},
    {"enemyProjectile", "audio/sfx_enemyattack_proj.mp3"},
    {"getCoin", "audio/sfx_get_coin.mp3"},
    {"playerHit", "audio/sfx_player_hit.mp3"},
    {"critical", "audio/critical.mp3"},
};

// Kept apart from the effects because these ids go into game.musics, so a key here can't clash
// with one above.
inline constexpr std::pair<const char*, const char*> kMusicTable[] = {
    {"menuMusic", "audio/music_menu.mp3"},
    {"levelSelectSounds", "audio/music_level_select.mp3"},
    {"backgroundMusic", "audio/BGM3Default.mp3"},
    {"bossroomMusic", "audio/BossTheme.mp3"},
};

}  // namespace vz

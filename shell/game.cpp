/*
 * Ties the engine's services to what the scenes share: sounds and music under the player's
 * settings, the dictionary, the meanings, the daily record, the word book and the settings file.
 * The shared objects are built on first request and then reused. The word book also hooks into the
 * engine's frames and system events so that its changes reach the disk in batches, and the
 * destructor undoes this in order: scenes, listeners, then the book.
 */
#include "shell/game.h"

#include "board/meanings.h"
#include "board/word_checker.h"
#include "engine/log.h"
#include "shell/daily_record.h"
#include "shell/word_book.h"

namespace vz {

Game::Game(Engine& engine, GameConfig cfg) : eng(engine), config(std::move(cfg)) {}

// The scenes are built on this game and reach into it as they go.
Game::~Game() {
    if (eng.scenes) eng.scenes->destroyAll();
    // Both listeners use wordBook_ without a null check, so they must be gone before it is reset.
    if (wordBookFrames_) eng.removeListener(*wordBookFrames_);
    if (wordBookSystem_) eng.removeListener(*wordBookSystem_);
    wordBook_.reset();  // its last words go to the disk now
}

BattleInProgress* Game::battleInProgress() const {
    if (!eng.scenes) return nullptr;
    // A cross-cast from the scene to its BattleHost side; it gives null both when no such scene is
    // found and when the scene is not a host.
    auto* host = dynamic_cast<BattleHost*>(eng.scenes->find("game"));
    return host ? host->battleInProgress() : nullptr;
}

void Game::playSound(const std::string& key, int loops) {
    if (!g.sfx) return;
    auto it = sounds.find(key);
    // A handle of 0 counts as no sound, the same as an unknown key; musics follow the same rule.
    if (it == sounds.end() || it->second == 0) return;
    eng.audio->play(it->second, 0, loops);
}

void Game::playMusic(const std::string& key, float volume) {
    if (!g.music) return;
    auto it = musics.find(key);
    if (it == musics.end() || it->second == 0) return;
    // The piece already playing goes on (back from the equip screen to the
    // map, the map's music does not start over); a new one replaces it.
    if (it->second == musicPlaying_ && eng.audio->isPlaying(kMusicChannel)) {
        eng.audio->setVolume(kMusicChannel, volume);
        return;
    }
    // Remembered before the arrival check, so that startWaitingMusic() knows what to start later.
    // The old piece is stopped even when the new one has yet to arrive, which leaves silence until
    // then.
    musicPlaying_ = it->second;
    musicKey_ = key;
    eng.audio->stop(kMusicChannel);
    eng.audio->setVolume(kMusicChannel, volume);
    if (musicArriving(key)) return;
    eng.audio->play(it->second, kMusicChannel, -1);
}

// A key with no entry in musicFiles counts as already here.
bool Game::musicArriving(const std::string& key) const {
    auto file = musicFiles.find(key);
    return file != musicFiles.end() && eng.resources.arriving(file->second);
}

// Starts the piece playMusic() had to leave waiting. It does nothing while the file is still
// arriving or the music channel is busy, so it can be called repeatedly.
void Game::startWaitingMusic() {
    if (!g.music || musicPlaying_ == 0 || eng.audio->isPlaying(kMusicChannel) || musicArriving(musicKey_)) return;
    eng.audio->play(musicPlaying_, kMusicChannel, -1);
}

std::optional<std::string> Game::loadDictionary() {
    constexpr const char* kWordList = kWordListFile;
    // Made before any file is opened, so a failed load still leaves a checker in place and
    // dictionary() neither retries nor returns null. Another call replaces the checker, and
    // references taken from dictionary() before it then dangle.
    dictionary_ = std::make_unique<WordChecker>();
    // The blocked words first, so the word list is sorted for swaps once.
    // Without them the game still runs; swaps may then deal any word.
    auto blocked = eng.resources.find("offensive_words.txt");
    if (!blocked)
        eng.log->warn("offensive word list not found: swaps may deal any word");
    else if (!dictionary_->loadBlockedFile(blocked->string()))
        eng.log->warn("offensive word list " + dictionary_->blockedError() + ": swaps may deal any word");
    auto path = eng.resources.find(kWordList);
    if (!path) return std::string("the word list ") + kWordList + " was not found among the game's files";
    if (!dictionary_->loadFile(path->string())) return "the word list " + dictionary_->loadError();
    return std::nullopt;
}

WordChecker& Game::dictionary() {
    if (!dictionary_) {
        if (auto error = loadDictionary()) eng.log->warn(*error + ": every word is rejected");
    }
    return *dictionary_;
}

Meanings& Game::meanings() {
    if (!meanings_) {
        auto path = eng.resources.find("meanings.txt");
        // Without the file the path is empty, and the object is still built, so the search is not
        // repeated.
        meanings_ = std::make_unique<Meanings>(path ? path->string() : std::string(), eng.log);
    }
    return *meanings_;
}

DailyRecord& Game::dailyRecord() {
    if (!dailyRecord_) dailyRecord_ = std::make_unique<DailyRecord>(eng.storage, *eng.log);
    return *dailyRecord_;
}

WordBook& Game::wordBook() {
    if (wordBook_) return *wordBook_;
    wordBook_ = std::make_unique<WordBook>(eng.storage, *eng.log);
    // The first frame that finds unsaved changes sets the deadline, and later changes do not push
    // it back, so steady play cannot put off the save. If the delay were 2000 ms, changes seen at
    // 10000 would be flushed on the first frame at or after 12000. A book still dirty after a
    // flush gets a new deadline on the next frame.
    wordBookFrames_ = eng.onFrame([this](double) {
        if (!wordBook_->dirty()) {
            wordBookDue_ = -1;
        } else if (wordBookDue_ < 0) {
            wordBookDue_ = eng.now() + kWordBookDelayMs;
        } else if (eng.now() >= wordBookDue_) {
            wordBookDue_ = -1;
            wordBook_->flush();
        }
    });
    wordBookSystem_ = eng.onSystem([this](SystemEvent e) {
        // Every system event but Resume saves at once instead of waiting for the deadline.
        if (e != SystemEvent::Resume) wordBook_->flush();
    });
    return *wordBook_;
}

bool Game::writeSettings() {
    // Returning false here means nothing was written and the settings file stays as it was.
    if (saveFileUntouched_) return false;
    return eng.storage.saveJson("settings.json", loadedSettings.json());
}

std::string Game::saveNotice() const {
    // A notice already set comes before the storage's current write problem; an empty result means
    // there is nothing to tell.
    if (!saveNotice_.empty()) return saveNotice_;
    const std::string& why = eng.storage.writeProblem();
    if (why.empty()) return "";
    return "Progress is not being saved: " + why + ".";
}

}  // namespace vz

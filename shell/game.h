#pragma once
// The game's shared state: the save record `loadedSettings`, the shared and
// mirror globals under the names every screen uses, the sound tables, the
// random generator and the shared routines that modules install in turn.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "board/played_racks.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "shell/battle_values.h"
#include "shell/config.h"
#include "shell/save_record.h"

namespace vz {

class WordChecker;
class Meanings;
class WordBook;
class DailyRecord;

// The word list among the game's files.
inline constexpr const char* kWordListFile = "words_orig.txt";

// The benefit a rewarded video was asked for.
enum class VideoRoute { Coins, Revive, Bonus, FreeLetter, Swap };

// Plain globals; start values as at start-up.
struct Globals {
    // Device and store.
    std::string platform, tarStore, whichPlatform;
    bool isOnline = false;
    std::string forAnalytics;
    bool clickedPlayButton = false;
    bool fromBossFight = false;
    std::string didopenURL;
    bool loggedIntoGC = false;
    // Rewarded-video routing.
    bool adsinGame = false, giveBonus = false, giveSwap = false, giveLetterVid = false;
    bool vidLetter = false, vidLetterOk = false;
    double tentativePool = 0;
    int multipValueForCoinsRevive = 1;
    // The benefit the video on screen was asked for, until its reward or its end.
    std::optional<VideoRoute> videoRequest;

    // Mirrors of the save record.
    double currency = 0;
    int level = 1, count = 1;
    double enemyHealth = 15, curEnemyHealth = 15, playerHealth = 20, curPlayerHealth = 20;
    int lock = 0;
    int lockedInventory = 3;
    int freezeCount = 0, shieldCount = 0, healCount = 0, multiplyCount = 0, cureCount = 0;
    int tutorialNum = 0;
    double highscore = 0;
    bool sfx = true, music = true;
    int unlockedLevel = 1;
};

class Game {
public:
    Game(Engine& engine, GameConfig config);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Engine& eng;
    GameConfig config;
    SaveRecord loadedSettings;
    Globals g;
    // Every rack a valid word was played from since the battle was shown.
    std::vector<PlayedRack> playedRacks;
    Random rng;
    // The battle being played, as automation reads it; null outside one.
    BattleInProgress* battleInProgress() const;

    // Sound tables: key -> loaded sound; the music's files by key.
    std::map<std::string, SoundId> sounds, musics;
    std::map<std::string, std::string> musicFiles;
    // Plays a sound effect of the table when `sfx` is not false.
    void playSound(const std::string& key, int loops = 0);
    // Starts a music piece on the music channel, looping, when `music` is not
    // false; the piece the channel already plays goes on. A piece still on
    // its way (the browser's later packages) waits for startWaitingMusic.
    void playMusic(const std::string& key, float volume);
    // The piece last asked for, if it is not playing and its file is there
    // now: the browser calls this when a package lands.
    void startWaitingMusic();

    // The dictionary, loaded the first time it is asked for (an unusable
    // word list is logged and leaves it empty).
    WordChecker& dictionary();
    // Loads the dictionary now; returns why it is unusable, naming the file.
    std::optional<std::string> loadDictionary();
    // What the words mean; its file is read on the first look-up.
    Meanings& meanings();
    // The words the player has played (wordbook.json), read when first asked for.
    WordBook& wordBook();
    // The daily battle's attempts, streak and board (daily.json), read when first asked for.
    DailyRecord& dailyRecord();

    // Writes the whole record now; false when the write failed (logged), or
    // when the file on disk could not be read at start-up and is kept as it is.
    bool writeSettings();
    void keepSaveFileUntouched() { saveFileUntouched_ = true; }
    // The file on disk holds the record as last written: false while it is
    // kept untouched or saves fail, when only the record in memory has the
    // player's progress and reading the file back would lose it.
    bool saveFileIsCurrent() const { return !saveFileUntouched_ && eng.storage.writeProblem().empty(); }
    // What the title menu tells the player about saving, when anything: the
    // file found at start-up could not be used, or saves are failing.
    std::string saveNotice() const;
    void setSaveNotice(std::string notice) { saveNotice_ = std::move(notice); }

    // Shared routines; the module installed last wins.
    std::function<void()> saveSettings;
    std::function<void()> goToMenu;

    // Where a rewarded video's reward goes (shell/rewards.h); each is
    // installed by the screen that owns the benefit and cleared when it goes.
    std::function<void()> pasaFunc;           // the prize screen shows the doubled pool
    std::function<void()> adFunctionInCoins;  // the coin shop's 150 coins
    std::function<void()> openFreeLetter;     // a video drop tile's free letter
    std::function<void()> activateSwap;       // the swap dialog's rack swap
    // A video that asked for a benefit ended without its reward; the route
    // flag is already cleared. The defeat dialog reopens on a lost revive.
    std::function<void(VideoRoute)> onVideoWithoutReward;

private:
    bool musicArriving(const std::string& key) const;
    std::unique_ptr<WordChecker> dictionary_;
    std::unique_ptr<Meanings> meanings_;
    std::unique_ptr<WordBook> wordBook_;
    std::unique_ptr<DailyRecord> dailyRecord_;
    // The book is written some seconds after its first change, so a fight's
    // words cost a write or two, not one each (a crash loses at most those
    // seconds); a trip to the background or the end of the run writes it now.
    static constexpr double kWordBookDelayMs = 10000;
    double wordBookDue_ = -1;
    std::optional<ListenerId> wordBookFrames_, wordBookSystem_;
    bool saveFileUntouched_ = false;
    std::string saveNotice_;
    SoundId musicPlaying_ = 0;
    std::string musicKey_;
};

}  // namespace vz

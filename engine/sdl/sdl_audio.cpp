/*
 * Plays sounds through SDL_mixer, translating the game's channel numbers and 0 to 1 volumes into
 * the mixer's. Loading only records a path and hands out an id; the first play decodes the file
 * through chunk(), and the result is kept until destruction. Channel 0 asks play() for any free
 * channel, while stop, pause, resume, setVolume and isPlaying take it as all channels.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace vz {

namespace {
// The game numbers channels from 1; the mixer from 0.
int mixChannel(int channel) { return channel - 1; }
// Rounds to the mixer's integer range: 0.5 becomes 64 of 128.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(std::shared_ptr<Log> log, bool muted, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<SdlAudio> {
        if (error) *error = why;
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    bool ogg = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
    if (!ogg) log->warn(std::string("no OGG support in the mixer: ") + Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied first, because the clean-up calls below could replace the mixer's error text.
        std::string why = Mix_GetError();
        if (ogg) Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(log));
    audio->mixInit_ = ogg;
    Mix_AllocateChannels(kChannels);
    // The music channel is reserved: plays on "any free channel" start after it.
    Mix_ReserveChannels(kMusicChannel);
    // Muting acts on the master volume, so later setVolume calls are still recorded but stay
    // inaudible.
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
    return audio;
}

// Playback stops before the chunks are freed, since a playing channel still reads its chunk; then
// the steps of open() are undone in reverse.
SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (const Sound& s : sounds_)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
    if (mixInit_) Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundId SdlAudio::load(const std::string& path) {
    // Entries are never removed or reordered, so index + 1 stays a valid id and a repeated path
    // gets its first id back.
    for (size_t i = 0; i < sounds_.size(); ++i)
        if (sounds_[i].path == path) return static_cast<SoundId>(i + 1);
    sounds_.push_back({path, nullptr, false});
    return static_cast<SoundId>(sounds_.size());
}

Mix_Chunk* SdlAudio::chunk(SoundId sound) {
    if (sound < 1 || static_cast<size_t>(sound) > sounds_.size()) return nullptr;
    Sound& s = sounds_[static_cast<size_t>(sound - 1)];
    if (!s.decoded) {
        // Set before loading, so a file that fails is tried and warned about once.
        s.decoded = true;
        s.chunk = Mix_LoadWAV(s.path.c_str());
        // The id stays good for a file that fails: it plays like any other, silently.
        if (!s.chunk) log_->warn("cannot load sound " + s.path + ": " + Mix_GetError());
    }
    return s.chunk;
}

bool SdlAudio::decoded(SoundId sound) const {
    return sound >= 1 && static_cast<size_t>(sound) <= sounds_.size() &&
           sounds_[static_cast<size_t>(sound - 1)].decoded;
}

// Returns the channel used, counted from 1, or 0 when nothing plays. Loops are extra repeats: 0
// plays once, 2 plays three times, a negative value repeats until stopped. If the mixer picks its
// channel 4, the caller gets 5.
int SdlAudio::play(SoundId sound, int channel, int loops) {
    if (channel != 0 && !validChannel(channel)) return 0;
    Mix_Chunk* chunk = this->chunk(sound);
    if (!chunk) return 0;
    int used = Mix_PlayChannel(channel == 0 ? -1 : mixChannel(channel), chunk, loops < 0 ? -1 : loops);
    return used < 0 ? 0 : used + 1;
}

void SdlAudio::stop(int channel) {
    if (channel == 0)
        Mix_HaltChannel(-1);
    else if (validChannel(channel))
        Mix_HaltChannel(mixChannel(channel));
}

void SdlAudio::pause(int channel) {
    if (channel == 0)
        Mix_Pause(-1);
    else if (validChannel(channel))
        Mix_Pause(mixChannel(channel));
}

void SdlAudio::resume(int channel) {
    if (channel == 0)
        Mix_Resume(-1);
    else if (validChannel(channel))
        Mix_Resume(mixChannel(channel));
}

void SdlAudio::setVolume(int channel, float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (channel == 0) {
        for (int c = 1; c <= kChannels; ++c) volumes_[c] = v;
        Mix_Volume(-1, mixVolume(v));
    } else if (validChannel(channel)) {
        volumes_[channel] = v;
        Mix_Volume(mixChannel(channel), mixVolume(v));
    }
}

float SdlAudio::volume(int channel) const {
    auto it = volumes_.find(channel);
    return it == volumes_.end() ? 1.0f : it->second;
}

// A paused channel still counts as playing, because the mixer reports it so.
bool SdlAudio::isPlaying(int channel) const {
    if (channel == 0) return Mix_Playing(-1) > 0;
    return validChannel(channel) && Mix_Playing(mixChannel(channel)) != 0;
}

std::unique_ptr<Audio> openAudio(std::shared_ptr<Log> log, bool muted) {
    std::string why;
    if (auto audio = SdlAudio::open(log, muted, &why)) return audio;
    log->warn("no audio device (" + why + "); playing silently");
    return std::make_unique<RecordingAudio>();
}

}  // namespace vz

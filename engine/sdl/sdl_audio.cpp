#include "engine/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <type_traits>

#include "engine/log.h"

namespace vz {

namespace {

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A gain envelope the mixer applies to one channel's samples before its
// volume, counted in frames from the first frame it sees. A stop ramps down
// from there; a loop ramps up from its first frame and down to its last.
struct Ramp {
    uint16_t format = AUDIO_S16SYS;
    int channels = 2;
    long pos = 0;
    long fadeIn = 0;
    long length = 0;  // frames to the natural end, 0 when it has none
    long fadeOut = 0;
    long stop = 0;  // a stop: silent this many frames on

    double gain(long i) const {
        double g = 1;
        if (fadeIn > 0 && i < fadeIn) g *= double(i) / double(fadeIn);
        if (length > 0 && fadeOut > 0 && length - i < fadeOut)
            g *= std::max(0.0, double(length - 1 - i) / double(fadeOut));
        if (stop > 0) g *= std::max(0.0, 1 - double(i) / double(stop));
        return g;
    }
};

// Runs on the audio thread, with the device locked.
void applyRamp(int, void* stream, int len, void* data) {
    auto* r = static_cast<Ramp*>(data);
    if (r->format == AUDIO_F32SYS) {
        auto* s = static_cast<float*>(stream);
        long frames = len / static_cast<long>(sizeof(float) * r->channels);
        for (long f = 0; f < frames; ++f) {
            float g = static_cast<float>(r->gain(r->pos + f));
            for (int c = 0; c < r->channels; ++c) s[f * r->channels + c] *= g;
        }
        r->pos += frames;
    } else {
        auto* s = static_cast<Sint16*>(stream);
        long frames = len / static_cast<long>(sizeof(Sint16) * r->channels);
        for (long f = 0; f < frames; ++f) {
            double g = r->gain(r->pos + f);
            for (int c = 0; c < r->channels; ++c) {
                Sint16& v = s[f * r->channels + c];
                v = static_cast<Sint16>(std::lround(v * g));
            }
        }
        r->pos += frames;
    }
}

// The mixer drops a channel's effects when its sound ends or is halted.
void freeRamp(int, void* data) { delete static_cast<Ramp*>(data); }

// One voice's share of the bus gain, read from the rule at the frames the
// mixer is at. Every channel in a device buffer sees the same frames, so the
// voices' ramps move together.
struct BusGain {
    SdlAudio::Bus* bus = nullptr;
    int voice = 0;
    uint16_t format = AUDIO_S16SYS;
    int channels = 2;
    unsigned epoch = ~0u;
    long offset = 0;  // frames of the current device buffer this channel has had
};

template <typename T>
void scaleFrames(T* s, long frames, int channels, const MixBus::Segment& seg, long t) {
    for (long f = 0; f < frames; ++f) {
        double g = seg.at(t + f);
        for (int c = 0; c < channels; ++c) {
            T& v = s[f * channels + c];
            v = static_cast<T>(std::is_floating_point<T>::value ? v * g : std::lround(v * g));
        }
    }
}

void applyBusGain(int, void* stream, int len, void* data) {
    auto* g = static_cast<BusGain*>(data);
    long frames = len / static_cast<long>(SDL_AUDIO_BITSIZE(g->format) / 8 * g->channels);
    MixBus::Segment seg;
    long t = 0;
    {
        std::lock_guard<std::mutex> lock(g->bus->m);
        if (g->epoch != g->bus->epoch) g->epoch = g->bus->epoch, g->offset = 0;
        t = g->bus->frames + g->offset;
        seg = g->bus->rule.segment(g->voice);
    }
    g->offset += frames;
    // The gain is linear between the ends of the stretch: 1 at both is 1 throughout.
    if (seg.at(t) >= 1 && seg.at(t + frames) >= 1) return;
    if (g->format == AUDIO_F32SYS)
        scaleFrames(static_cast<float*>(stream), frames, g->channels, seg, t);
    else
        scaleFrames(static_cast<Sint16*>(stream), frames, g->channels, seg, t);
}

// The sound ended or was cut: its voice leaves, and the gain recovers from
// the next buffer on.
void busGainDone(int, void* data) {
    auto* g = static_cast<BusGain*>(data);
    {
        std::lock_guard<std::mutex> lock(g->bus->m);
        g->bus->rule.remove(g->voice);
        g->bus->left = true;
    }
    delete g;
}

// After every channel of a buffer is mixed: the rule's clock moves on.
void tickBus(int, void*, int len, void* data) {
    auto* bus = static_cast<SdlAudio::Bus*>(data);
    std::lock_guard<std::mutex> lock(bus->m);
    bus->frames += len / bus->frameBytes;
    ++bus->epoch;
    if (bus->left) bus->rule.settle(bus->frames), bus->left = false;
}

double chunkPeak(const Mix_Chunk* c, uint16_t format) {
    if (format == AUDIO_S16SYS) return peakOf(reinterpret_cast<const int16_t*>(c->abuf), c->alen / 2);
    if (format == AUDIO_F32SYS) return peakOf(reinterpret_cast<const float*>(c->abuf), c->alen / 4);
    return 0;
}

// Once a stop's ramp has reached silence the mixer may let the channel go;
// the ramp starts at the next device buffer, which may be this long away.
constexpr int kStopSlackMs = 60;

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
        std::string why = Mix_GetError();
        if (ogg) Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(log));
    audio->mixInit_ = ogg;
    Mix_QuerySpec(&audio->rate_, &audio->format_, &audio->outChannels_);
    audio->rampable_ = (audio->format_ == AUDIO_S16SYS || audio->format_ == AUDIO_F32SYS) && audio->outChannels_ > 0;
    Mix_AllocateChannels(kMixChannels);
    // The music pair is reserved: plays on "any free channel" start after it.
    Mix_ReserveChannels(2);
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
    if (audio->rampable_) {
        audio->bus_->frameBytes = SDL_AUDIO_BITSIZE(audio->format_) / 8 * audio->outChannels_;
        // Without its clock the rule's ramps would never move: no bus then.
        audio->busOn_ = Mix_RegisterEffect(MIX_CHANNEL_POST, tickBus, nullptr, audio->bus_.get()) != 0;
        if (!audio->busOn_) log->warn(std::string("no gain rule for overlaps: ") + Mix_GetError());
    }
    return audio;
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (int m = 0; m < kMixChannels; ++m) Mix_UnregisterAllEffects(m);
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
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
        // A file not there yet (the browser's later packages) is tried again
        // on the next play, so it sounds once it lands.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(s.path, ec)) {
            if (!s.warnedAbsent) log_->warn("cannot load sound " + s.path + ": no such file (yet)");
            s.warnedAbsent = true;
            return nullptr;
        }
        s.decoded = true;
        s.chunk = Mix_LoadWAV(s.path.c_str());
        // The id stays good for a file that fails: it plays like any other, silently.
        if (!s.chunk) log_->warn("cannot load sound " + s.path + ": " + Mix_GetError());
        if (s.chunk) s.peak = chunkPeak(s.chunk, format_);
    }
    return s.chunk;
}

bool SdlAudio::decoded(SoundId sound) const {
    return sound >= 1 && static_cast<size_t>(sound) <= sounds_.size() &&
           sounds_[static_cast<size_t>(sound - 1)].decoded;
}

double SdlAudio::peak(SoundId sound) const {
    return sound >= 1 && static_cast<size_t>(sound) <= sounds_.size() ? sounds_[static_cast<size_t>(sound - 1)].peak
                                                                      : 0.0;
}

double SdlAudio::mixGain(int channel) const {
    if (!validChannel(channel)) return 1.0;
    int voice = voices_[static_cast<size_t>(channel == kMusicChannel ? musicMix_ : channel)].busVoice;
    std::lock_guard<std::mutex> lock(bus_->m);
    return bus_->rule.gain(voice, bus_->frames);
}

bool SdlAudio::busy(int mix) const { return Mix_Playing(mix) != 0; }

bool SdlAudio::sounding(int mix) const { return busy(mix) && !voices_[static_cast<size_t>(mix)].stopping; }

void SdlAudio::fadeOut(int mix) {
    Voice& v = voices_[static_cast<size_t>(mix)];
    if (!busy(mix) || v.stopping) return;
    v.stopping = true;
    v.stoppedAt = SDL_GetTicks64();
    if (rampable_) {
        auto* r = new Ramp{format_, outChannels_};
        r->stop = std::max(1L, static_cast<long>(rate_) * kFadeMs / 1000);
        if (Mix_RegisterEffect(mix, applyRamp, freeRamp, r) != 0) {
            Mix_ExpireChannel(mix, kFadeMs + kStopSlackMs);
            return;
        }
        delete r;
    }
    Mix_FadeOutChannel(mix, kFadeMs);
}

void SdlAudio::halt(int mix) {
    Mix_HaltChannel(mix);
    voices_[static_cast<size_t>(mix)] = {};
}

bool SdlAudio::start(int mix, SoundId sound, Mix_Chunk* chunk, int loops, float volume) {
    if (busy(mix)) halt(mix);
    Mix_Volume(mix, mixVolume(volume));
    // Registered before the play, on a silent channel: the ramp sees the
    // sound's very first frame.
    if (loops != 0 && rampable_) {
        auto* r = new Ramp{format_, outChannels_};
        r->fadeIn = std::max(1L, static_cast<long>(rate_) * kLoopEdgeMs / 1000);
        if (loops > 0) {
            long frameBytes = static_cast<long>(SDL_AUDIO_BITSIZE(format_) / 8 * outChannels_);
            r->length = static_cast<long>(chunk->alen) / frameBytes * (loops + 1);
            r->fadeOut = r->fadeIn;
        }
        if (Mix_RegisterEffect(mix, applyRamp, freeRamp, r) == 0) delete r;
    }
    // The bus makes room before the sound's first frame.
    int voice = 0;
    if (busOn_) {
        double level = peak(sound) * mixVolume(volume) / MIX_MAX_VOLUME;
        {
            std::lock_guard<std::mutex> lock(bus_->m);
            voice = bus_->rule.add(bus_->frames, level);
        }
        auto* g = new BusGain{bus_.get(), voice, format_, outChannels_};
        if (Mix_RegisterEffect(mix, applyBusGain, busGainDone, g) == 0) {
            delete g;
            std::lock_guard<std::mutex> lock(bus_->m);
            bus_->rule.remove(voice);
            voice = 0;
        }
    }
    if (Mix_PlayChannel(mix, chunk, loops < 0 ? -1 : loops) < 0) {
        Mix_UnregisterAllEffects(mix);
        return false;
    }
    voices_[static_cast<size_t>(mix)] = {sound, SDL_GetTicks64(), 0, false, false, voice};
    return true;
}

int SdlAudio::freeChannel() {
    for (int m = 2; m < kMixChannels; ++m)
        if (!busy(m)) return m;
    // Every channel sounds or fades out: the one fading longest gives way.
    int oldest = 0;
    for (int m = 2; m < kMixChannels; ++m) {
        const Voice& v = voices_[static_cast<size_t>(m)];
        if (v.stopping && (oldest == 0 || v.stoppedAt < voices_[static_cast<size_t>(oldest)].stoppedAt)) oldest = m;
    }
    if (oldest != 0) halt(oldest);
    return oldest;
}

int SdlAudio::play(SoundId sound, int channel, int loops) {
    if (channel != 0 && !validChannel(channel)) return 0;
    Mix_Chunk* chunk = this->chunk(sound);
    if (!chunk) return 0;
    if (channel == kMusicChannel) {
        // The piece playing (or still fading) goes on fading out on its
        // mixer channel; the new one starts on the other.
        int mix = musicMix_;
        if (busy(mix)) {
            fadeOut(mix);
            mix = 1 - mix;
        }
        if (!start(mix, sound, chunk, loops, volume(kMusicChannel))) return 0;
        musicMix_ = mix;
        return kMusicChannel;
    }
    if (channel != 0) return start(channel, sound, chunk, loops, volume(channel)) ? channel : 0;

    uint64_t now = SDL_GetTicks64();
    for (int m = 2; m < kMixChannels; ++m) {
        Voice& v = voices_[static_cast<size_t>(m)];
        if (!v.picked || v.sound != sound || !sounding(m)) continue;
        if (now - v.startedAt < static_cast<uint64_t>(kSameMomentMs)) return m;
        fadeOut(m);
    }
    int mix = freeChannel();
    if (mix == 0 || !start(mix, sound, chunk, loops, volume(mix))) return 0;
    voices_[static_cast<size_t>(mix)].picked = true;
    return mix;
}

void SdlAudio::stop(int channel) {
    if (channel == 0) {
        for (int m = 0; m < kMixChannels; ++m) fadeOut(m);
    } else if (channel == kMusicChannel) {
        fadeOut(0), fadeOut(1);
    } else if (validChannel(channel)) {
        fadeOut(channel);
    }
}

void SdlAudio::pause(int channel) {
    if (channel == 0)
        Mix_Pause(-1);
    else if (channel == kMusicChannel)
        Mix_Pause(0), Mix_Pause(1);
    else if (validChannel(channel))
        Mix_Pause(channel);
}

void SdlAudio::resume(int channel) {
    if (channel == 0)
        Mix_Resume(-1);
    else if (channel == kMusicChannel)
        Mix_Resume(0), Mix_Resume(1);
    else if (validChannel(channel))
        Mix_Resume(channel);
}

void SdlAudio::setVolume(int channel, float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (channel == 0) {
        for (int c = 1; c <= kChannels; ++c) volumes_[c] = v;
        for (int m = 0; m < kMixChannels; ++m) setMixVolume(m, v);
    } else if (channel == kMusicChannel) {
        // A piece fading out keeps the level it had; the next one starts at this.
        volumes_[channel] = v;
        if (sounding(musicMix_)) setMixVolume(musicMix_, v);
    } else if (validChannel(channel)) {
        volumes_[channel] = v;
        setMixVolume(channel, v);
    }
}

void SdlAudio::setMixVolume(int mix, float v) {
    int before = Mix_Volume(mix, -1), after = mixVolume(v);
    const Voice& voice = voices_[static_cast<size_t>(mix)];
    auto relevel = [&] {
        if (voice.busVoice == 0) return;
        std::lock_guard<std::mutex> lock(bus_->m);
        bus_->rule.setLevel(voice.busVoice, bus_->frames, peak(voice.sound) * after / MIX_MAX_VOLUME);
        bus_->left = true;
    };
    // Louder, the bus makes room first; quieter, the gain may recover only
    // once the channel is.
    if (after > before) relevel();
    Mix_Volume(mix, after);
    if (after <= before) relevel();
}

float SdlAudio::volume(int channel) const {
    auto it = volumes_.find(channel);
    return it == volumes_.end() ? 1.0f : it->second;
}

bool SdlAudio::isPlaying(int channel) const {
    if (channel == 0) {
        for (int m = 0; m < kMixChannels; ++m)
            if (sounding(m)) return true;
        return false;
    }
    if (channel == kMusicChannel) return sounding(musicMix_);
    return validChannel(channel) && sounding(channel);
}

std::unique_ptr<Audio> openAudio(std::shared_ptr<Log> log, bool muted) {
    std::string why;
    if (auto audio = SdlAudio::open(log, muted, &why)) return audio;
    log->warn("no audio device (" + why + "); playing silently");
    return std::make_unique<RecordingAudio>();
}

}  // namespace vz

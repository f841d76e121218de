/*
 * Logs playback requests without making a sound and simulates the mix beside the log. play() notes
 * the path in playing_ and calls_, then join() adds a voice to the bus, but only if describe()
 * gave the sound a shape beforehand. stop() clears playing_ at once while the voices fade. Time is
 * counted in samples and moves only in advance(), which retires voices as they end.
 */
#include "engine/audio.h"

#include <algorithm>
#include <cmath>

namespace vz {

// An id is the path's index plus one, so the first path gets 1 and 0 stays free; paths are never
// removed, which keeps ids valid.
SoundId RecordingAudio::load(const std::string& path) {
    for (size_t i = 0; i < paths_.size(); ++i)
        if (paths_[i] == path) return static_cast<SoundId>(i + 1);
    paths_.push_back(path);
    return static_cast<SoundId>(paths_.size());
}

std::string RecordingAudio::pathOf(SoundId id) const {
    // Id 0 needs the first test: it would pass the size test and index the vector at -1.
    return id >= 1 && static_cast<size_t>(id) <= paths_.size() ? paths_[static_cast<size_t>(id - 1)] : std::string();
}

int RecordingAudio::play(SoundId sound, int channel, int loops) {
    std::string path = pathOf(sound);
    if (path.empty()) return 0;
    // Channel 2 stands for every free channel, so free plays share it.
    if (channel == 0) channel = 2;
    // Only looping sounds are remembered as playing: a one-shot effect is over
    // as far as any test can tell.
    if (loops != 0)
        playing_[channel] = path;
    else if (channel != 2)
        playing_[channel] = path;
    calls_.push_back({"play", path, channel, loops, volume(channel)});
    join(sound, channel, loops);
    return channel;
}

void RecordingAudio::describe(SoundId sound, double peak, double seconds) { shapes_[sound] = {peak, seconds}; }

void RecordingAudio::join(SoundId sound, int channel, int loops) {
    auto shape = shapes_.find(sound);
    if (shape == shapes_.end()) return;
    // On the music channel the old piece fades out beside the new one; a
    // given channel's sound is cut for the new one; a free-channel play
    // takes a channel of its own beside the others.
    if (channel == kMusicChannel) {
        end(channel);
    } else if (channel != 2) {
        // Voices leave the bus first, as their ids are lost with the erase.
        for (const Voice& v : voices_)
            if (v.channel == channel) bus_.remove(v.id);
        voices_.erase(
            std::remove_if(voices_.begin(), voices_.end(), [channel](const Voice& v) { return v.channel == channel; }),
            voices_.end());
    }
    // Half a second with loops 2 gives 22050 * 3 = 66150 samples; with loops -1 the product is 0
    // and goes unused.
    long length = static_cast<long>(std::lround(shape->second.seconds * kRate)) * (loops + 1);
    int id = bus_.add(now_, shape->second.peak * volume(channel));
    voices_.push_back({channel, id, loops < 0 ? -1 : now_ + length, false, shape->second.peak});
}

void RecordingAudio::end(int channel) {
    // The fade is 1764 samples. A voice already stopping is skipped so that a second stop cannot
    // prolong it, and one due sooner keeps its own end.
    long fadeEnd = now_ + kRate * 40 / 1000;
    for (Voice& v : voices_) {
        if ((channel != 0 && v.channel != channel) || v.stopping) continue;
        v.stopping = true;
        if (v.endsAt < 0 || v.endsAt > fadeEnd) v.endsAt = fadeEnd;
    }
}

void RecordingAudio::advance(double seconds) {
    long until = now_ + static_cast<long>(std::lround(seconds * kRate));
    // The voices end one by one, the gain recovering from each end.
    for (;;) {
        // Picks the earliest end up to the target time, so the bus settles at each end in turn;
        // voices with endsAt -1 are passed over.
        auto next = voices_.end();
        for (auto it = voices_.begin(); it != voices_.end(); ++it)
            if (it->endsAt >= 0 && it->endsAt <= until && (next == voices_.end() || it->endsAt < next->endsAt))
                next = it;
        if (next == voices_.end()) break;
        now_ = std::max(now_, next->endsAt);
        bus_.remove(next->id);
        voices_.erase(next);
        bus_.settle(now_);
    }
    now_ = until;
}

double RecordingAudio::mixGain(int channel) const {
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
        if (it->channel == channel) return bus_.gain(it->id, now_);
    return 1.0;
}

void RecordingAudio::stop(int channel) {
    if (channel == 0)
        playing_.clear();
    else
        playing_.erase(channel);
    end(channel);
    calls_.push_back({"stop", "", channel, 0, 0});
}

// Pausing is only logged: the voices run on and isPlaying() does not change.
void RecordingAudio::pause(int channel) { calls_.push_back({"pause", "", channel, 0, 0}); }
void RecordingAudio::resume(int channel) { calls_.push_back({"resume", "", channel, 0, 0}); }

// Levels are rebuilt from the stored peak, so changes do not compound: peak 0.8 goes to 0.4 at
// volume 0.5 and back to 0.8 at 1.
void RecordingAudio::setVolume(int channel, float v) {
    volumes_[channel] = v;
    // A piece fading out keeps its level, as on the mixer.
    for (const Voice& voice : voices_)
        if ((channel == 0 || voice.channel == channel) && !voice.stopping)
            bus_.setLevel(voice.id, now_, voice.peak * v);
    bus_.settle(now_);
    calls_.push_back({"volume", "", channel, 0, v});
}

float RecordingAudio::volume(int channel) const {
    auto it = volumes_.find(channel);
    return it == volumes_.end() ? 1.0f : it->second;
}

bool RecordingAudio::isPlaying(int channel) const { return playing_.count(channel) > 0; }

std::vector<std::string> RecordingAudio::played() const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.op == "play") out.push_back(c.path);
    return out;
}

std::string RecordingAudio::pathOn(int channel) const {
    auto it = playing_.find(channel);
    return it == playing_.end() ? std::string() : it->second;
}

}  // namespace vz

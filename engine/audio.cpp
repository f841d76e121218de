/*
 * Stands in for real sound by logging requests and keeping just enough state to answer queries:
 * paths by id, the current path per channel and the volumes set. No clock runs here, so an entry
 * in playing_ lasts until stop() or until a later play() overwrites it.
 */
#include "engine/audio.h"

namespace vz {

// An id is the path's index plus one, which keeps 0 for "nothing loaded": the first path gets 1,
// and gets 1 again when reloaded.
SoundId RecordingAudio::load(const std::string& path) {
    for (size_t i = 0; i < paths_.size(); ++i)
        if (paths_[i] == path) return static_cast<SoundId>(i + 1);
    paths_.push_back(path);
    return static_cast<SoundId>(paths_.size());
}

std::string RecordingAudio::pathOf(SoundId id) const {
    return id >= 1 && static_cast<size_t>(id) <= paths_.size() ? paths_[static_cast<size_t>(id - 1)] : std::string();
}

int RecordingAudio::play(SoundId sound, int channel, int loops) {
    std::string path = pathOf(sound);
    // An unknown id plays nothing and leaves no trace in the call log.
    if (path.empty()) return 0;
    // Automatic choice is always channel 2, where one-shots are not entered as playing; a one-shot
    // on another channel, such as music on 1, is.
    if (channel == 0) channel = 2;
    // Only looping sounds are remembered as playing: a one-shot effect is over
    // as far as any test can tell.
    if (loops != 0)
        playing_[channel] = path;
    else if (channel != 2)
        playing_[channel] = path;
    calls_.push_back({"play", path, channel, loops, volume(channel)});
    return channel;
}

void RecordingAudio::stop(int channel) {
    if (channel == 0)
        playing_.clear();
    else
        playing_.erase(channel);
    calls_.push_back({"stop", "", channel, 0, 0});
}

// Only logged: a paused channel still counts as playing.
void RecordingAudio::pause(int channel) { calls_.push_back({"pause", "", channel, 0, 0}); }
void RecordingAudio::resume(int channel) { calls_.push_back({"resume", "", channel, 0, 0}); }

void RecordingAudio::setVolume(int channel, float v) {
    volumes_[channel] = v;
    calls_.push_back({"volume", "", channel, 0, v});
}

// A channel whose volume was never set reads as full, 1.0.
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

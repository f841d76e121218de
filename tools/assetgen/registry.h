#pragma once
// What assetgen can make, by path pattern: each drawing unit registers the
// images, sounds and skeletons it owns. The most specific pattern wins, so a
// unit can draw one file of a family the generic conventions would draw.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "art.h"

namespace assetgen {

// One manifest entry: the path as the game asks for it, its size in content
// units (0: the rule's default) and what it should show.
struct ImageSpec {
    std::string path;
    double width = 0, height = 0;
    std::string look;
    std::string stem() const;    // file name without folder and ".png"
    std::string folder() const;  // "images/titleScreen/"
};

struct ImageRule {
    std::string pattern;  // '*' matches any run of characters
    double width = 64, height = 64;
    std::function<void(Art&, const ImageSpec&)> draw;
};

struct SoundSpec {
    std::string path;  // as the game asks: "audio/sfx_button_tap.mp3"
    std::string key;
    std::string look;
    bool music = false;
    bool loop = false;  // played back to back: its length and its seam must survive the encoding
    std::string role;   // what it does in the game, which sets its loudness ("explosion", "tap"...)
};

// Mono samples in -1..1 at kSampleRate, the rate the mixer plays at.
constexpr int kSampleRate = 44100;
struct SoundRule {
    std::string pattern;
    std::function<std::vector<float>(const SoundSpec&)> synth;
    bool loop = false;  // music always loops
};

// Writes a synthesised sound under `outDir`, next to the path the game asks
// for; set by the sound-file code, which only the groups that make sounds
// are linked with.
using SoundWriter = bool (*)(const std::string& outDir, const SoundSpec& spec, const std::vector<float>& samples);
SoundWriter& soundWriter();

// A skeleton kind writes its own export and attachment images under `out`.
struct SkeletonSpec {
    std::string kind;
    double scale = 1;
    nlohmann::json entry;  // the whole manifest entry: animations, events...
};
struct SkeletonRule {
    std::string pattern;
    std::function<void(const SkeletonSpec&, const std::string& out)> make;
};

std::vector<ImageRule>& imageRules();
std::vector<SoundRule>& soundRules();
std::vector<SkeletonRule>& skeletonRules();

// Static registration: one of these per drawing unit.
struct Register {
    Register(std::vector<ImageRule> images, std::vector<SoundRule> sounds = {},
             std::vector<SkeletonRule> skeletons = {});
};

bool globMatch(const std::string& pattern, const std::string& text);
// The rule whose pattern matches with the most literal characters, or nullptr.
template <class Rule>
const Rule* bestRule(const std::vector<Rule>& rules, const std::string& path) {
    const Rule* best = nullptr;
    size_t bestScore = 0;
    for (const Rule& r : rules) {
        if (!globMatch(r.pattern, path)) continue;
        size_t score = 1;
        for (char c : r.pattern) score += c != '*';
        if (!best || score > bestScore) best = &r, bestScore = score;
    }
    return best;
}

}  // namespace assetgen

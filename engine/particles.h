#pragma once
// Particle emitters: a small JSON description read once and shared, and an
// emitter node that simulates its particles on the engine's frame tick and
// paints each as a textured quad. Leans on engine/paint.h for drawing and
// engine/random.h for a seeded spread, so a seeded run replays exactly.
//
// Description (every field optional, unknown fields ignored):
//   count                 particles per burst, or the live cap of a stream
//   duration              ms; 0: one burst of `count` at start; > 0: `count`
//                         spread evenly over that time; -1: a stream until stopped
//   lifespan, lifespanVariance          ms
//   speed, speedVariance                content units per second
//   angle, spread         degrees; 0 points right, 90 down (content y is
//                         down); particles leave within angle +- spread / 2
//   startColor, endColor  [r, g, b] or [r, g, b, a], 0..1; endColor defaults to startColor
//   startColorVariance, endColorVariance  same shape, +- per channel
//   startSize, endSize    content units across; endSize defaults to startSize
//   startSizeVariance, endSizeVariance
//   gravity               {"x": .., "y": ..} in units per second squared
//   texture               image resource path; "" paints flat colour
// A value v with variance w is drawn uniformly from [v - w, v + w].
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/paint.h"
#include "engine/random.h"
#include "engine/resources.h"

namespace vz {

class Engine;

struct EmitterDescription {
    std::string source;   // what it was read from, for messages
    bool loaded = false;  // false: missing or broken, and it emits nothing

    int count = 0;
    double duration = 0;  // see kStream
    double lifespan = 1000, lifespanVariance = 0;
    float speed = 0, speedVariance = 0;
    float angle = 0, spread = 0;
    Color startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color endColor{1, 1, 1, 1}, endColorVariance{0, 0, 0, 0};
    float startSize = 8, startSizeVariance = 0;
    float endSize = 8, endSizeVariance = 0;
    Point gravity;
    std::string texture;

    static constexpr double kStream = -1;
    // A description bigger than this is cut down to it, with a warning.
    static constexpr int kMaxCount = 5000;
};

using EmitterDescriptionPtr = std::shared_ptr<const EmitterDescription>;

// Never null. Broken text logs a warning naming `source` and gives an
// unloaded description; a field of the wrong type or out of range is
// warned about and falls back to its default (or nearest sane value).
EmitterDescriptionPtr parseEmitterDescription(const std::string& json, const std::string& source, Log& log);
// Descriptions live in the "particles/" folder of the resources and are
// named as the game names them: "Poof.json" reads "particles/Poof.json".
EmitterDescriptionPtr readEmitterDescription(const Resources& resources, const std::string& name);

// Descriptions read once per name, then shared.
class EmitterCache {
public:
    EmitterDescriptionPtr get(const Resources& resources, const std::string& name);
    void clear() { cache_.clear(); }

private:
    std::map<std::string, EmitterDescriptionPtr> cache_;
};

struct Particle {
    Point pos, velocity;       // node-local units, units per second
    double age = 0, life = 0;  // ms
    Color startColor, endColor;
    float startSize = 0, endSize = 0;

    float progress() const { return life > 0 ? static_cast<float>(age / life) : 1.0f; }
    Color color() const;
    float size() const;
};

// Particles live in the node's own coordinates: they start at its origin and
// follow it if it moves; its scale, alpha and tint apply to all of them. The
// node takes no touches. Nothing ticks by itself: update() is called from a
// frame listener (playParticles sets one up).
class ParticleEmitter : public CustomNode, public Paintable {
public:
    explicit ParticleEmitter(EmitterDescriptionPtr description, uint64_t seed = 1);

    const EmitterDescription& description() const { return *description_; }

    // Begins emitting; a burst leaves at once. Starting again while running
    // begins a fresh emission on top of the live particles.
    void start();
    // No more emission; live particles play out.
    void stop();
    // Drops the live particles at once.
    void clear() { particles_.clear(); }
    bool emitting() const { return emitting_; }
    // Started, done emitting and no particle alive.
    bool finished() const { return started_ && !emitting_ && particles_.empty(); }

    // One simulation step of `ms`: particles age, move and die, then the
    // emission due in the step leaves the origin.
    void update(double ms);

    // Called once when the emitter becomes finished, before any removal.
    std::function<void()> onFinished;
    // Takes the node out of its parent when finished.
    bool removeWhenFinished = false;

    const std::vector<Particle>& particles() const { return particles_; }

    // One batch: two triangles per live particle, in emission order.
    void paint(Canvas& canvas) const override;
    // The painted quads; the origin alone when none is alive.
    Bounds contentBounds() const override;
    bool hitLocal(Point) const override { return false; }

private:
    void emit(int n);
    void checkFinished();

    EmitterDescriptionPtr description_;
    Random random_;
    std::vector<Particle> particles_;
    bool started_ = false, emitting_ = false, reported_ = false;
    double elapsed_ = 0;  // ms since start
    int emitted_ = 0;     // particles left so far in this emission
    double owed_ = 0;     // fractional stream particles carried between steps
};

struct ParticlePlay {
    float x = 0, y = 0;
    float scale = 1;
    uint64_t seed = 1;
};

// Starts an emitter at (x, y) in `parent`, ticked by `engine`'s frame
// listener. It removes itself (node and listener) once finished; removing it
// earlier (or its parent) also ends the listener.
std::shared_ptr<ParticleEmitter> playParticles(Engine& engine, Group& parent, EmitterDescriptionPtr description,
                                               const ParticlePlay& play = {});

}  // namespace vz

/*
 * Turns JSON particle descriptions into range-checked settings and simulates the emitters that run
 * on them. The text passes through a field-by-field reader into a shared, constant description,
 * which the cache can hand out by name. An emitter draws a particle's random values once, at
 * birth, from its own seeded generator. From then on update() ages, culls and moves the particles,
 * adds the emission that is due and checks for the end, while painting and bounds only read that
 * state. Nothing is emitted or reported as finished before start(). playParticles ties an emitter
 * to a parent node and to the engine's frame callback.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/storage.h"

namespace vz {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Beyond this any length, speed or time is a typo, and squaring it in the
// motion step would overflow a float.
constexpr double kHuge = 1e6;

// t is not limited here: color() and size() clamp the progress before they call this.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Reads one description field by field; a bad field costs only itself.
class Reader {
public:
    Reader(const Record& o, std::string source, Log& log) : o_(o), source_(std::move(source)), log_(log) {}

    // A missing key gives def silently and unchecked, so def itself has to lie within lo and hi. A
    // value outside is moved to the nearer bound: a count of 7000 with hi 5000 becomes 5000.
    double number(const char* key, double def, double lo, double hi) {
        auto it = o_.find(key);
        if (it == o_.end()) return def;
        if (!it->is_number()) {
            warn(std::string(key) + " is not a number; using " + show(def));
            return def;
        }
        double v = it->get<double>();
        // Has to come before the range test: a NaN would pass both comparisons, and an infinity
        // would be clamped to a bound instead of giving the default.
        if (!std::isfinite(v)) {
            warn(std::string(key) + " is too large; using " + show(def));
            return def;
        }
        if (v < lo || v > hi) {
            double c = std::clamp(v, lo, hi);
            warn(std::string(key) + " " + show(v) + " is out of range; using " + show(c));
            return c;
        }
        return v;
    }

    bool has(const char* key) const { return o_.contains(key); }

    // [r, g, b] or [r, g, b, a], each 0..1.
    Color color(const char* key, Color def) {
        auto it = o_.find(key);
        if (it == o_.end()) return def;
        bool ok = it->is_array() && (it->size() == 3 || it->size() == 4);
        // Alpha keeps this 1 when the array has three entries. One entry that is not a number
        // rejects the whole colour, but a number outside 0..1 is clamped without a warning: [2,
        // 0.5, 0] gives 1, 0.5, 0, 1.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; ok && i < it->size(); ++i) {
            const auto& e = (*it)[i];
            ok = e.is_number() && std::isfinite(e.get<double>());
            if (ok) c[i] = std::clamp(e.get<float>(), 0.0f, 1.0f);
        }
        if (!ok) {
            warn(std::string(key) + " is not [r, g, b] or [r, g, b, a]; using the default");
            return def;
        }
        return {c[0], c[1], c[2], c[3]};
    }

    Point point(const char* key, Point def) {
        auto it = o_.find(key);
        if (it == o_.end()) return def;
        if (!it->is_object()) {
            warn(std::string(key) + " is not an object with x and y; using the default");
            return def;
        }
        // x and y fall back separately, so {"x": 5} keeps the default y. Warnings from the inner
        // reader name the source and "x" or "y", not the outer key.
        Reader inner(*it, source_, log_);
        return {static_cast<float>(inner.number("x", def.x, -kHuge, kHuge)),
                static_cast<float>(inner.number("y", def.y, -kHuge, kHuge))};
    }

    std::string path(const char* key) {
        auto it = o_.find(key);
        if (it == o_.end()) return "";
        // The empty text is let through first because isSafeRelativePath refuses it. Only the form
        // of the path is tested, not whether the file exists.
        if (!it->is_string() || (!it->get<std::string>().empty() && !isSafeRelativePath(it->get<std::string>()))) {
            warn(std::string(key) + " is not a resource path; painting flat colour");
            return "";
        }
        return it->get<std::string>();
    }

    void warn(const std::string& what) const { log_.warn("particle description \"" + source_ + "\": " + what); }

private:
    static std::string show(double v) {
        char s[32];
        std::snprintf(s, sizeof s, "%g", v);
        return s;
    }
    // Held by reference: the record and the log must outlive the reader.
    const Record& o_;
    std::string source_;
    Log& log_;
};

// The defaults do the work here: loaded stays false and count stays 0, so start() ends the
// emission at once and callers need no null check.
EmitterDescriptionPtr unloaded(const std::string& source, const std::string& why, Log& log) {
    log.warn("particle description \"" + source + "\": " + why + "; it emits nothing");
    auto d = std::make_shared<EmitterDescription>();
    d->source = source;
    return d;
}

}  // namespace

EmitterDescriptionPtr parseEmitterDescription(const std::string& json, const std::string& source, Log& log) {
    std::string err;
    auto root = parseJson(json, &err);
    if (!root) return unloaded(source, "not valid JSON (" + err + ")", log);
    if (!root->is_object()) return unloaded(source, "not a JSON object", log);

    Reader r(*root, source, log);
    auto d = std::make_shared<EmitterDescription>();
    d->source = source;
    d->loaded = true;
    // Clamped before the cast, so the value fits an int. Fractions are cut: 12.7 gives 12, and 0.5
    // gives 0, which emits nothing.
    d->count = static_cast<int>(std::floor(r.number("count", 0, 0, EmitterDescription::kMaxCount)));
    double duration = r.number("duration", 0, -kHuge, kHuge);
    // Any negative duration means a stream; -250 is stored as kStream too.
    d->duration = duration < 0 ? EmitterDescription::kStream : duration;
    // A particle lives at least a millisecond, so a stream's rate stays finite.
    d->lifespan = r.number("lifespan", d->lifespan, 1, kHuge);
    d->lifespanVariance = r.number("lifespanVariance", 0, 0, kHuge);
    d->speed = static_cast<float>(r.number("speed", 0, -kHuge, kHuge));
    d->speedVariance = static_cast<float>(r.number("speedVariance", 0, 0, kHuge));
    d->angle = static_cast<float>(r.number("angle", 0, -kHuge, kHuge));
    d->spread = static_cast<float>(r.number("spread", 0, 0, 360));
    d->startColor = r.color("startColor", d->startColor);
    d->startColorVariance = r.color("startColorVariance", {0, 0, 0, 0});
    // Must follow startColor, which serves both when endColor is absent and when it is malformed.
    // endSize depends on startSize in the same way.
    d->endColor = r.has("endColor") ? r.color("endColor", d->startColor) : d->startColor;
    d->endColorVariance = r.color("endColorVariance", {0, 0, 0, 0});
    d->startSize = static_cast<float>(r.number("startSize", d->startSize, 0, kHuge));
    d->startSizeVariance = static_cast<float>(r.number("startSizeVariance", 0, 0, kHuge));
    d->endSize = static_cast<float>(r.has("endSize") ? r.number("endSize", d->startSize, 0, kHuge) : d->startSize);
    d->endSizeVariance = static_cast<float>(r.number("endSizeVariance", 0, 0, kHuge));
    d->gravity = r.point("gravity", {});
    d->texture = r.path("texture");
    return d;
}

EmitterDescriptionPtr readEmitterDescription(const Resources& resources, const std::string& name) {
    std::string rel = "particles/" + name;
    auto file = resources.find(rel);
    // find() can also return a path that is only expected, so the result of the read is checked as
    // well.
    std::optional<std::string> json = file ? readTextFile(*file) : std::nullopt;
    if (!json) return unloaded(rel, "not found", resources.log());
    return parseEmitterDescription(*json, rel, resources.log());
}

// The name alone is the key, so the folders searched on the first call decide the result. A failed
// description is kept like a good one: its warning comes once, and the file is not tried again
// until clear().
EmitterDescriptionPtr EmitterCache::get(const Resources& resources, const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    return cache_[name] = readEmitterDescription(resources, name);
}

// Straight blend over the particle's life: at age 250 of 500, alpha going from 1 to 0 is 0.5.
Color Particle::color() const {
    float t = std::clamp(progress(), 0.0f, 1.0f);
    return {lerp(startColor.r, endColor.r, t), lerp(startColor.g, endColor.g, t), lerp(startColor.b, endColor.b, t),
            lerp(startColor.a, endColor.a, t)};
}

float Particle::size() const { return lerp(startSize, endSize, std::clamp(progress(), 0.0f, 1.0f)); }

// A null description is replaced by a default one with count 0, so description_ can be
// dereferenced everywhere without a check.
ParticleEmitter::ParticleEmitter(EmitterDescriptionPtr description, uint64_t seed)
    : description_(description ? std::move(description) : std::make_shared<EmitterDescription>()), random_(seed) {
    touchEnabled = false;
}

// The generator is not reseeded, so a second start draws new values. Clearing reported_ lets
// onFinished fire again for the new emission.
void ParticleEmitter::start() {
    started_ = true;
    emitting_ = true;
    reported_ = false;
    elapsed_ = 0;
    emitted_ = 0;
    owed_ = 0;
    const EmitterDescription& d = *description_;
    // The end is not reported from here. Even an empty emission waits for the next update(), so a
    // caller can still set onFinished after start().
    if (d.count <= 0) {
        emitting_ = false;
    } else if (d.duration == 0) {
        emit(d.count);
        emitting_ = false;
    }
}

void ParticleEmitter::stop() { emitting_ = false; }

// Each particle takes the same draws in the same order, even where a variance is 0, so changing
// one variance leaves the other fields' random numbers alone. Reordering these lines changes what
// a given seed produces. New particles sit at the node's origin with age 0.
void ParticleEmitter::emit(int n) {
    const EmitterDescription& d = *description_;
    auto vary = [this](float v, float w) { return v + w * static_cast<float>(random_.unit() * 2 - 1); };
    auto channel = [&](float v, float w) { return std::clamp(vary(v, w), 0.0f, 1.0f); };
    auto colour = [&](Color c, Color w) {
        return Color{channel(c.r, w.r), channel(c.g, w.g), channel(c.b, w.b), channel(c.a, w.a)};
    };
    for (int i = 0; i < n; ++i) {
        Particle p;
        // The variance may exceed the lifespan: 100 with variance 300 can draw -200, which becomes
        // 1 ms.
        p.life = std::max(1.0, d.lifespan + d.lifespanVariance * (random_.unit() * 2 - 1));
        float speed = vary(d.speed, d.speedVariance);
        // With angle 90 and spread 60 the direction falls between 60 and 120 degrees.
        float angle = (d.angle + d.spread * static_cast<float>(random_.unit() - 0.5)) * kDegToRad;
        p.velocity = {speed * std::cos(angle), speed * std::sin(angle)};
        p.startColor = colour(d.startColor, d.startColorVariance);
        p.endColor = colour(d.endColor, d.endColorVariance);
        p.startSize = std::max(0.0f, vary(d.startSize, d.startSizeVariance));
        p.endSize = std::max(0.0f, vary(d.endSize, d.endSizeVariance));
        particles_.push_back(p);
    }
    emitted_ += n;
}

void ParticleEmitter::update(double ms) {
    // A zero step still runs the emission and the finish check below.
    if (!(ms > 0)) ms = 0;  // also NaN
    const EmitterDescription& d = *description_;

    for (Particle& p : particles_) p.age += ms;
    auto dead = [](const Particle& p) { return p.age >= p.life; };
    // remove_if keeps the survivors in their order, which is the order paint() draws them in.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), dead), particles_.end());
    // Exact for constant gravity, so paths don't depend on the frame rate.
    float s = static_cast<float>(ms / 1000.0);
    for (Particle& p : particles_) {
        // Position uses the velocity from before this step, so it has to be updated first. Speed
        // 100 with gravity 200 covers 75 units in one step of 0.5 s, and 31.25 + 43.75 = 75 in two
        // of 0.25 s.
        p.pos.x += p.velocity.x * s + 0.5f * d.gravity.x * s * s;
        p.pos.y += p.velocity.y * s + 0.5f * d.gravity.y * s * s;
        p.velocity.x += d.gravity.x * s;
        p.velocity.y += d.gravity.y * s;
    }

    if (emitting_) {
        elapsed_ += ms;
        if (d.duration > 0) {
            // Frame times are summed in floating point: a microsecond of slack
            // keeps the last particle from waiting a frame past the duration.
            double t = elapsed_ + 1e-3;
            // The total due since start, not a share per step, so rounding never adds up. For
            // count 10 over 1000 ms, 2 are due at 250 ms and 3 at 300 ms.
            int due = t >= d.duration ? d.count : static_cast<int>(std::floor(d.count * t / d.duration));
            emit(std::max(0, due - emitted_));
            if (emitted_ >= d.count) emitting_ = false;
        } else {
            // About `count` alive once the first ones start dying.
            owed_ += d.count * ms / d.lifespan;
            int room = d.count - static_cast<int>(particles_.size());
            // Compared as doubles because a long step can owe more than an int holds; the cast
            // comes after the cut to the free room.
            int n = static_cast<int>(std::min<double>(std::floor(owed_), std::max(0, room)));
            emit(n);
            owed_ = room > n ? owed_ - n : 0;  // at the cap, nothing piles up
        }
    }
    checkFinished();
}

void ParticleEmitter::checkFinished() {
    if (!finished() || reported_) return;
    // Set before the callback, so an update() made from inside it does not report again.
    reported_ = true;
    // The callback may drop the last reference elsewhere.
    std::shared_ptr<Node> keep = weak_from_this().lock();
    if (onFinished) {
        // Run from a copy, so the callback may replace or clear onFinished while it is running.
        auto fn = onFinished;
        fn();
    }
    if (removeWhenFinished && finished() && !removed()) removeSelf();  // unless the callback restarted it
}

void ParticleEmitter::paint(Canvas& canvas) const {
    if (particles_.empty()) return;
    const Affine& m = canvas.transform();
    const std::string& image = description_->texture;
    std::vector<PaintVertex> v;
    std::vector<int> idx;
    v.reserve(particles_.size() * 4);
    idx.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        Color c = p.color();
        float h = p.size() / 2;
        if (c.a <= 0 || h <= 0) continue;
        // Taken from the vertices so far, not from the particle's index, because invisible
        // particles are skipped.
        int base = static_cast<int>(v.size());
        // These four carry only texture corner and colour, in the order top left, top right,
        // bottom left, bottom right; the transformed positions are filled in below.
        v.push_back({0, 0, 0, 0, c});
        v.push_back({0, 0, 1, 0, c});
        v.push_back({0, 0, 0, 1, c});
        v.push_back({0, 0, 1, 1, c});
        Point corners[4] = {{p.pos.x - h, p.pos.y - h},
                            {p.pos.x + h, p.pos.y - h},
                            {p.pos.x - h, p.pos.y + h},
                            {p.pos.x + h, p.pos.y + h}};
        for (int i = 0; i < 4; ++i) {
            Point q = m.apply(corners[i]);
            v[static_cast<size_t>(base + i)].x = q.x;
            v[static_cast<size_t>(base + i)].y = q.y;
        }
        // Two triangles sharing the diagonal 1-2. The second quad painted has base 4 and gets 4,
        // 5, 6, 5, 7, 6.
        for (int k : {0, 1, 2, 1, 3, 2}) idx.push_back(base + k);
    }
    if (!v.empty()) canvas.triangles(image, v, idx);
}

Bounds ParticleEmitter::contentBounds() const {
    Affine m = worldTransform();
    Point o = m.apply({0, 0});
    Bounds b{o.x, o.y, o.x, o.y};
    bool any = false;
    for (const Particle& p : particles_) {
        float h = p.size() / 2;
        for (Point c : {Point{p.pos.x - h, p.pos.y - h}, Point{p.pos.x + h, p.pos.y - h},
                        Point{p.pos.x - h, p.pos.y + h}, Point{p.pos.x + h, p.pos.y + h}}) {
            Point q = m.apply(c);
            // The first corner replaces the origin, which would otherwise stretch the box back to
            // the node once the particles have moved away.
            if (!any) b = {q.x, q.y, q.x, q.y}, any = true;
            b.xMin = std::min(b.xMin, q.x), b.yMin = std::min(b.yMin, q.y);
            b.xMax = std::max(b.xMax, q.x), b.yMax = std::max(b.yMax, q.y);
        }
    }
    return b;
}

std::shared_ptr<ParticleEmitter> playParticles(Engine& engine, Group& parent, EmitterDescriptionPtr description,
                                               const ParticlePlay& play) {
    auto emitter = make<ParticleEmitter>(std::move(description), play.seed);
    emitter->x = play.x, emitter->y = play.y;
    emitter->xScale = emitter->yScale = play.scale;
    emitter->removeWhenFinished = true;
    parent.insert(emitter);
    emitter->start();
    // The listener needs its own id to remove itself, but the id exists only once onFrame returns,
    // so both share this box. The emitter is captured weakly, so the listener does not keep it
    // alive.
    auto id = std::make_shared<ListenerId>(0);
    std::weak_ptr<ParticleEmitter> weak = emitter;
    Engine* eng = &engine;
    *id = engine.onFrame([weak, id, eng](double ms) {
        auto e = weak.lock();
        if (e && !e->removed() && e->parent()) e->update(ms);
        // Tested again after update(), which may just have taken the finished node out of its
        // parent.
        if (!e || e->removed() || !e->parent()) eng->removeListener(*id);
    });
    return emitter;
}

}  // namespace vz

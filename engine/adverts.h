#pragma once
// The rewarded-video advert service: initialised once with an application id
// and the listener, asked to load, asked whether a video is loaded, asked to
// show it. Every answer comes later through the listener, on the game's clock.
#include <functional>
#include <string>

namespace vz {

// One event of the service: "init", "loaded", "displayed", "reward", "closed",
// "failed" (or anything else a network may send), with its error flag.
struct AdEvent {
    std::string phase;
    bool isError = false;
};

class Adverts {
public:
    using Listener = std::function<void(const AdEvent&)>;
    virtual ~Adverts() = default;
    virtual void init(const std::string& appId, Listener listener) = 0;
    virtual void load(const std::string& unitId) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

// No advert network: nothing ever loads, and a show does nothing.
class NoAdverts : public Adverts {
public:
    void init(const std::string&, Listener) override {}
    void load(const std::string&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
};

}  // namespace vz

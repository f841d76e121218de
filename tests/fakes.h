#pragma once
// Stand-ins for the outside services a test controls by hand: the advert
// network, the network probe, and a loopback socket for the real probe.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/adverts.h"
#include "engine/engine.h"
#include "engine/services.h"

namespace vz::test {

// An advert network the case works by hand: it notes what the game asks of
// it, answers isLoaded() with `loaded`, and hands the game's listener
// whatever phase the case emits. With `spentOnShow` a shown advert is gone,
// as a real network's is, and must be loaded again.
class HandAdverts : public Adverts {
public:
    explicit HandAdverts(bool loaded = true, bool spentOnShow = false) : loaded(loaded), spentOnShow(spentOnShow) {}
    void init(const std::string& appId, Listener l) override {
        inits.push_back(appId);
        listener = std::move(l);
    }
    void load(const std::string& unitId) override { loads.push_back(unitId); }
    bool isLoaded() const override { return loaded; }
    void show() override {
        ++shows;
        if (spentOnShow) loaded = false;
    }
    // As the network reports: "init", "loaded", "displayed", "reward", "closed"...
    void emit(const std::string& phase, bool error = false) {
        if (listener) listener({phase, error});
    }

    // Made the engine's advert network; the engine owns it, the case keeps the reference.
    static HandAdverts& installIn(Engine& engine, bool loaded = true, bool spentOnShow = false) {
        auto ads = std::make_unique<HandAdverts>(loaded, spentOnShow);
        HandAdverts& held = *ads;
        engine.adverts = std::move(ads);
        return held;
    }

    Listener listener;
    std::vector<std::string> inits, loads;
    bool loaded;
    bool spentOnShow;
    int shows = 0;
};

// A network probe with a fixed answer the case may change; counts the questions.
class FixedProbe : public NetworkProbe {
public:
    explicit FixedProbe(bool& online, int& asked) : online_(online), asked_(asked) {}
    bool connected() override {
        ++asked_;
        return online_;
    }

private:
    bool& online_;
    int& asked_;
};

// A socket bound to an ephemeral loopback port, listening or not; closing a
// listening one leaves a port where the connect is refused at once.
class LoopbackSocket {
public:
    explicit LoopbackSocket(bool listening = true) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
              (!listening || ::listen(fd_, 4) == 0);
        socklen_t len = sizeof a;
        ok_ = ok_ && ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0;
        port_ = ntohs(a.sin_port);
    }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;
    ~LoopbackSocket() { close(); }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    bool ok() const { return ok_; }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
    bool ok_ = false;
};

}  // namespace vz::test

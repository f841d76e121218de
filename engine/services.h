#pragma once
// Platform services the game asks for: device queries, alerts, opening a web
// address, the network probe and the analytics log. Each has a plain
// implementation usable headless; the app swaps in real ones where they exist.
// The clipboard takes text the player copies out of the game.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vz {

class Log;

class Device {
public:
    // `simulator`: the maker's desktop simulator, where no advert network
    // runs; the game's own builds, which have the simulated network, answer
    // as a device does.
    explicit Device(std::shared_ptr<Log> log, bool simulator = true) : log_(std::move(log)), simulator_(simulator) {}
    virtual ~Device() = default;
    virtual std::string platformName() const { return "desktop"; }
    // Neither "apple" nor "google": the builds outside the two stores, whose
    // rewarded videos come from the simulated network.
    virtual std::string targetStore() const { return "desktop"; }
    virtual bool isSimulator() const { return simulator_; }
    virtual void hideStatusBar() {}
    // The alert dialog, with one "OK" button: always logged, then shown by
    // the platform's own dialog or, where it has none, by `drawAlert`.
    void systemAlert(const std::string& title, const std::string& message);
    // The game's own look for the alert on platforms without a dialog of
    // their own (the desktop, the browser, headless runs); start-up installs it.
    std::function<void(const std::string& title, const std::string& message)> drawAlert;
    virtual void setBusy(bool busy) {}

protected:
    // A platform with an alert dialog of its own shows it here and returns true.
    virtual bool showNativeAlert(const std::string& title, const std::string& message) { return false; }

    std::shared_ptr<Log> log_;
    bool simulator_;
};

class LinkOpener {
public:
    explicit LinkOpener(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    virtual ~LinkOpener() = default;
    // Headless runs only log the address; the desktop app hands it to the browser.
    virtual void openUrl(const std::string& url);
    std::vector<std::string> opened;

protected:
    std::shared_ptr<Log> log_;
};

// Text the player copies out of the game, such as the daily battle's share
// text. A copy must not block the frame: where the platform answers later
// (the browser), `copy` only says the text was handed over.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // False when nothing on this platform could take the text.
    virtual bool copy(const std::string& text) = 0;
};

// The null backend, for headless runs, scripts and tests: keeps every text
// copied and never touches the system's clipboard.
class RecordingClipboard : public Clipboard {
public:
    bool copy(const std::string& text) override {
        copied.push_back(text);
        return true;
    }
    std::vector<std::string> copied;
};

class NetworkProbe {
public:
    virtual ~NetworkProbe() = default;
    virtual bool connected() = 0;
};

// A TCP connect with a time-out. With no host configured it answers offline
// without touching the network.
class TcpProbe : public NetworkProbe {
public:
    TcpProbe(std::string host, int port, int timeoutMs) : host_(std::move(host)), port_(port), timeoutMs_(timeoutMs) {}
    bool connected() override;

private:
    std::string host_;
    int port_;
    int timeoutMs_;
};

bool isLoopbackHost(const std::string& host);

// Analytics events, kept in memory and appended as JSON lines to a file;
// nothing is sent anywhere.
class Analytics {
public:
    explicit Analytics(std::filesystem::path file = {}) : file_(std::move(file)) {}
    // Called after each line reached the file: a browser build copies the
    // save folder to lasting storage from here.
    std::function<void()> afterAppend;
    void init(const std::string& key) { initialised_ = !key.empty(); }
    bool initialised() const { return initialised_; }
    void logEvent(const std::string& name);
    const std::vector<std::string>& events() const { return events_; }

private:
    std::filesystem::path file_;
    std::vector<std::string> events_;
    bool initialised_ = false;
};

}  // namespace vz

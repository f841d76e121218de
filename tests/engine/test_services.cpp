// Services that run headless: the TCP probe against real loopback sockets,
// the loopback host check and the analytics log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services.h"
#include "fakes.h"
#include "scratch.h"

namespace vz::test {
namespace {

TEST(TcpProbe, ConnectsToAListeningLoopbackPort) {
    LoopbackSocket listener(true);
    ASSERT_TRUE(listener.ok());
    EXPECT_TRUE(TcpProbe("127.0.0.1", listener.port(), 2000).connected());
    EXPECT_TRUE(TcpProbe("localhost", listener.port(), 2000).connected()) << "by name, whichever address answers";
}

TEST(TcpProbe, ClosedPortIsOffline) {
    // Bound and closed again: nobody listens there, so the connect is refused at once.
    LoopbackSocket gone(false);
    ASSERT_TRUE(gone.ok());
    // The port number is read while the socket still holds it.
    int port = gone.port();
    gone.close();
    EXPECT_FALSE(TcpProbe("127.0.0.1", port, 5000).connected());
}

TEST(TcpProbe, NothingToProbeIsOffline) {
    const struct {
        const char* host;
        int port;
    } cases[] = {{"", 80}, {"127.0.0.1", 0}, {"127.0.0.1", -1}, {"127.0.0.1", 65536}};
    // Valid TCP ports run from 1 to 65535, so 0 and 65536 sit just outside either end; cut to 16
    // bits, 65536 would turn into 0.
    for (const auto& c : cases) EXPECT_FALSE(TcpProbe(c.host, c.port, 200).connected()) << c.host << ":" << c.port;
}

TEST(Services, IsLoopbackHost) {
    const struct {
        const char* host;
        bool loopback;
    } cases[] = {
        {"localhost", true},
        {"127.0.0.1", true},
        {"127.10.20.30", true},
        {"::1", true},
        {"128.0.0.1", false},
        {"10.0.0.1", false},
        {"0.0.0.0", false},
        {"", false},
        {"example.com", false},
        {"127.0.0.1.example.com", false},
        {"localhost.example.com", false},
        {"1.127.0.0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isLoopbackHost(c.host), c.loopback) << c.host;
}

TEST(Analytics, EventsAreKeptAndAppendedAsJsonLines) {
    ScratchDir dir;
    auto file = dir / "analytics.jsonl";
    {
        // This instance is gone before the next one opens the file, so its line can only come back
        // from disk.
        Analytics earlier(file);
        earlier.logEvent("first run");
    }
    Analytics a(file);
    a.logEvent("levelStart");
    a.logEvent("quote \" and \\ slash");
    // events() holds what this instance logged, while the file below also has the earlier run's
    // line.
    EXPECT_EQ(a.events(), (std::vector<std::string>{"levelStart", "quote \" and \\ slash"}));

    std::istringstream lines(readAll(file));
    std::vector<std::string> logged;
    for (std::string line; std::getline(lines, line);) {
        // With exceptions turned off, bad JSON comes back as a discarded value, which the next
        // line can report along with the text.
        auto j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        logged.push_back(j.at("event").get<std::string>());
    }
    EXPECT_EQ(logged, (std::vector<std::string>{"first run", "levelStart", "quote \" and \\ slash"}))
        << "an existing log is appended to";
}

TEST(Analytics, EachLineWrittenIsAnnouncedSoABrowserCanKeepIt) {
    ScratchDir dir;
    int announced = 0;
    Analytics toFile(dir / "analytics.jsonl");
    toFile.afterAppend = [&] { ++announced; };
    toFile.logEvent("a");
    toFile.logEvent("b");
    EXPECT_EQ(announced, 2);
    // The parent folders do not exist, so the append fails: the event is still kept in memory, but
    // afterAppend must not run.
    Analytics unwritable(dir / "no" / "such" / "folder.jsonl");
    unwritable.afterAppend = [&] { ++announced; };
    unwritable.logEvent("c");
    EXPECT_EQ(announced, 2) << "nothing reached a file";
    EXPECT_EQ(unwritable.events(), std::vector<std::string>{"c"});
}

TEST(Analytics, WithoutAFileEventsStayInMemory) {
    Analytics a;
    EXPECT_FALSE(a.initialised());
    a.init("");
    EXPECT_FALSE(a.initialised()) << "an empty key does not count";
    a.init("key");
    // initialised() follows the key given to init, not whether there is a file.
    EXPECT_TRUE(a.initialised());
    a.logEvent("x");
    EXPECT_EQ(a.events(), std::vector<std::string>{"x"});
}

}  // namespace
}  // namespace vz::test

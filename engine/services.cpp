/*
 * Backs the headless side of the platform services: alerts and addresses go to the log, events to
 * memory and a file, and reachability is tested by a real TCP connect. The probe resolves its
 * host, then tries the addresses in turn until one accepts, blocking its caller meanwhile.
 */
#include "engine/services.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace vz {

void Device::systemAlert(const std::string& title, const std::string& message) {
    log_->info("alert: " + title + ": " + message);
    if (!showNativeAlert(title, message) && drawAlert) drawAlert(title, message);
}

void LinkOpener::openUrl(const std::string& url) {
    opened.push_back(url);
    log_->info("open URL (not followed in this run): " + url);
}

bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "::1") return true;
    in_addr a{};
    if (inet_pton(AF_INET, host.c_str(), &a) == 1) return (ntohl(a.s_addr) >> 24) == 127;
    return false;
}

namespace {
bool connectOne(const addrinfo* ai, int timeoutMs) {
    int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) return false;
    int flags = fcntl(fd, F_GETFL, 0);
    // Non-blocking, so connect returns at once and poll bounds the wait.
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    bool ok = false;
    int rc = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
    if (rc == 0) {
        ok = true;
    } else if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, timeoutMs) == 1) {
            int err = 0;
            socklen_t len = sizeof err;
            // A refused connection also wakes poll; only SO_ERROR tells it from success.
            ok = getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
        }
    }
    ::close(fd);
    return ok;
}
}  // namespace

bool TcpProbe::connected() {
    if (host_.empty() || port_ <= 0 || port_ > 65535) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    std::string port = std::to_string(port_);
    if (getaddrinfo(host_.c_str(), port.c_str(), &hints, &res) != 0 || !res) return false;
    bool ok = false;
    // Each address gets the full time-out: three silent ones at 500 ms take about 1.5 s.
    for (addrinfo* ai = res; ai && !ok; ai = ai->ai_next) ok = connectOne(ai, timeoutMs_);
    freeaddrinfo(res);
    return ok;
}

void Analytics::logEvent(const std::string& name) {
    events_.push_back(name);
    if (file_.empty()) return;
    std::ofstream out(file_, std::ios::app);
    if (!out) return;
    out << nlohmann::json{{"event", name}}.dump() << '\n';
    out.close();
    // Closing flushes, so a failed write shows in the stream state only now.
    if (out && afterAppend) afterAppend();
}

}  // namespace vz

/*
 * Reads text and JSON from disk and writes JSON through a temporary file that is renamed over the
 * target. A load passes from the existence check to readTextFile and then parseJson, and the step
 * that fails decides the status the caller gets. A save runs in a fixed order: write, flush,
 * close, rename, flush the folder. The remaining methods tidy up: quarantine shifts unusable files
 * aside by generation, and removeStaleTemporaries deletes half-made files whose process is gone.
 */
#include "engine/storage.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/log.h"

namespace vz {

std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string* error) {
    auto failed = [&](int err) -> std::optional<std::string> {
        if (error) *error = std::strerror(err);
        return std::nullopt;
    };
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return failed(errno);
    std::string text;
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal can interrupt the read before any byte arrives; that is no failure, so try
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Keep the error now: close() may overwrite errno.
            int err = errno;
            ::close(fd);
            return failed(err);
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

std::optional<Record> parseJson(const std::string& text, std::string* error) {
    // Parsing nests without recursion, but copying, comparing and writing a
    // record recurse: a hand-edited file nested thousands deep would crash them.
    constexpr int kMaxDepth = 256;
    bool tooDeep = false;
    auto depthCheck = [&](int depth, Record::parse_event_t, Record&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;  // once too deep, keep nothing more
    };
    // With exceptions off, malformed text comes back as a discarded value. Dropping the deep parts
    // can still leave a record that looks valid, so tooDeep is tested on its own.
    Record r = Record::parse(text, depthCheck, false);
    if (r.is_discarded() || tooDeep) {
        if (error) *error = tooDeep ? "nested too deeply" : "not valid JSON";
        return std::nullopt;
    }
    return r;
}

Storage::Storage(std::shared_ptr<Log> log, std::filesystem::path saveDir)
    : log_(std::move(log)), saveDir_(std::move(saveDir)) {}

std::filesystem::path Storage::savePath(const std::string& fileName) const { return saveDir_ / fileName; }

JsonLoad Storage::loadJson(const std::string& fileName) const {
    JsonLoad out;
    std::error_code ec;
    auto path = savePath(fileName);
    // A missing file is no error: the caller gets the default Absent status and an empty error
    // text.
    if (!std::filesystem::exists(path, ec)) return out;
    auto text = readTextFile(path, &out.error);
    if (!text) {
        out.status = LoadStatus::Unreadable;
        return out;
    }
    auto value = parseJson(*text, &out.error);
    if (!value) {
        out.status = LoadStatus::Corrupt;
        return out;
    }
    out.status = LoadStatus::Ok;
    out.value = std::move(*value);
    return out;
}

namespace {
// Loops because write() may take fewer bytes than asked. With a limit of 10 and 25 bytes of data
// it writes 10 and returns false; a limit of 30 writes all 25 and succeeds.
bool writeAll(int fd, const std::string& data, std::optional<size_t> limit) {
    size_t total = limit ? std::min(*limit, data.size()) : data.size();
    size_t done = 0;
    while (done < total) {
        ssize_t n = ::write(fd, data.data() + done, total - done);
        if (n < 0) return false;
        done += static_cast<size_t>(n);
    }
    return !limit || *limit >= data.size();
}
}  // namespace

bool Storage::saveJson(const std::string& fileName, const Record& value) {
    std::error_code ec;
    // The result isn't checked here: if the folder can't be made, the open below fails and reports
    // it.
    std::filesystem::create_directories(saveDir_, ec);
    // Compact output; invalid UTF-8 in a string becomes the replacement character, where the
    // default handler would throw.
    std::string data = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    auto target = savePath(fileName);
    // One temporary name per process: two copies of the game saving at once
    // must not write into the same half-made file.
    auto tmp = target;
    tmp += ".tmp." + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        log_->warn("cannot write " + tmp.string());
        return false;
    }
    // The flush has to come before the rename, or after a power cut the final name could point at
    // data that never reached the disk.
    bool ok = writeAll(fd, data, failAfter_) && (!durable_ || ::fsync(fd) == 0);
    // close() stands first so that it runs even after a failed write; its own error fails the save
    // too.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        log_->warn("write of " + target.string() + " failed; the previous file is kept");
        // Under the test hook the partial file stays, as it would after a crash.
        if (!failAfter_) std::filesystem::remove(tmp, ec);
        return false;
    }
    if (beforeReplace) beforeReplace(tmp, target);
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        log_->warn("cannot replace " + target.string());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    // The rename lives in the folder: without this a power cut can still bring
    // back the old file, or none, on some file systems.
    auto folder = target.parent_path();
    // An empty folder means a bare file name, so the current directory is flushed. If it can't be
    // opened the save still counts, since the new file is already in place.
    int dirFd = durable_ ? ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY) : -1;
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    if (afterSave) afterSave(target);
    return true;
}

std::optional<std::filesystem::path> Storage::quarantine(const std::string& fileName) {
    auto from = savePath(fileName);
    auto kept = [&](int generation) {
        auto p = from;
        p += ".corrupt";
        if (generation > 0) p += "." + std::to_string(generation);
        return p;
    };
    std::error_code ec;
    // With five generations ".corrupt.4" is dropped, then 3 moves to 4, 2 to 3, 1 to 2 and
    // ".corrupt" to 1. Going from the oldest down keeps each rename from overwriting a file not
    // yet moved.
    std::filesystem::remove(kept(kKeptGenerations - 1), ec);
    for (int g = kKeptGenerations - 2; g >= 0; --g)
        if (std::filesystem::exists(kept(g), ec)) std::filesystem::rename(kept(g), kept(g + 1), ec);
    // This call sets ec afresh, so only its own failure is reported, not one from the shifting
    // above.
    std::filesystem::rename(from, kept(0), ec);
    if (ec) {
        log_->warn("cannot move " + from.string() + " aside: " + ec.message());
        return std::nullopt;
    }
    return kept(0);
}

int Storage::removeStaleTemporaries(const std::string& fileName) {
    const std::string prefix = fileName + ".tmp.";
    std::error_code ec;
    // Collected first and deleted after the walk, so the folder doesn't change under the iterator.
    std::vector<std::filesystem::path> stale;
    for (auto it = std::filesystem::directory_iterator(saveDir_, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::string digits = name.substr(prefix.size());
        // Nine digits at most keep the number within a 32-bit pid; other suffixes aren't ours and
        // stay.
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // Signal 0 sends nothing and only asks whether the process exists; EPERM means it does,
        // under another user.
        pid_t pid = static_cast<pid_t>(std::stol(digits));
        // A live process may be between its write and its rename.
        if (pid == ::getpid() || (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM))) continue;
        stale.push_back(it->path());
    }
    int removed = 0;
    for (const auto& p : stale)
        if (std::filesystem::remove(p, ec)) ++removed;
    if (removed) log_->info("removed " + std::to_string(removed) + " temporary saves left by earlier runs");
    return removed;
}

}  // namespace vz

#include "engine/storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/log.h"

namespace vz {

std::optional<std::string> readTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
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
    Record r = Record::parse(text, depthCheck, false);
    if (r.is_discarded() || tooDeep) {
        if (error) *error = tooDeep ? "nested too deeply" : "not valid JSON";
        return std::nullopt;
    }
    return r;
}

Storage::Storage(std::filesystem::path saveDir) : saveDir_(std::move(saveDir)) {}

std::filesystem::path Storage::savePath(const std::string& fileName) const { return saveDir_ / fileName; }

JsonLoad Storage::loadJson(const std::string& fileName) const {
    JsonLoad out;
    std::error_code ec;
    auto path = savePath(fileName);
    if (!std::filesystem::exists(path, ec)) return out;
    auto text = readTextFile(path);
    if (!text) {
        out.status = LoadStatus::Corrupt;
        out.error = "cannot be read";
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
    std::filesystem::create_directories(saveDir_, ec);
    std::string data = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    auto target = savePath(fileName);
    // One temporary name per process: two copies of the game saving at once
    // must not write into the same half-made file.
    auto tmp = target;
    tmp += ".tmp." + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        logWarn("cannot write " + tmp.string());
        return false;
    }
    bool ok = writeAll(fd, data, failAfter_) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        logWarn("write of " + target.string() + " failed; the previous file is kept");
        if (!failAfter_) std::filesystem::remove(tmp, ec);
        return false;
    }
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        logWarn("cannot replace " + target.string());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    // The rename lives in the folder: without this a power cut can still bring
    // back the old file, or none, on some file systems.
    auto folder = target.parent_path();
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool Storage::quarantine(const std::string& fileName) {
    auto from = savePath(fileName);
    auto to = from;
    to += ".corrupt";
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (ec) {
        logWarn("cannot move " + from.string() + " aside: " + ec.message());
        return false;
    }
    return true;
}

}  // namespace vz

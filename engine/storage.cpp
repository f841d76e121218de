#include "engine/storage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/log.h"

namespace vz {

namespace {

std::string notAFile(mode_t mode) {
    const char* what = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a pipe"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                 ? "a socket"
                                                        : "something else";
    return std::string("not a regular file but ") + what;
}

std::string tooLarge(size_t maxBytes) {
    return "larger than " + std::to_string(maxBytes >> 20) + " MB, far beyond any file the game writes";
}

}  // namespace

std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string* error, size_t maxBytes) {
    auto said = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    auto failed = [&](int err) { return said(std::strerror(err)); };
    // Judged before opening: opening a device or a pipe may itself block or act.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return failed(errno);
    if (!S_ISREG(st.st_mode)) return said(notAFile(st.st_mode));
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return said(tooLarge(maxBytes));
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failed(errno);
    auto closed = [fd](std::optional<std::string> result) {
        ::close(fd);
        return result;
    };
    // The name may have been pointed elsewhere since the check.
    if (::fstat(fd, &st) != 0) return closed(failed(errno));
    if (!S_ISREG(st.st_mode)) return closed(said(notAFile(st.st_mode)));
    std::string text;
    text.reserve(std::min(static_cast<size_t>(st.st_size), maxBytes));
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return closed(failed(errno));
        if (n == 0) break;
        // A file that grows while it is read.
        if (text.size() + static_cast<size_t>(n) > maxBytes) return closed(said(tooLarge(maxBytes)));
        text.append(buf, static_cast<size_t>(n));
    }
    return closed(std::move(text));
}

namespace {

bool numberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// The text with every number beyond a double's range written as the largest
// one of its sign, which the parser refuses whole; `count` says how many.
std::string boundedNumbers(const std::string& text, int& count) {
    static const std::string kMax = "1.7976931348623157e308";
    std::string out;
    size_t copied = 0;
    count = 0;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            ++i;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && numberChar(text[end])) ++end;
        double d = std::strtod(text.substr(i, end - i).c_str(), nullptr);
        if (std::isinf(d)) {
            out.append(text, copied, i - copied);
            out += (d < 0 ? "-" : "") + kMax;
            copied = end;
            ++count;
        }
        i = end;
    }
    if (count == 0) return text;
    out.append(text, copied, std::string::npos);
    return out;
}

// Builds the record as the parser reads it, with limits the parser lacks:
// copying, comparing and writing a record recurse, so a hand-edited file
// nested thousands deep would crash them; and an object's keys are kept in
// file order in a list, so each key read compares with those before it and a
// file of a million keys in one object would take hours. Past either limit
// the read stops. What was read of the top-level object stays for recovery.
class Builder : public nlohmann::json_sax<Record> {
public:
    static constexpr size_t kMaxDepth = 256;
    static constexpr long long kMaxKeyWork = 20'000'000;

    Record root;
    std::string fault;  // set when a limit stopped the read
    // Of the top-level object: the member being read, and whether the last
    // one that ended is a number (whose end is only known from what follows).
    std::optional<std::string> open;
    std::optional<std::string> lastNumber;

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    bool number_float(number_float_t v, const string_t&) override { return put(v); }
    bool string(string_t& v) override { return put(std::move(v)); }
    bool binary(binary_t& v) override { return put(Record::binary(std::move(v))); }
    bool start_object(std::size_t) override { return openContainer(Record::object()); }
    bool start_array(std::size_t) override { return openContainer(Record::array()); }
    bool end_object() override { return closeContainer(); }
    bool end_array() override { return closeContainer(); }
    bool key(string_t& k) override {
        Record& parent = *stack_.back();
        keyWork_ += static_cast<long long>(parent.size());
        if (keyWork_ > kMaxKeyWork) {
            fault = "holds too many keys";
            return false;
        }
        if (stack_.size() == 1) {
            lastNumber.reset();
            open = k;
        }
        slot_ = &parent[k];
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    Record* place(Record&& v) {
        if (stack_.empty()) {
            root = std::move(v);
            return &root;
        }
        Record& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }
    template <class V>
    bool put(V&& v) {
        bool number = std::is_arithmetic_v<std::decay_t<V>> && !std::is_same_v<std::decay_t<V>, bool>;
        place(Record(std::forward<V>(v)));
        if (stack_.size() == 1) ended(number);
        return true;
    }
    bool openContainer(Record&& empty) {
        if (stack_.size() >= kMaxDepth) {
            fault = "nested too deeply";
            return false;
        }
        stack_.push_back(place(std::move(empty)));
        return true;
    }
    bool closeContainer() {
        stack_.pop_back();
        if (stack_.size() == 1) ended(false);
        return true;
    }
    void ended(bool number) {
        if (number) lastNumber = open;
        open.reset();
    }

    std::vector<Record*> stack_;
    Record* slot_ = nullptr;
    long long keyWork_ = 0;
};

}  // namespace

std::optional<Record> parseJson(const std::string& text, std::string* error) {
    Builder b;
    if (!Record::sax_parse(text, &b)) {
        if (error) *error = b.fault.empty() ? "not valid JSON" : b.fault;
        return std::nullopt;
    }
    return std::move(b.root);
}

std::optional<Record> recoverJson(const std::string& text, std::string* note) {
    int bounded = 0;
    std::string fixed = boundedNumbers(text, bounded);
    std::string boundedNote = bounded ? std::to_string(bounded) + (bounded == 1 ? " number" : " numbers") +
                                            " beyond range read as the largest"
                                      : "";
    Builder b;
    if (Record::sax_parse(fixed, &b)) {
        if (!bounded || !b.root.is_object()) return std::nullopt;
        if (note) *note = boundedNote;
        return std::move(b.root);
    }
    if (!b.root.is_object()) return std::nullopt;
    Record kept = std::move(b.root);
    if (b.open) kept.erase(*b.open);
    // Cut off mid-number, it may have had more digits.
    if (b.lastNumber && !fixed.empty() && numberChar(fixed.back())) kept.erase(*b.lastNumber);
    if (kept.empty()) return std::nullopt;
    if (note) {
        *note = std::to_string(kept.size()) + (kept.size() == 1 ? " complete key" : " complete keys") + " read";
        if (bounded) *note += ", " + boundedNote;
    }
    return kept;
}

Storage::Storage(std::shared_ptr<Log> log, std::filesystem::path saveDir)
    : log_(std::move(log)), saveDir_(std::move(saveDir)) {}

std::filesystem::path Storage::savePath(const std::string& fileName) const { return saveDir_ / fileName; }

JsonLoad Storage::loadJson(const std::string& fileName) const {
    JsonLoad out;
    std::error_code ec;
    auto path = savePath(fileName);
    if (!std::filesystem::exists(path, ec)) return out;
    auto text = readTextFile(path, &out.error);
    if (!text) {
        out.status = LoadStatus::Unreadable;
        return out;
    }
    out.bytes = text->size();
    auto value = parseJson(*text, &out.error);
    if (!value) {
        out.status = LoadStatus::Corrupt;
        out.recovered = recoverJson(*text, &out.recoveredNote);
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

namespace {

// Where a save of `path` must land: the file a symbolic link leads to (links
// to links followed a few deep), so replacing it keeps the link.
std::filesystem::path writeTarget(const std::filesystem::path& path) {
    std::filesystem::path p = path;
    std::error_code ec;
    for (int hops = 0; hops < 16 && std::filesystem::is_symlink(p, ec); ++hops) {
        auto to = std::filesystem::read_symlink(p, ec);
        if (ec) break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p;
}

}  // namespace

bool Storage::saveJson(const std::string& fileName, const Record& value) {
    std::error_code ec;
    std::filesystem::create_directories(saveDir_, ec);
    std::string data = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    const auto named = savePath(fileName);
    const auto target = writeTarget(named);
    // Said once while saves keep failing the same way: a save folder that
    // can't be written fails every save of the run.
    auto fail = [&](const std::string& logLine, const std::string& why) {
        if (writeProblem_ != why) log_->warn(logLine);
        writeProblem_ = why;
        return false;
    };
    // One temporary name per process: two copies of the game saving at once
    // must not write into the same half-made file.
    auto tmp = target;
    tmp += ".tmp." + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::string why = std::strerror(errno);
        return fail("cannot write " + tmp.string() + " (" + why + "); progress is not saved", why);
    }
    bool ok = writeAll(fd, data, failAfter_) && (!durable_ || ::fsync(fd) == 0);
    int err = ok ? 0 : errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        if (!err) err = errno ? errno : EIO;
        std::string why = failAfter_ ? std::string("the write was cut short") : std::strerror(err);
        if (!failAfter_) std::filesystem::remove(tmp, ec);
        bool previous = std::filesystem::exists(target, ec);
        return fail("write of " + target.string() + " failed (" + why + "); " +
                        (previous ? "the previous file is kept" : "nothing is saved yet"),
                    why);
    }
    if (beforeReplace) beforeReplace(tmp, target);
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        std::string why = std::strerror(errno);
        std::filesystem::remove(tmp, ec);
        return fail("cannot replace " + target.string() + " (" + why + ")", why);
    }
    // The rename lives in the folder: without this a power cut can still bring
    // back the old file, or none, on some file systems.
    auto folder = target.parent_path();
    int dirFd = durable_ ? ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY) : -1;
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    if (!writeProblem_.empty()) log_->info("saving works again: " + named.string() + " is written");
    writeProblem_.clear();
    if (afterSave) afterSave(named);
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
    auto present = [&](const std::filesystem::path& p) {
        return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
    };
    std::filesystem::remove(kept(kKeptGenerations - 1), ec);
    // A generation moves on only into a free name: a rename onto one whose
    // own move failed would destroy the file kept there.
    for (int g = kKeptGenerations - 2; g >= 0; --g)
        if (present(kept(g)) && !present(kept(g + 1))) std::filesystem::rename(kept(g), kept(g + 1), ec);
    ec.clear();
    if (present(kept(0))) {
        log_->warn("cannot move " + from.string() + " aside: " + kept(0).string() + " cannot be made free");
        return std::nullopt;
    }
    std::filesystem::rename(from, kept(0), ec);
    if (ec) {
        log_->warn("cannot move " + from.string() + " aside: " + ec.message());
        return std::nullopt;
    }
    return kept(0);
}

int Storage::removeStaleTemporaries(const std::string& fileName) {
    std::error_code ec;
    std::vector<std::filesystem::path> stale;
    auto scan = [&](const std::filesystem::path& folder, const std::string& prefix) {
        for (auto it = std::filesystem::directory_iterator(folder, ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (name.rfind(prefix, 0) != 0) continue;
            std::string digits = name.substr(prefix.size());
            if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
                continue;
            pid_t pid = static_cast<pid_t>(std::stol(digits));
            // A live process may be between its write and its rename.
            if (pid == ::getpid() || (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM))) continue;
            stale.push_back(it->path());
        }
        ec.clear();
    };
    scan(saveDir_, fileName + ".tmp.");
    // A linked save's temporary files lie beside the link's target.
    const auto target = writeTarget(savePath(fileName));
    if (target != savePath(fileName)) scan(target.parent_path(), target.filename().string() + ".tmp.");
    int removed = 0;
    for (const auto& p : stale)
        if (std::filesystem::remove(p, ec)) ++removed;
    if (removed) log_->info("removed " + std::to_string(removed) + " temporary saves left by earlier runs");
    return removed;
}

}  // namespace vz

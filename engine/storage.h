#pragma once
// Files: the read-only resource folders and the writable save folder. JSON
// saves are atomic (temp file, flush, rename), so an interrupted write leaves
// the previous file whole.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace vz {

using Record = nlohmann::ordered_json;

// Unreadable: the file is there but reading it failed (permissions, an I/O
// error, a folder in its place); unlike Corrupt, its contents are unknown.
enum class LoadStatus { Absent, Ok, Corrupt, Unreadable };

struct JsonLoad {
    LoadStatus status = LoadStatus::Absent;
    Record value;
    std::string error;
    // Corrupt only: what could still be read (see recoverJson), when anything.
    std::optional<Record> recovered;
    std::string recoveredNote;  // what `recovered` holds, for the log
    size_t bytes = 0;           // the file's size, when it was read
};

// Far above any real save or data file; a file beyond it is not read at all.
inline constexpr size_t kMaxReadBytes = size_t{16} << 20;

// The whole file; nullopt when it can't be opened, a read fails, it is not a
// regular file (a device, a pipe, a folder) or is larger than `maxBytes`
// (`error` then says why). Opening never blocks, so a pipe can't stall it.
std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string* error = nullptr,
                                        size_t maxBytes = kMaxReadBytes);
// Decodes without exceptions; nullopt with `error` filled on bad input.
std::optional<Record> parseJson(const std::string& text, std::string* error = nullptr);
// What can still be read of an object that doesn't decode: the members that
// ended before the fault (a number the input ends on may have been cut, so
// it goes), and numbers beyond a double's range read as the largest one of
// their sign. nullopt when nothing could be kept. `note` says what was kept.
std::optional<Record> recoverJson(const std::string& text, std::string* note = nullptr);

class Log;

class Storage {
public:
    // Failed writes are reported to `log`.
    explicit Storage(std::shared_ptr<Log> log, std::filesystem::path saveDir = {});
    const std::filesystem::path& saveDir() const { return saveDir_; }
    void setSaveDir(std::filesystem::path dir) { saveDir_ = std::move(dir); }
    std::filesystem::path savePath(const std::string& fileName) const;

    JsonLoad loadJson(const std::string& fileName) const;
    // Replaces the file whole; false (and the old file untouched) on failure.
    // Where the file is a symbolic link, the link stays and its target is
    // replaced, from a temporary file beside the target. A failure is logged
    // once while saves keep failing, and again after one succeeded.
    bool saveJson(const std::string& fileName, const Record& value);
    // Why the last save failed, in the player's words; empty after a save
    // that reached the disk.
    const std::string& writeProblem() const { return writeProblem_; }
    // Called after each save that reached the disk, with the file's path: a
    // browser build copies the folder to lasting storage from here.
    std::function<void(const std::filesystem::path&)> afterSave;
    // Called with the finished temporary file and the file it is about to
    // replace, just before the replace: what a kill from here on leaves.
    std::function<void(const std::filesystem::path& temporary, const std::filesystem::path& target)> beforeReplace;
    // Moves a file that can't be used aside as "<name>.corrupt", after
    // shifting the ones kept before to ".corrupt.1", ".corrupt.2" ... (the
    // oldest beyond kKeptGenerations goes). Returns where it went.
    static constexpr int kKeptGenerations = 5;
    std::optional<std::filesystem::path> quarantine(const std::string& fileName);
    // Removes "<name>.tmp.<pid>" files of processes that are gone: a run
    // killed mid-save leaves its temporary file behind (beside a linked
    // file's target, for a link).
    int removeStaleTemporaries(const std::string& fileName);

    // Test hook: the next writes stop after this many bytes and fail, as a
    // crash or a full disk would.
    void failWritesAfter(std::optional<size_t> bytes) { failAfter_ = bytes; }
    // Off: saves stay atomic (a temporary file renamed over the old one), so
    // a killed process never leaves half a file, but are not flushed to the
    // disk: a power cut may lose the last ones. For throwaway save folders
    // (the bot's runs), where waiting for the disk is most of the time.
    void setDurable(bool durable) { durable_ = durable; }

private:
    std::shared_ptr<Log> log_;
    std::filesystem::path saveDir_;
    std::optional<size_t> failAfter_;
    bool durable_ = true;
    std::string writeProblem_;
};

}  // namespace vz

#pragma once
// Files: the read-only resource folders and the writable save folder. JSON
// saves are atomic (temp file, flush, rename), so an interrupted write leaves
// the previous file whole.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace vz {

using Record = nlohmann::ordered_json;

enum class LoadStatus { Absent, Ok, Corrupt };

struct JsonLoad {
    LoadStatus status = LoadStatus::Absent;
    Record value;
    std::string error;
};

std::optional<std::string> readTextFile(const std::filesystem::path& path);
// Decodes without exceptions; nullopt with `error` filled on bad input.
std::optional<Record> parseJson(const std::string& text, std::string* error = nullptr);

class Storage {
public:
    explicit Storage(std::filesystem::path saveDir = {});
    const std::filesystem::path& saveDir() const { return saveDir_; }
    std::filesystem::path savePath(const std::string& fileName) const;

    JsonLoad loadJson(const std::string& fileName) const;
    // Replaces the file whole; false (and the old file untouched) on failure.
    bool saveJson(const std::string& fileName, const Record& value);
    // Moves a file that can't be used aside as "<name>.corrupt".
    bool quarantine(const std::string& fileName);

    // Test hook: the next writes stop after this many bytes and fail, as a
    // crash or a full disk would.
    void failWritesAfter(std::optional<size_t> bytes) { failAfter_ = bytes; }

private:
    std::filesystem::path saveDir_;
    std::optional<size_t> failAfter_;
};

}  // namespace vz

#pragma once
// Finds the game's read-only files: searches the resource folders in order,
// serves "@2x"/"@4x" image variants by scale, falls back from ".mp3" to
// ".ogg"/".wav" of the same stem, and maps font names to bundled files.
// Paths from outside the game (a save file, say) are never joined here
// unless they are plain relative paths inside the folders.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vz {

struct PixelSize {
    int width = 0, height = 0;
};

// Reads the size from a PNG or JPEG header; nullopt for anything else.
std::optional<PixelSize> readImageSize(const std::filesystem::path& file);

class Log;

class Resources {
public:
    // Missing files are reported to `log`, which loaders reading through
    // these folders report to as well.
    explicit Resources(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    Log& log() const { return *log_; }
    const std::shared_ptr<Log>& sharedLog() const { return log_; }

    void addRoot(std::filesystem::path root) {
        roots_.push_back(std::move(root));
        sizes_.clear();
    }
    void prependRoot(std::filesystem::path root) {
        roots_.insert(roots_.begin(), std::move(root));
        sizes_.clear();
    }
    void clearRoots() {
        roots_.clear();
        sizes_.clear();
    }
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    // Scale of the content to the screen's pixels; picks the image variant.
    float imageScale = 1;

    // A file on its way (the browser's later packages): found as if it were
    // there, so its path can be kept now and the file opened once it lands.
    void expect(std::filesystem::path file) { coming_.insert(std::move(file)); }
    // Expected and not there yet: opening it now would fail.
    bool arriving(const std::filesystem::path& file) const;

    // Full path of a resource, or nullopt when absent or not a safe relative path.
    std::optional<std::filesystem::path> find(const std::string& rel) const;
    // The best variant for imageScale: "@4x" from 4, "@2x" from 2, else the
    // plain file, else the smallest variant there is.
    std::optional<std::filesystem::path> findImage(const std::string& rel) const;
    // ".mp3" names are served by an ".ogg" or ".wav" of the same stem when needed.
    std::optional<std::filesystem::path> findSound(const std::string& rel) const;
    std::optional<std::filesystem::path> findFont(const std::string& name) const;
    // Size of the plain (1x) image, i.e. its size in content units.
    std::optional<PixelSize> imageSize(const std::string& rel) const;

    // Logs a warning the first time a missing file is asked for.
    void warnMissing(const std::string& rel) const;

private:
    std::optional<PixelSize> readSize(const std::string& rel) const;
    std::shared_ptr<Log> log_;
    std::vector<std::filesystem::path> roots_;
    std::set<std::filesystem::path> coming_;
    mutable std::set<std::string> warned_;
    // Sizes read so far: every tile dealt asks again, and the files stay as they are.
    mutable std::map<std::string, PixelSize> sizes_;
};

bool isSafeRelativePath(const std::string& rel);

}  // namespace vz

#pragma once
// Where the generator's files go. Encoding and writing run on a pool of
// threads, one per core, so the main thread can draw the next image while
// zlib packs the last; every file is noted so the build knows what each group
// of drawing units made.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Runs `write` (which writes `file` and says whether it could) on a pool
// thread. Blocks while the queue is full, so finished images do not pile up
// in memory; called from a pool thread, it writes at once. A file asked for
// again before its first write ends up as the last request made it.
void writeLater(const std::filesystem::path& file, std::function<bool()> write);
// Runs `job` on a pool thread; what it writes through writeLater is written
// at once on that thread.
void runLater(std::function<void()> job);
// Notes a file written by the calling thread.
void wrote(const std::filesystem::path& file, bool ok);

struct Written {
    std::vector<std::filesystem::path> files;  // sorted, each once
    int failed = 0;
};
// Waits for every queued write; everything written so far.
Written finishWriting();

}  // namespace assetgen

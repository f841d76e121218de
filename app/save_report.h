#pragma once
// For tools that kill the game at random and then inspect its save folder:
// one line per save that reached the disk (--report-saves), so they know
// which file the folder must hold, and the key table as text
// (--list-save-keys), so they can check that a file holds every key.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace vz::app {

// CRC-32 as zlib and Python's zlib.crc32 compute it.
uint32_t crc32(std::string_view bytes);

class SaveReporter {
public:
    // "saved settings.json 3 1834 9f0a1b2c": the file's name, how many saves
    // of it this run made, its size and CRC-32 as read back from the disk
    // (size -1 when it can't be read). Ends with a newline.
    std::string line(const std::filesystem::path& saved);
    // "saving settings.json 4 1840 0c1d2e3f": the same for the save about
    // to replace the file, read from its finished temporary file, so a kill
    // between the replace and its "saved" line leaves a file that was said.
    std::string announce(const std::filesystem::path& temporary, const std::filesystem::path& target);

private:
    std::map<std::string, int> saves_;
};

// One JSON line per key of the save file, in the table's order:
// {"name":"sfx","always":true,"fresh":true}. "always": every file the game
// writes holds it, with "fresh" the value a first start gives it.
std::string saveKeyListing();

}  // namespace vz::app

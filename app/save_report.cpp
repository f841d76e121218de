/*
 * Makes the text that outside tools compare with the save folder. A save first goes through
 * announce with its temporary file, then through line once the target is in place. Both read the
 * file from disk, append its size and checksum, and number it from the shared per-name counter,
 * which line alone advances. saveKeyListing stands apart and dumps the key table as JSON lines.
 */
#include "app/save_report.h"

#include <array>
#include <cstdio>

#include "engine/storage.h"
#include "shell/save_keys.h"

namespace vz::app {

// Table-driven, one byte a step. The table is built once, on the first call. Empty input gives 0,
// because the starting and the final XOR cancel out.
uint32_t crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

namespace {
std::string sizeAndCrc(const std::filesystem::path& file) {
    auto text = readTextFile(file);
    char tail[48];
    if (text)
        std::snprintf(tail, sizeof tail, " %zu %08x\n", text->size(), static_cast<unsigned>(crc32(*text)));
    else
        std::snprintf(tail, sizeof tail, " -1 00000000\n");
    return tail;
}
}  // namespace

// Adds one for display without storing it, so the line call that follows prints the same number.
// If that save never lands, the next announcement reuses it.
std::string SaveReporter::announce(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    std::string name = target.filename().string();
    return "saving " + name + " " + std::to_string(saves_[name] + 1) + sizeAndCrc(temporary);
}

// Counts by file name alone: files of the same name in different folders share a counter.
std::string SaveReporter::line(const std::filesystem::path& saved) {
    std::string name = saved.filename().string();
    int n = ++saves_[name];
    // Read back rather than taken from the writer: what counts is what the
    // folder holds.
    auto text = readTextFile(saved);
    char tail[48];
    if (text)
        std::snprintf(tail, sizeof tail, " %zu %08x\n", text->size(), static_cast<unsigned>(crc32(*text)));
    else
        std::snprintf(tail, sizeof tail, " -1 00000000\n");
    return "saved " + name + " " + std::to_string(n) + tail;
}

std::string saveKeyListing() {
    std::string out;
    for (const KeySpec& k : saveKeyTable()) {
        Record line = Record::object();
        line["name"] = k.name;
        line["always"] = static_cast<bool>(k.fresh);
        // A key without a fresh function gets "always": false and no "fresh" field.
        if (k.fresh) line["fresh"] = k.fresh();
        out += line.dump() + "\n";
    }
    return out;
}

}  // namespace vz::app

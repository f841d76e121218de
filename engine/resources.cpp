/*
 * Turns the game's relative names into full paths and reads image sizes from file headers. The
 * lookups for images, sounds and fonts all go through find(), which checks the name and then tries
 * the roots in order; they differ only in which names they try, and in what order. Sizes and given
 * warnings are remembered in mutable members, so even const calls change shared state.
 */
#include "engine/resources.h"

#include <fstream>

#include "engine/log.h"

namespace vz {

bool isSafeRelativePath(const std::string& rel) {
    // Backslashes are refused because some platforms take them as separators, and a NUL because C
    // file calls would end the name there.
    if (rel.empty() || rel[0] == '/' || rel.find('\\') != std::string::npos || rel.find('\0') != std::string::npos)
        return false;
    std::filesystem::path p(rel);
    // Compares whole path parts, so "a/../b" is refused while "a..b.png" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// The first root that has the file wins. An expected file counts as present, so one expected in an
// early root hides a real one in a later root.
std::optional<std::filesystem::path> Resources::find(const std::string& rel) const {
    if (!isSafeRelativePath(rel)) return std::nullopt;
    // With an error code passed in, a file that can't be examined counts as absent instead of
    // throwing.
    std::error_code ec;
    for (const auto& root : roots_) {
        auto p = root / rel;
        if (std::filesystem::is_regular_file(p, ec) || coming_.count(p)) return p;
    }
    return std::nullopt;
}

bool Resources::arriving(const std::filesystem::path& file) const {
    std::error_code ec;
    // The path must equal the one given to expect(); one that find() returned for an expected file
    // does.
    return coming_.count(file) && !std::filesystem::is_regular_file(file, ec);
}

namespace {
std::string withSuffix(const std::string& rel, const std::string& suffix) {
    auto dot = rel.rfind('.');
    auto slash = rel.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return rel + suffix;
    return rel.substr(0, dot) + suffix + rel.substr(dot);
}
std::string withExtension(const std::string& rel, const std::string& ext) {
    auto dot = rel.rfind('.');
    auto slash = rel.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return rel + ext;
    return rel.substr(0, dot) + ext;
}
}  // namespace

std::optional<std::filesystem::path> Resources::findImage(const std::string& rel) const {
    if (imageScale >= 4)
        if (auto p = find(withSuffix(rel, "@4x"))) return p;
    if (imageScale >= 2)
        if (auto p = find(withSuffix(rel, "@2x"))) return p;
    if (auto p = find(rel)) return p;
    // A set that ships only the sharp variants (the browser's) still shows
    // them on a screen below 2x, scaled down.
    for (const char* suffix : {"@2x", "@4x"})
        if (auto p = find(withSuffix(rel, suffix))) return p;
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::findSound(const std::string& rel) const {
    // The exact name goes first; only then is its extension, whatever it is, swapped for the
    // others.
    if (auto p = find(rel)) return p;
    for (const char* ext : {".ogg", ".wav"})
        if (auto p = find(withExtension(rel, ext))) return p;
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::findFont(const std::string& name) const {
    // Fonts the art names but we bundle under their own names.
    static const std::pair<const char*, const char*> kAliases[] = {
        {"ManMachineBB_bolditalic.ttf", "ChakraPetch-BoldItalic.ttf"},
    };
    std::string file = name;
    for (const auto& [from, to] : kAliases)
        if (name == from) file = to;
    if (auto p = find("fonts/" + file)) return p;
    return find(file);
}

std::optional<PixelSize> Resources::imageSize(const std::string& rel) const {
    if (auto it = sizes_.find(rel); it != sizes_.end()) return it->second;
    // Only successes are stored, and changing the roots empties the store.
    std::optional<PixelSize> s = readSize(rel);
    if (s) sizes_.emplace(rel, *s);  // an absent file may still arrive (a package on its way)
    return s;
}

std::optional<PixelSize> Resources::readSize(const std::string& rel) const {
    auto p = find(rel);
    if (!p) {
        // Only a variant exists: derive the 1x size from it.
        for (auto [suffix, div] : {std::pair{"@2x", 2}, std::pair{"@4x", 4}})
            if (auto v = find(withSuffix(rel, suffix)))
                if (auto s = readImageSize(*v)) return PixelSize{s->width / div, s->height / div};
        return std::nullopt;
    }
    // An expected file that hasn't landed can't be opened, so this gives nullopt and the next call
    // tries again.
    return readImageSize(*p);
}

void Resources::warnMissing(const std::string& rel) const {
    if (warned_.insert(rel).second) log_->warn("missing resource \"" + rel + "\"");
}

std::optional<PixelSize> readImageSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    unsigned char h[26] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // The PNG height ends at byte 23, so 24 bytes are the least that will do; a shorter JPEG is
    // turned away too.
    if (in.gcount() < 24) return std::nullopt;
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::equal(kPng, kPng + 8, h)) {
        auto be32 = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
        return PixelSize{be32(16), be32(20)};
    }
    if (h[0] == 0xFF && h[1] == 0xD8) {
        // Walk the JPEG markers to the first start-of-frame.
        in.clear();
        // Starts after the two-byte start-of-image marker. The clear() before it matters when the
        // file was shorter than the buffer, since the failed read would block further reading.
        in.seekg(2);
        for (;;) {
            int c = in.get();
            while (c != EOF && c != 0xFF) c = in.get();
            while (c == 0xFF) c = in.get();
            if (c == EOF) return std::nullopt;
            int marker = c;
            unsigned char len[2];
            if (!in.read(reinterpret_cast<char*>(len), 2)) return std::nullopt;
            int segLen = (len[0] << 8) | len[1];
            // C4, C8 and CC lie in the start-of-frame range but mark other segments.
            bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof) {
                unsigned char f[5];
                if (!in.read(reinterpret_cast<char*>(f), 5)) return std::nullopt;
                // Height comes before width, after one precision byte: 08 01 E0 02 80 gives 640 x
                // 480.
                return PixelSize{(f[3] << 8) | f[4], (f[1] << 8) | f[2]};
            }
            // The segment length includes its own two bytes, already read.
            in.seekg(segLen - 2, std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace vz

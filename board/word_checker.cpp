#include "board/word_checker.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

namespace vz {
namespace {

bool isPlayableStart(char c) { return c >= 'a' && c <= 'z'; }

uint64_t load64(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

uint32_t load32(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Words are short: the tail is read with overlapping fixed-size loads rather
// than a byte loop, and together the loads still cover every byte.
uint64_t hashBytes(const char* p, size_t n) {
    constexpr uint64_t kMul = 0xbf58476d1ce4e5b9ull;
    uint64_t h = 0x9e3779b97f4a7c15ull ^ (n * 0xff51afd7ed558ccdull);
    auto step = [&](uint64_t v) {
        h = (h ^ v) * kMul;
        h ^= h >> 31;
    };
    if (n >= 8) {
        const char* end = p + n;
        for (; p + 8 <= end; p += 8) step(load64(p));
        if (p < end) step(load64(end - 8));
    } else if (n >= 4) {
        step(load32(p) | (uint64_t{load32(p + n - 4)} << 32));
    } else if (n > 0) {
        const auto b = [&](size_t k) { return uint64_t{static_cast<unsigned char>(p[k])}; };
        step(b(0) | (b(n / 2) << 8) | (b(n - 1) << 16));
    }
    h ^= h >> 32;
    h *= 0xd6e8feb86659fd93ull;
    h ^= h >> 32;
    return h;
}

// Bit 7 of each byte of the result is set for a byte of v that can't stand
// as it is inside a string (quote, backslash, control, non-ASCII). Only the
// first flagged byte is exact; borrows may flag later ones.
uint64_t specialBytes(uint64_t v) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    const uint64_t quote = v ^ (kOnes * '"');
    const uint64_t slash = v ^ (kOnes * '\\');
    return (((quote - kOnes) & ~quote) | ((slash - kOnes) & ~slash) | ((v - kOnes * 0x20) & ~v) | v) & kHigh;
}

// Bytes before the first flagged one, in text order.
int plainPrefix(uint64_t special) {
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(special) / 8;
    else
        return std::countl_zero(special) / 8;
}

bool isJsonSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

const char* skipSpace(const char* p, const char* end) {
    while (p < end && isJsonSpace(*p)) ++p;
    return p;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The four hex digits at p; -1 when malformed or cut short.
long readHex4(const char* p, const char* end) {
    if (end - p < 4) return -1;
    long v = 0;
    for (int k = 0; k < 4; ++k) {
        int d = hexValue(p[k]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

char* writeUtf8(char* out, uint32_t cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Decodes the escape sequence at p (on the backslash) into out. Returns the
// position after it, or nullptr for anything JSON doesn't allow, lone
// surrogates included. The whole sequence is read before anything is
// written, and never produces more bytes than it spans, so out may trail p
// in the same buffer.
const char* decodeEscape(const char* p, const char* end, char*& out) {
    if (end - p < 2) return nullptr;
    // clang-format off
    switch (p[1]) {
        case '"': *out++ = '"'; return p + 2;
        case '\\': *out++ = '\\'; return p + 2;
        case '/': *out++ = '/'; return p + 2;
        case 'b': *out++ = '\b'; return p + 2;
        case 'f': *out++ = '\f'; return p + 2;
        case 'n': *out++ = '\n'; return p + 2;
        case 'r': *out++ = '\r'; return p + 2;
        case 't': *out++ = '\t'; return p + 2;
        case 'u': break;
        default: return nullptr;
    }
    // clang-format on
    long cp = readHex4(p + 2, end);
    p += 6;
    if (cp < 0 || (cp >= 0xDC00 && cp <= 0xDFFF)) return nullptr;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        if (end - p < 6 || p[0] != '\\' || p[1] != 'u') return nullptr;
        long low = readHex4(p + 2, end);
        if (low < 0xDC00 || low > 0xDFFF) return nullptr;
        p += 6;
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    out = writeUtf8(out, static_cast<uint32_t>(cp));
    return p;
}

bool isPlayableWord(std::string_view w) {
    return w.size() >= 2 && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A word can only be blocked when some blocked word has its length and first
// two letters; checking that first keeps most dictionary words off the hash.
constexpr size_t kPrefixKeys = 16 * 27 * 27;
size_t prefixKey(std::string_view w) {
    auto letter = [&](size_t k) -> size_t { return k < w.size() && w[k] >= 'a' && w[k] <= 'z' ? w[k] - 'a' + 1 : 0; };
    return (std::min<size_t>(w.size(), 15) * 27 + letter(0)) * 27 + letter(1);
}

// Reads the whole file into out; returns why it couldn't, or "" on success.
std::string readWholeFile(const std::string& path, std::string& out) {
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return path + " cannot be opened";
    // A directory opens fine on Linux but has no size.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        std::fclose(f);
        return path + " cannot be read";
    }
    out.resize(static_cast<size_t>(size));
    out.resize(std::fread(out.data(), 1, out.size(), f));
    // The size is only a hint: keep reading in case the file grew since.
    char chunk[1 << 14];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.append(chunk, got);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        out.clear();
        return path + " cannot be read";
    }
    return {};
}

}  // namespace

void WordChecker::clear() {
    pool_.clear();
    entries_.clear();
    slots_.clear();
    byLength_.clear();
    lengthStart_.clear();
}

bool WordChecker::fail(std::string reason) {
    clear();
    loadError_ = std::move(reason);
    return false;
}

bool WordChecker::loadFile(const std::string& path) {
    clear();
    if (std::string error = readWholeFile(path, pool_); !error.empty()) return fail(std::move(error));
    return decodePool(path);
}

bool WordChecker::loadText(std::string_view json) {
    clear();
    pool_.assign(json);
    return decodePool("text");
}

bool WordChecker::decodePool(const std::string& source) {
    // Offsets into the pool are 32-bit; a list this size is not a word list.
    if (pool_.size() >= std::numeric_limits<uint32_t>::max() || !(decodeFast() || decodeFallback()))
        return fail(source + " is not a JSON array");
    // Start-up refuses to run on a list the player could never score from.
    if (entries_.empty()) return fail(source + " holds no words");
    bool playable = false;
    for (size_t i = 0; i < entries_.size() && !playable; ++i) playable = isPlayableWord(wordAt(i));
    if (!playable) return fail(source + " holds no playable word (two or more letters a..z)");
    buildIndex();
    buildDraws();
    loadError_.clear();
    return true;
}

// The shipped list is a flat array of ASCII strings; nlohmann takes far too
// long building a json value per word, so this reads that shape directly and
// leaves the words where they lie in the text. It accepts only input nlohmann
// would read the same way and gives up on anything else (non-ASCII bytes,
// non-string entries), leaving that to the full parser. Nothing is changed
// until the whole text has been checked, so the fallback still sees it as
// it was.
bool WordChecker::decodeFast() {
    const char* const base = pool_.data();
    const char* const end = base + pool_.size();
    entries_.reserve(pool_.size() / 8);
    std::vector<uint32_t> escaped;  // entries that need unescaping in place

    const char* p = skipSpace(base, end);
    if (p == end || *p != '[') return false;
    p = skipSpace(p + 1, end);
    if (p < end && *p == ']') {
        ++p;
    } else {
        for (;;) {
            if (p == end || *p != '"') return false;
            const char* const start = ++p;
            bool hasEscape = false;
            for (;;) {
                while (end - p >= 8) {
                    const uint64_t special = specialBytes(load64(p));
                    if (special != 0) {
                        p += plainPrefix(special);
                        break;
                    }
                    p += 8;
                }
                if (p == end) return false;
                const auto c = static_cast<unsigned char>(*p);
                if (c == '"') break;
                if (c == '\\') {
                    char scratch[4];
                    char* sink = scratch;
                    p = decodeEscape(p, end, sink);
                    if (!p) return false;
                    hasEscape = true;
                } else if (c < 0x20 || c >= 0x80) {
                    return false;  // control bytes are invalid; UTF-8 is the fallback's to check
                } else {
                    ++p;  // near the end of the text, where 8-byte reads stop
                }
            }
            if (hasEscape) escaped.push_back(static_cast<uint32_t>(entries_.size()));
            entries_.push_back({static_cast<uint32_t>(start - base), static_cast<uint32_t>(p - start)});
            p = skipSpace(p + 1, end);
            if (p == end) return false;
            if (*p == ',') {
                p = skipSpace(p + 1, end);
                continue;
            }
            if (*p == ']') {
                ++p;
                break;
            }
            return false;
        }
    }
    if (skipSpace(p, end) != end) return false;

    for (uint32_t idx : escaped) {
        Entry& e = entries_[idx];
        char* const start = pool_.data() + e.offset;
        const char* in = start;
        const char* const stop = start + e.length;
        char* out = start;
        while (in < stop) {
            if (*in != '\\') {
                *out++ = *in++;
            } else if (!(in = decodeEscape(in, stop, out))) {
                return false;  // can't happen: every escape was checked above
            }
        }
        e.length = static_cast<uint32_t>(out - start);
    }
    return true;
}

bool WordChecker::decodeFallback() {
    entries_.clear();
    nlohmann::json doc = nlohmann::json::parse(pool_.begin(), pool_.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) return false;
    std::string strings;
    for (const auto& item : doc) {
        if (!item.is_string()) continue;
        const auto& str = item.get_ref<const std::string&>();
        entries_.push_back({static_cast<uint32_t>(strings.size()), static_cast<uint32_t>(str.size())});
        strings += str;
    }
    pool_ = std::move(strings);
    return true;
}

void WordChecker::buildIndex() {
    // The decoder reserved for the most words the text could hold.
    entries_.shrink_to_fit();
    const auto count = static_cast<uint32_t>(entries_.size());
    // Lookup table of the playable words only, at most half full so a miss
    // ends after a probe or two.
    size_t capacity = 1024;
    while (capacity < size_t{count} * 2) capacity *= 2;
    const size_t mask = capacity - 1;
    indexBits_ = std::max(1, static_cast<int>(std::bit_width(count)));
    const uint64_t indexMask = (uint64_t{1} << indexBits_) - 1;

    // Inserting in hash order would touch the table at random and miss the
    // cache on nearly every word, which was most of the load time. Grouping
    // the words by 4 KiB page of the table first keeps each page hot while it
    // fills.
    constexpr int kSlotsPerPageBits = 10;
    const size_t pages = capacity >> kSlotsPerPageBits;
    std::vector<uint32_t> pageStart(pages + 1, 0);
    struct Pending {
        uint32_t home;  // low half of the hash; the table is never that big
        uint32_t slot;  // what the table keeps
    };
    std::vector<Pending> pending;
    pending.reserve(count);
    for (uint32_t idx = 0; idx < count; ++idx) {
        const Entry& e = entries_[idx];
        if (e.length == 0 || !isPlayableStart(pool_[e.offset])) continue;
        const uint64_t h = hashBytes(pool_.data() + e.offset, e.length);
        const auto home = static_cast<uint32_t>(h);
        pending.push_back({home, (static_cast<uint32_t>(h >> 32) & ~static_cast<uint32_t>(indexMask)) | (idx + 1)});
        ++pageStart[((home & mask) >> kSlotsPerPageBits) + 1];
    }
    for (size_t k = 1; k <= pages; ++k) pageStart[k] += pageStart[k - 1];
    std::vector<Pending> ordered(pending.size());
    for (const Pending& p : pending) ordered[pageStart[(p.home & mask) >> kSlotsPerPageBits]++] = p;

    const auto index = [indexMask](uint32_t slot) { return static_cast<uint32_t>((slot & indexMask) - 1); };
    slots_.assign(capacity, 0);
    for (const Pending& p : ordered) {
        for (size_t pos = p.home & mask;; pos = (pos + 1) & mask) {
            uint32_t& slot = slots_[pos];
            if (slot == 0) {
                slot = p.slot;
                break;
            }
            if ((slot & ~indexMask) == (p.slot & ~indexMask) && wordAt(index(slot)) == wordAt(index(p.slot)))
                break;  // duplicate
        }
    }
}

bool WordChecker::compare(std::string_view word) const {
    if (word.empty() || !isPlayableStart(word[0]) || slots_.empty()) return false;
    const uint64_t h = hashBytes(word.data(), word.size());
    const uint32_t indexMask = static_cast<uint32_t>((uint64_t{1} << indexBits_) - 1);
    const auto tag = static_cast<uint32_t>(h >> 32) & ~indexMask;
    const size_t mask = slots_.size() - 1;
    for (size_t pos = static_cast<uint32_t>(h) & mask;; pos = (pos + 1) & mask) {
        const uint32_t slot = slots_[pos];
        if (slot == 0) return false;
        if ((slot & ~indexMask) == tag && wordAt((slot & indexMask) - 1) == word) return true;
    }
}

size_t WordChecker::memoryBytes() const {
    return pool_.capacity() + entries_.capacity() * sizeof(Entry) + slots_.capacity() * sizeof(uint32_t) +
           (byLength_.capacity() + lengthStart_.capacity()) * sizeof(uint32_t) + blockedPool_.capacity() +
           blocked_.capacity() * sizeof(Entry) + blockedSlots_.capacity() * sizeof(uint32_t) +
           blockedPrefixes_.capacity() * sizeof(uint64_t);
}

// Rebuilt after either list changes, so a draw stays one pick among the
// words it may deal.
void WordChecker::buildDraws() {
    const auto count = static_cast<uint32_t>(entries_.size());
    auto dealable = [&](uint32_t idx) { return blocked_.empty() || !offensive(wordAt(idx)); };

    // A counting sort keeps file order within each length.
    uint32_t maxLength = 0;
    for (const Entry& e : entries_) maxLength = std::max(maxLength, e.length);
    lengthStart_.assign(static_cast<size_t>(maxLength) + 2, 0);
    std::vector<uint32_t> kept;
    kept.reserve(count);
    for (uint32_t idx = 0; idx < count; ++idx) {
        if (!dealable(idx)) continue;
        kept.push_back(idx);
        ++lengthStart_[entries_[idx].length + 1];
    }
    for (size_t k = 1; k < lengthStart_.size(); ++k) lengthStart_[k] += lengthStart_[k - 1];
    byLength_.resize(kept.size());
    std::vector<uint32_t> next(lengthStart_.begin(), lengthStart_.end() - 1);
    for (uint32_t idx : kept) byLength_[next[entries_[idx].length]++] = idx;
}

std::string WordChecker::getWord(int length, Random& rng) const {
    if (length < 0 || static_cast<size_t>(length) + 1 >= lengthStart_.size()) return {};
    const uint32_t first = lengthStart_[length];
    const uint32_t last = lengthStart_[length + 1];
    if (first == last) return {};
    const int pick = rng.range(0, static_cast<int>(last - first - 1));
    return std::string(wordAt(byLength_[first + pick]));
}

bool WordChecker::loadBlockedFile(const std::string& path) {
    std::string text;
    if (std::string error = readWholeFile(path, text); !error.empty()) {
        clearBlocked();
        buildDraws();
        blockedError_ = std::move(error);
        return false;
    }
    return setBlocked(text, path);
}

void WordChecker::clearBlocked() {
    blockedPool_.clear();
    blocked_.clear();
    blockedSlots_.clear();
    blockedPrefixes_.clear();
}

bool WordChecker::loadBlockedText(std::string_view text) { return setBlocked(text, "text"); }

bool WordChecker::setBlocked(std::string_view text, const std::string& source) {
    clearBlocked();
    blockedError_.clear();

    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string_view> words;
    bool ok = true;
    size_t lineNo = 0;
    while (!text.empty() && ok) {
        ++lineNo;
        const size_t eol = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(std::min(eol + 1, text.size()));
        const size_t from = line.find_first_not_of(" \t\r");
        if (from == std::string_view::npos) continue;
        line = line.substr(from, line.find_last_not_of(" \t\r") + 1 - from);
        ok = std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        if (ok) words.push_back(line);
    }
    if (!ok) {
        buildDraws();
        blockedError_ = source + " line " + std::to_string(lineNo) + " is not a lower-case word";
        return false;
    }

    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    for (std::string_view w : words) {
        blocked_.push_back({static_cast<uint32_t>(blockedPool_.size()), static_cast<uint32_t>(w.size())});
        blockedPool_ += w;
    }
    if (!blocked_.empty()) {
        size_t capacity = 16;
        while (capacity < blocked_.size() * 2) capacity *= 2;
        blockedSlots_.assign(capacity, kEmpty);
        blockedPrefixes_.assign(kPrefixKeys / 64 + 1, 0);
        for (uint32_t idx = 0; idx < blocked_.size(); ++idx) {
            const Entry& e = blocked_[idx];
            const size_t key = prefixKey(std::string_view(blockedPool_.data() + e.offset, e.length));
            blockedPrefixes_[key / 64] |= uint64_t{1} << (key % 64);
            size_t pos = hashBytes(blockedPool_.data() + e.offset, e.length) & (capacity - 1);
            while (blockedSlots_[pos] != kEmpty) pos = (pos + 1) & (capacity - 1);
            blockedSlots_[pos] = idx;
        }
    }
    buildDraws();
    return true;
}

bool WordChecker::offensive(std::string_view word) const {
    if (blockedSlots_.empty()) return false;
    const size_t key = prefixKey(word);
    if (!(blockedPrefixes_[key / 64] >> (key % 64) & 1)) return false;
    const size_t mask = blockedSlots_.size() - 1;
    for (size_t pos = hashBytes(word.data(), word.size()) & mask;; pos = (pos + 1) & mask) {
        const uint32_t idx = blockedSlots_[pos];
        if (idx == kEmpty) return false;
        const Entry& e = blocked_[idx];
        if (std::string_view(blockedPool_.data() + e.offset, e.length) == word) return true;
    }
}

}  // namespace vz

/*
 * Stores prefixed lines in memory, counts errors apart from them and echoes to stderr as the level
 * and settings allow.
 */
#include "engine/log.h"

#include <cstdio>

namespace vz {

namespace {
constexpr size_t kMaxLines = 4000;
}

void Log::emit(LogLevel level, const std::string& msg) {
    const char* prefix = level == LogLevel::Error ? "ERROR: " : level == LogLevel::Warn ? "WARNING: " : "";
    std::string line = prefix + msg;
    if (level == LogLevel::Error) ++errors_;
    // Drops the older half at once, 4000 to 2000, so the remaining lines are not shifted on every
    // call.
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 2);
    lines_.push_back(line);
    if (echo_ && (level != LogLevel::Info || verbose_)) std::fprintf(stderr, "%s\n", line.c_str());
}

bool Log::contains(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace vz

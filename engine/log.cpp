#include "engine/log.h"

#include <cstdio>

namespace vz {
namespace {
std::vector<std::string> gLines;
bool gVerbose = false;
bool gEcho = true;
constexpr size_t kMaxLines = 4000;

void emit(LogLevel level, const std::string& msg) {
    const char* prefix = level == LogLevel::Error ? "ERROR: " : level == LogLevel::Warn ? "WARNING: " : "";
    std::string line = prefix + msg;
    if (gLines.size() >= kMaxLines) gLines.erase(gLines.begin(), gLines.begin() + kMaxLines / 2);
    gLines.push_back(line);
    if (gEcho && (level != LogLevel::Info || gVerbose)) std::fprintf(stderr, "%s\n", line.c_str());
}
}  // namespace

void logInfo(const std::string& msg) { emit(LogLevel::Info, msg); }
void logWarn(const std::string& msg) { emit(LogLevel::Warn, msg); }
void logError(const std::string& msg) { emit(LogLevel::Error, msg); }
const std::vector<std::string>& logLines() { return gLines; }
void clearLog() { gLines.clear(); }
bool logContains(const std::string& fragment) {
    for (const auto& l : gLines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}
void setLogVerbose(bool verbose) { gVerbose = verbose; }
void setLogEcho(bool echo) { gEcho = echo; }

}  // namespace vz

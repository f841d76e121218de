#pragma once
// The developer console of one engine: every warning the game reports goes
// through its Log, so tests read what was reported and headless runs stay
// quiet unless asked. Each Engine owns one; nothing is process-wide.
#include <string>
#include <vector>

namespace vz {

enum class LogLevel { Info, Warn, Error };

class Log {
public:
    void info(const std::string& msg) { emit(LogLevel::Info, msg); }
    void warn(const std::string& msg) { emit(LogLevel::Warn, msg); }
    void error(const std::string& msg) { emit(LogLevel::Error, msg); }

    // Lines kept in memory (most recent last, the oldest dropped past a few
    // thousand), with "WARNING: " or "ERROR: " in front where they have it.
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    bool contains(const std::string& fragment) const;
    // Errors reported since the start; never trimmed with the kept lines.
    size_t errorCount() const { return errors_; }
    // Whether info lines are echoed to stderr (warnings and errors are,
    // unless echo is off).
    void setVerbose(bool verbose) { verbose_ = verbose; }
    void setEcho(bool echo) { echo_ = echo; }

private:
    void emit(LogLevel level, const std::string& msg);
    std::vector<std::string> lines_;
    bool verbose_ = false;
    bool echo_ = true;
    size_t errors_ = 0;
};

}  // namespace vz

#pragma once
// Developer console: every warning the game logs goes through here, so tests
// can read what was reported and headless runs stay quiet unless asked.
#include <string>
#include <vector>

namespace vz {

enum class LogLevel { Info, Warn, Error };

void logInfo(const std::string& msg);
void logWarn(const std::string& msg);
void logError(const std::string& msg);

// Lines kept in memory (most recent last), for tests.
const std::vector<std::string>& logLines();
void clearLog();
bool logContains(const std::string& fragment);
// Whether info lines are echoed to stderr (warnings and errors always are).
void setLogVerbose(bool verbose);
void setLogEcho(bool echo);

}  // namespace vz

// The input script, line by line as the runner splits it.
#include <cstdint>
#include <string>

#include "app/script.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    int lineNo = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        auto line = vz::app::parseScriptLine(text.substr(start, end - start), ++lineNo);
        // A line is a command, nothing, or an error; never a command with an error.
        VZ_FUZZ_CHECK(!(line.command && !line.error.empty()));
        if (line.command) VZ_FUZZ_CHECK(line.command->line == lineNo);
        start = end + 1;
    }
    return 0;
}

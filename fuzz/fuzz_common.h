#pragma once
// What every fuzz target shares: a scratch folder of its own process for the
// readers that only take files, and a check that stops the run loudly.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vz::fuzz {

// A folder under TMPDIR (or /tmp) named for the target and the process, so
// parallel jobs never share files.
inline std::filesystem::path scratchDir(const std::string& tag) {
    const char* base = std::getenv("TMPDIR");
    auto dir =
        std::filesystem::path(base && *base ? base : "/tmp") / ("vz-fuzz-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Empties `dir`, then writes the input as `name` in it.
inline void writeInput(const std::filesystem::path& dir, const std::string& name, const uint8_t* data, size_t size) {
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(entry.path(), ec);
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A broken invariant is a finding like a crash: abort so libFuzzer keeps the input.
#define VZ_FUZZ_CHECK(cond)                                                                \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)

}  // namespace vz::fuzz

// vorrik: the desktop game. Parses the flags, then drives App one frame at a time.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/flags.h"
#include "app/save_report.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    vz::app::FlagResult flags = vz::app::parseFlags(args);
    if (!flags.run()) {
        std::fputs(flags.out.c_str(), stdout);
        std::fputs(flags.err.c_str(), stderr);
        return flags.exitCode;
    }
    if (flags.options.listSaveKeys) {
        std::fputs(vz::app::saveKeyListing().c_str(), stdout);
        return 0;
    }
    vz::app::App app(flags.options);
    if (auto status = app.start()) return *status;
    while (app.frame()) app.idle();
    return app.exitCode();
}

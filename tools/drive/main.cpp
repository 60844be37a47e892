// vellamore-drive: plays the real game from a script, without a window. See docs/testing.md.

#include <fstream>
#include <map>

#include "drive/script.h"

namespace vm::drive {
namespace {

[[noreturn]] void usage() {
    fatal("usage: vellamore-drive [--seed N] [--system linux|windows|macos|android|ios] [--log FILE] SCRIPT");
}

SystemType system_named(const std::string& name) {
    const std::map<std::string, SystemType> systems{{"linux", SystemType::linux_desktop},
                                                    {"windows", SystemType::windows},
                                                    {"macos", SystemType::macos},
                                                    {"android", SystemType::android},
                                                    {"ios", SystemType::ios}};
    if (!systems.contains(name)) usage();
    return systems.at(name);
}

void run(const std::vector<std::string>& words) {
    // Options come in pairs and the script stands last, so a good count is odd. No words at all
    // makes 0, which is even, so words.back() below has something to return.
    if (words.size() % 2 == 0) usage();
    // Declared before the stage, so it is destroyed after it: on_log keeps a reference to this
    // stream.
    std::ofstream log;
    Stage stage(".");
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        const std::string& value = words[i + 1];
        // std::stoull alone would take "12x" as 12 and wrap "-1" round to a huge number, so just
        // digits get through. A number too big for it throws, and main prints that.
        if (words[i] == "--seed" && !value.empty() && value.find_first_not_of("0123456789") == value.npos) {
            stage.seed = std::stoull(value);
        } else if (words[i] == "--system") {
            stage.system.system_type = system_named(value);
        } else if (words[i] == "--log") {
            log.open(value);
            if (!log) fatal("Cannot write {}.", value);
            stage.system.on_log = [&log](std::string_view line) { log << line << '\n'; };
        } else {
            usage();
        }
    }
    // Settled before start(), which picks the renderer by it.
    stage.pixels = script_needs_pixels(words.back());
    stage.start();
    run_script_file(stage, words.back());
}

}  // namespace
}  // namespace vm::drive

int main(int argc, char** argv) {
    try {
        vm::drive::run({argv + 1, argv + argc});
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}

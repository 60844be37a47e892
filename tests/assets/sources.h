#pragma once

// The game as it is written: the string literals of its code, and its language files.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vm {

inline const std::filesystem::path source_root = VELLAMORE_SOURCE_DIR;

struct Literal {
    std::string text;
    std::string file;  // from src/
    int line;
    std::string owner;  // the class in whose body or member function it stands; else the function or the table
    // What takes it, and as which argument or column: "translate/0", "Kind</0", "arrows/1", "planet_rows/layer".
    std::string use;

    std::string where() const { return file + ":" + std::to_string(line) + " \"" + text + "\" (" + use + ")"; }
};

// All that is above the engine, in the order in which it is written.
const std::vector<Literal>& game_literals();

std::string file_text(const std::filesystem::path& file);
std::vector<std::filesystem::path> files_under(const std::filesystem::path& folder);
// By key. The running test fails at a line without a key, and at a key that comes twice.
std::map<std::string, std::string> read_language(const std::string& language);

}  // namespace vm

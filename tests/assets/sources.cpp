/*
 * Reads the project's own sources and language files as plain text, for tests that check what is
 * written in them. The literals are found line by line with two regular expressions and a stack of
 * open brackets, which tells which call or table takes each string. That list is built at the
 * first request and kept, while files and languages are read anew at each call. Paths start from
 * source_root.
 */
#include "sources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace vm {
namespace {

// A bracket that is open. A row of a table takes the table's name.
struct Bracket {
    std::string taker;
    int commas = 0;
    std::string field;  // of a designated initialiser
};

void add_literals(const std::string& file, std::vector<Literal>& literals) {
    // A declaration at the margin starts a new owner.
    static const std::regex declaration(
        R"(^(?:struct|class) (\w+)|^\w[^(=]*?(\w+)::\w+\(|^\w[^(=]*?(\w+)(?:\(|\[| =|\{))");
    // Comments and character literals come first, so that quotes and brackets inside them are not
    // counted. The last alternative swallows other words whole.
    static const std::regex token(
        R"re(//.*|'\\?.'|"((?:[^"\\]|\\.)*)"|\.(\w+) =|(\w+)(?:<[\w:]*>\(|(?:\[\w*\])?(?: = )?[({]|<(?="))|[({)},]|"?\w+)re");

    std::istringstream lines(file_text(source_root / "src" / file));
    // The first entry stands for the file itself and is never popped, so there is always an
    // innermost bracket.
    std::vector<Bracket> open(1);
    std::string owner;
    int number = 0;
    for (std::string line; ++number, std::getline(lines, line);) {
        if (line.starts_with('#')) continue;
        if (std::smatch found; std::regex_search(line, found, declaration)) {
            // At most one of the three groups has matched, and the others give empty strings.
            owner = found.str(1) + found.str(2) + found.str(3);
        }
        for (std::sregex_iterator found(line.begin(), line.end(), token), end; found != end; ++found) {
            const std::string piece = found->str();
            // Not to be used after a push or a pop, which can leave it dangling.
            Bracket& inner = open.back();
            if ((*found)[1].matched) {
                // In show("a", "b") the strings become show/0 and show/1, by the commas passed so
                // far.
                const std::string place = inner.field.empty() ? std::to_string(inner.commas) : inner.field;
                literals.push_back({found->str(1), file, number, owner, inner.taker + "/" + place});
                // The closing angle bracket is no token, so the literal itself ends this entry.
                if (inner.taker == "Kind<") open.pop_back();
            } else if ((*found)[2].matched) {
                inner.field = found->str(2);
            } else if ((*found)[3].matched) {
                open.push_back({piece.ends_with('<') ? piece : found->str(3)});
            } else if (piece == "(" || piece == "{") {
                // A nameless bracket inherits the taker but counts its own commas, so each row of
                // a table starts again at column 0.
                open.push_back({inner.taker});
            } else if (piece == ")" || piece == "}") {
                if (open.size() > 1) open.pop_back();
            } else if (piece == ",") {
                ++inner.commas;
            }
        }
    }
    EXPECT_EQ(open.size(), 1U) << "lost count of the brackets in " << file;
}

}  // namespace

const std::vector<Literal>& game_literals() {
    static const std::vector<Literal> all = [] {
        std::vector<Literal> literals;
        for (const auto& path : files_under("src")) {
            // Forward slashes on every platform, which the prefix test below relies on.
            const std::string file = path.lexically_relative(source_root / "src").generic_string();
            if (!file.starts_with("platform/")) add_literals(file, literals);
        }
        return literals;
    }();
    return all;
}

std::string file_text(const std::filesystem::path& file) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

std::vector<std::filesystem::path> files_under(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source_root / folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directories are listed in no fixed order.
    std::ranges::sort(files);
    return files;
}

std::map<std::string, std::string> read_language(const std::string& language) {
    std::map<std::string, std::string> texts;
    std::istringstream lines(file_text(source_root / "assets/lang" / (language + ".lang")));
    for (std::string line; std::getline(lines, line);) {
        // Only the first equals sign splits: a=b=c gives the key a and the text b=c. An empty line
        // fails too.
        const std::size_t split = line.find('=');
        EXPECT_TRUE(split != line.npos && texts.emplace(line.substr(0, split), line.substr(split + 1)).second)
            << language << " has a line without a key of its own: " << line;
    }
    return texts;
}

}  // namespace vm

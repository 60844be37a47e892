#include "runtime/translation.h"

#include <optional>
#include <ranges>
#include <set>

#include "platform/engine.h"
#include "runtime/fonts.h"
#include "runtime/saves/store.h"

namespace vm {
namespace {

struct Language {
    int id;
    std::string_view file;
    std::string_view steam_name;
    std::string_view system_code;
    Letters letters = Letters::latin;
    // One-letter prepositions and conjunctions, which this language's typesetting never leaves at the end of a line.
    std::string_view kept_with_next = {};
};

constexpr Language languages[] = {
    {1, "english.lang", "english", "en"},
    {2, "polish.lang", "polish", "pl", Letters::latin, "a i o u w z A I O U W Z"},
    {3, "french.lang", "french", "fr"},
    {4, "german.lang", "german", "de"},
    {5, "russian.lang", "russian", "ru", Letters::cyrillic, "а в и к о с у А В И К О С У"},
    {6, "ukrainian.lang", "ukrainian", "uk", Letters::cyrillic, "а в з й і о у А В З Й І О У"},
};
constexpr const Language& english = languages[0];

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

struct Translations {
    ByName<std::string> translator;
    bool loaded = false;
    unsigned generation = 0;  // of tables loaded so far
};

Translations& translations() { return game().state<Translations>(); }

template <class Field, class Wanted>
const Language& language_with(Field Language::*field, const Wanted& wanted) {
    for (const Language& language : languages) {
        if (wanted == language.*field) return language;
    }
    return english;
}

const Language& players_language() {
    const Steam& steam = *game().services.steam;
    if (!steam.initialised()) return language_with(&Language::system_code, game().system.language());

    debug_log("Current Steam language is:");
    debug_log("{}", steam.game_language());
    debug_log("Available Steam languages are:");
    debug_log("{}", steam.available_languages());
    return language_with(&Language::steam_name, steam.game_language());
}

// Cuts the first line off the text, and gives it without its line break.
std::string_view take_line(std::string_view& text) {
    std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

}  // namespace

void translator_init() {
    const Language& chosen = language_with(&Language::id, get_savefile_settings("language"));
    const bool found = load_land_file(chosen.file);
    if (!translations().loaded && chosen.id != english.id) load_land_file(english.file);
    // Without any table every text would be empty, and the menu a screen without a word on it.
    if (!translations().loaded) game().files.require_present(english.file);
    const Language& shown = found ? chosen : english;
    use_faces_for(shown.letters);
    std::set<std::string> kept;
    for (const auto word : std::views::split(shown.kept_with_next, ' ')) kept.emplace(word.begin(), word.end());
    text_keep_with_next(std::move(kept));
}

void set_init_language() { set_savefile_settings("language", players_language().id); }

bool load_land_file(std::string_view file) {
    const std::optional<std::string> bytes = game().files.read(file, data_bytes::language);
    if (!bytes) {
        debug_log("ERROR: Language file doesn't exist: {}", file);
        return false;
    }

    std::string_view text = *bytes;
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());

    ByName<std::string> table;
    for (int number = 1; !text.empty(); ++number) {
        const std::string_view line = take_line(text);
        const std::size_t split = line.find('=');
        if (split == std::string_view::npos) {
            debug_log("ERROR: Invalid line in lang file: {}:{}", file, number);
        } else {
            table[std::string(line.substr(0, split))] = line.substr(split + 1);
        }
    }
    if (table.empty()) fatal("The data file {} is damaged: it holds no text.", game().files.path_of(file));
    translations() = {.translator = std::move(table), .loaded = true, .generation = translations().generation + 1};
    return true;
}

bool has_translation(std::string_view key) { return translations().translator.contains(key); }

unsigned translation_generation() { return translations().generation; }

std::string translate(std::string_view key) {
    const ByName<std::string>& table = translations().translator;

    auto found = table.find(key);
    if (found == table.end()) {
        found =
            table.find(choose<std::string_view>({"random_text_1", "random_text_2", "random_text_3", "random_text_4"}));
    }
    return found == table.end() ? std::string() : found->second;
}

}  // namespace vm

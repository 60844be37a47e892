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

// Tavi's remarks, which stand in for any key that a file lacks, and the words of the main menu and the settings
// screen, without which a player could neither start nor choose another language.
constexpr std::string_view every_language_holds[] = {
    "random_text_1",  "random_text_2",   "random_text_3",      "random_text_4",  "continue_label",
    "new_game_label", "load_game_label", "select_level_label", "settings_label", "exit_game_label",
    "back_label",     "music_label",     "sound_label",        "language_label",
};

struct Translations {
    ByName<std::string> translator;
    // The language of the table, whose letters and rules it is typeset with; none before the first file is read.
    const Language* language = nullptr;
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

// Whole UTF-8 sequences of characters that a text file holds: no control character but the tab and the line breaks.
// A file saved as UTF-16, whose every other byte is 0 or out of order, is none.
bool is_utf8_text(std::string_view bytes) {
    constexpr char32_t least_of_length[] = {0, 0, 0x80, 0x800, 0x10000};
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC2 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF5 ? 4
                                                 : 0;
        if (length == 0 || bytes.size() - at < length) return false;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t next = at + 1; next < at + length; ++next) {
            const auto byte = static_cast<unsigned char>(bytes[next]);
            if ((byte & 0xC0) != 0x80) return false;
            code = code << 6 | (byte & 0x3F);
        }
        if (code < least_of_length[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        if ((code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0x7F) return false;
        at += length;
    }
    return true;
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
    load_land_file(chosen.file);
    if (!translations().language && chosen.id != english.id) load_land_file(english.file);
    // Without any table every text would be empty, and the menu a screen without a word on it.
    if (!translations().language) game().files.require_present(english.file);
    // The table that stays when the chosen file is missing keeps its own letters and rules.
    const Language& shown = *translations().language;
    use_faces_for(shown.letters);
    std::set<std::string> kept;
    for (const auto word : std::views::split(shown.kept_with_next, ' ')) kept.emplace(word.begin(), word.end());
    text_keep_with_next(std::move(kept));
}

std::span<const std::string_view> keys_of_every_language() { return every_language_holds; }

void set_init_language() { set_savefile_settings("language", players_language().id); }

bool load_land_file(std::string_view file) {
    const std::optional<std::string> bytes = game().files.read(file, data_bytes::language);
    if (!bytes) {
        debug_log("ERROR: Language file doesn't exist: {}", file);
        return false;
    }

    std::string_view text = *bytes;
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    const auto damaged = [&](std::string_view what) {
        fatal("The data file {} is damaged: it {}.", game().files.path_of(file), what);
    };
    if (!is_utf8_text(text)) damaged("is not UTF-8 text");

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
    if (table.empty()) damaged("holds no text");
    for (const std::string_view key : every_language_holds) {
        const auto found = table.find(key);
        if (found == table.end() || found->second.empty()) damaged(fmt::format("holds no text for {}", key));
    }
    translations() = {.translator = std::move(table),
                      .language = &language_with(&Language::file, file),
                      .generation = translations().generation + 1};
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

#include <algorithm>
#include <random>
#include <set>

#include "runtime_test.h"

namespace vm {
namespace {

using Translation = RuntimeTest;

struct RunningSteam : Steam {
    explicit RunningSteam(std::string name) : language(std::move(name)) {}
    bool initialised() const override { return true; }
    std::string game_language() const override { return language; }

    std::string language;
};

// A disk on which the Polish file was never installed.
struct DiskWithoutPolish : Disk {
    std::error_code read_at_most(const std::string& path, std::size_t most, std::string& bytes) override {
        if (path.ends_with("polish.lang")) return std::make_error_code(std::errc::no_such_file_or_directory);
        return Disk::read_at_most(path, most, bytes);
    }
};

TEST_F(Translation, LinesAreSplitAtTheFirstEqualsSignAndNeverTrimmed) {
    write_file(
        "english.lang",
        "\xEF\xBB\xBF" + language_file("first=one\r\nsum=1+1=2\nspaced = out \nno sign\n=keyless\ntwice=a\ntwice=b"));
    boot();
    EXPECT_EQ(translate("first"), "one");
    EXPECT_EQ(translate("sum"), "1+1=2");
    EXPECT_EQ(translate("spaced "), " out ");
    EXPECT_EQ(translate(""), "keyless");
    EXPECT_EQ(translate("twice"), "b");
    EXPECT_TRUE(
        logged(fmt::format("ERROR: Invalid line in lang file: english.lang:{}", keys_of_every_language().size() + 4)));
}

TEST_F(Translation, AMissingKeyGivesAnyOfTheFourRemarks) {
    write_file("english.lang", language_file("random_text_1=a\nrandom_text_2=b\nrandom_text_3=c\nrandom_text_4=d\n"));
    boot();
    std::set<std::string> heard;
    for (int i = 0; i < 100; ++i) heard.insert(translate("missing"));
    EXPECT_EQ(heard, (std::set<std::string>{"a", "b", "c", "d"}));
}

TEST_F(Translation, TheFirstRunSpeaksSteamsLanguageOrElseTheSystems) {
    const struct {
        std::string steam;
        std::string code;
        int id;
    } cases[] = {{"", "uk", 6}, {"", "es", 1}, {"german", "uk", 4}, {"spanish", "uk", 1}};
    for (const auto& [steam, code, id] : cases) {
        services.steam = steam.empty() ? std::make_shared<Steam>() : std::make_shared<RunningSteam>(steam);
        system.language_code = code;
        boot();
        EXPECT_EQ(map_load_encrypted(settings_file)->at("language"), id) << steam << " " << code;
        clear_savefile_settings();
    }
}

// A text that is kept, say by a caption on screen, stays as it was when another language is loaded.
TEST_F(Translation, ATextOutlivesTheLanguageItCameFrom) {
    write_file("english.lang", language_file("yes=Yes, with a text long enough to be kept apart from its entry"));
    write_file("french.lang", language_file("yes=Oui, avec un texte assez long pour se tenir loin de son entrée"));
    boot();
    const std::string& held = translate("yes");
    for (const int language : {3, 3, 1}) {
        set_savefile_settings("language", language);
        translator_init();
    }
    EXPECT_EQ(held, "Yes, with a text long enough to be kept apart from its entry");
}

TEST_F(Translation, AMissingFileKeepsTheTableOrFallsBackToEnglish) {
    disk = std::make_shared<DiskWithoutPolish>();
    write_file("english.lang", language_file("yes=Yes"));
    write_file("french.lang", language_file("yes=Oui"));
    system.language_code = "pl";
    boot();
    EXPECT_TRUE(logged("ERROR: Language file doesn't exist: polish.lang"));
    EXPECT_EQ(translate("yes"), "Yes");

    for (const auto& [language, text] : {std::pair{3, "Oui"}, {2, "Oui"}, {7, "Yes"}}) {
        set_savefile_settings("language", language);
        translator_init();
        EXPECT_EQ(translate("yes"), text) << language;
    }
}

// A menu without a word on it, whose buttons cannot be hit, is no game: such a file is as good as missing, and so is
// one that is not text, or that lacks what every language says.
TEST_F(Translation, AFileWithoutTheTextsOfEveryLanguageStopsTheGameWithItsName) {
    std::string keys_without_texts;
    std::string keys_alone;
    std::string all_but_the_last;
    for (const std::string_view key : keys_of_every_language()) {
        keys_without_texts += fmt::format("{}=\n", key);
        keys_alone += fmt::format("{}\n", key);
        if (key != keys_of_every_language().back()) all_but_the_last += fmt::format("{}=text\n", key);
    }
    std::string utf16;
    for (const char c : language_file("yes=Yes\n")) utf16 += std::string{c, '\0'};
    std::string noise(4096, 0);
    std::mt19937 random(7);
    std::ranges::generate(noise, [&] { return static_cast<char>(random()); });
    const std::string missing_remark = fmt::format("holds no text for {}", keys_of_every_language().front());

    const struct {
        std::string bytes;
        std::string what;
    } cases[] = {
        {"", "holds no text"},
        {"\xEF\xBB\xBF", "holds no text"},
        {"no sign\n\n", "holds no text"},
        {"=\n=\n=\n", missing_remark},
        {keys_without_texts + "stray=line\n", missing_remark},
        {keys_alone + "stray=line\n", missing_remark},
        {all_but_the_last, fmt::format("holds no text for {}", keys_of_every_language().back())},
        {utf16, "is not UTF-8 text"},
        {noise, "is not UTF-8 text"},
        // Cut short, longer than it need be, a half of a UTF-16 pair, past the last character, and a control one.
        {language_file("yes=\xD0"), "is not UTF-8 text"},
        {language_file("yes=\xC0\xAF"), "is not UTF-8 text"},
        {language_file("yes=\xED\xA0\x80"), "is not UTF-8 text"},
        {language_file("yes=\xF4\x90\x80\x80"), "is not UTF-8 text"},
        {language_file("yes=\x1B"), "is not UTF-8 text"},
    };
    for (const auto& [bytes, what] : cases) {
        write_file("english.lang", bytes);
        try {
            boot();
            ADD_FAILURE() << "it started with \"" << bytes.substr(0, 40) << "\"";
        } catch (const FatalError& error) {
            EXPECT_EQ(error.what(),
                      fmt::format("The data file {} is damaged: it {}.", Files::join(folder(), "english.lang"), what));
        }
    }
}

// The menu's and the bar's own face has a Cyrillic that misleads, so Russian and Ukrainian bring a face of their
// own, and a Latin language takes the first one back.
// A table that stays when the chosen file is missing keeps its own.
TEST_F(Translation, CyrillicLanguagesDrawTheirLettersWithAFaceOfTheirOwn) {
    disk = std::make_shared<DiskWithoutPolish>();
    boot();
    set_savefile_settings("language", 1);
    translator_init();
    const auto width = [](std::string_view font) { return text_size("Выход", {.font = font}).x; };
    const double latin_menu = width(fnt_menu);
    const double latin_bar = width(fnt_default_very_small);
    for (const auto& [language, other_face] : {std::pair{5, true}, {6, true}, {2, true}, {1, false}, {2, false}}) {
        set_savefile_settings("language", language);
        translator_init();
        EXPECT_EQ(width(fnt_menu) != latin_menu, other_face) << language;
        EXPECT_EQ(width(fnt_default_very_small) != latin_bar, other_face) << language;
    }
}

}  // namespace
}  // namespace vm

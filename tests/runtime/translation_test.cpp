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
    write_file("english.lang",
               "\xEF\xBB\xBF"
               "first=one\r\nsum=1+1=2\nspaced = out \nno sign\n=keyless\ntwice=a\ntwice=b");
    boot();
    EXPECT_EQ(translate("first"), "one");
    EXPECT_EQ(translate("sum"), "1+1=2");
    EXPECT_EQ(translate("spaced "), " out ");
    EXPECT_EQ(translate(""), "keyless");
    EXPECT_EQ(translate("twice"), "b");
    EXPECT_TRUE(logged("ERROR: Invalid line in lang file: english.lang:4"));
    EXPECT_EQ(translate("missing"), "") << "this file has no remarks to fall back on";
}

TEST_F(Translation, AMissingKeyGivesAnyOfTheFourRemarks) {
    write_file("english.lang", "random_text_1=a\nrandom_text_2=b\nrandom_text_3=c\nrandom_text_4=d\n");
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
    write_file("english.lang", "yes=Yes, with a text long enough to be kept apart from its entry");
    write_file("french.lang", "yes=Oui, avec un texte assez long pour se tenir loin de son entrée");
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
    write_file("english.lang", "yes=Yes");
    write_file("french.lang", "yes=Oui");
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

// The menu's and the bar's own face has a Cyrillic that misleads, so Russian and Ukrainian bring a face of their
// own, and a Latin language takes the first one back.
// A menu without a word on it, whose buttons cannot be hit, is no game: such a file is as good as missing.
TEST_F(Translation, AFileWithoutAnyTextStopsTheGameWithItsName) {
    for (const std::string_view bytes : {"", "\xEF\xBB\xBF", "no sign\n\n"}) {
        write_file("english.lang", bytes);
        try {
            boot();
            ADD_FAILURE() << "it started with \"" << bytes << "\"";
        } catch (const FatalError& error) {
            EXPECT_EQ(error.what(), fmt::format("The data file {} is damaged: it holds no text.",
                                                Files::join(folder(), "english.lang")));
        }
    }
}

TEST_F(Translation, CyrillicLanguagesDrawTheirLettersWithAFaceOfTheirOwn) {
    boot();
    set_savefile_settings("language", 1);
    translator_init();
    const auto width = [](std::string_view font) { return text_size("Выход", {.font = font}).x; };
    const double latin_menu = width(fnt_menu);
    const double latin_bar = width(fnt_default_very_small);
    for (const auto& [language, other_face] : {std::pair{5, true}, {6, true}, {1, false}, {2, false}}) {
        set_savefile_settings("language", language);
        translator_init();
        EXPECT_EQ(width(fnt_menu) != latin_menu, other_face) << language;
        EXPECT_EQ(width(fnt_default_very_small) != latin_bar, other_face) << language;
    }
}

}  // namespace
}  // namespace vm

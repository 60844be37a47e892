// Each language says all that English says, in letters that the fonts have, and within the room that there is.

#include <regex>
#include <sstream>

#include "frontend/screens.h"
#include "platform/graphics/graphics.h"
#include "sources.h"
#include "story/chapter1/chapter1.h"
#include "support/game_test.h"
#include "support/typesetting.h"

namespace vm {
namespace {

const std::array<std::string, 6> languages = {"english", "polish", "french", "german", "russian", "ukrainian"};

struct Language : GameTest, testing::WithParamInterface<std::string> {
    const std::map<std::string, std::string> texts = read_language(GetParam());
    const int id = static_cast<int>(std::ranges::find(languages, GetParam()) - languages.begin()) + 1;

    // The game in this language, with the faces that it picks for its letters.
    void speak_it() {
        play("start level_1_0");
        set_savefile_settings("language", id);
        translator_init();
    }
};

INSTANTIATE_TEST_SUITE_P(, Language, testing::ValuesIn(languages), [](const auto& language) { return language.param; });

TEST_P(Language, TranslatesEveryLineAndNoOther) {
    const auto english = read_language("english");
    for (const auto& [key, text] : texts) EXPECT_TRUE(english.contains(key)) << key << " is not in English";
    for (const auto& [key, original] : english) {
        const std::string text = texts.contains(key) ? texts.at(key) : "";
        EXPECT_FALSE(text.empty()) << key << " is missing";
        if (GetParam() == "english") continue;
        // A single word can be the same in two languages, unless they differ in their letters.
        const bool cyrillic = GetParam() == "russian" || GetParam() == "ukrainian";
        EXPECT_FALSE(cyrillic ? std::regex_search(text, std::regex("[A-Za-z]"))
                              : text == original && text.find(' ') != text.npos)
            << key << " is not translated: " << text;
    }
}

TEST_P(Language, HasNoCharacterThatAFontLacks) {
    speak_it();
    for (const auto& [key, text] : texts) {
        for (std::string_view rest = text; !rest.empty();) {
            const char32_t character = take_character(rest);
            for (const auto& [font, info] : content.fonts) {
                EXPECT_TRUE(character != U'\uFFFD' && game().graphics().fonts.has_character(font, character))
                    << fmt::format("{} has U+{:04X}, which {} lacks", key, static_cast<unsigned>(character), font);
            }
        }
    }
}

// The boards that the menus write on, and where their dashed stitches run, as the art draws them: the lid of
// "spr_settings_panel", and "spr_pause_card" behind a pause menu of three entries (frame 0), of four (1) and behind
// the pause settings (2). Both are drawn at the screen's corner, so these are screen points.
constexpr Rect settings_panel_stitches{350, 224, 1016, 526};
constexpr Rect pause_card_stitches[] = {{399, 34, 967, 432}, {399, 34, 967, 522}, {399, 288, 967, 749}};

struct Written {
    std::string_view kind;  // that writes it
    std::string_view key;
    TextStyle style;
    std::string_view arrow = {};  // that ends its row on the right, with its glow under the pointer
};

struct Board {
    std::string_view name;
    bool achievements;        // whether the phone's game service offers them
    std::string_view way_in;  // from the board before, in a drive's lines
    Rect stitches;
    std::vector<Written> texts;
};

std::vector<Written> pause_menu(bool achievements) {
    std::vector<Written> entries = {{"pause_title", "pause_label", title_style},
                                    {"pause_continue_text", "resume_label", label_style},
                                    {"pause_settings_text", "settings_label", label_style},
                                    {"pause_exit_text", "exit_to_menu_label", label_style}};
    if (achievements) entries.push_back({"pause_achievements_text", "achievements_label", label_style});
    return entries;
}

const Board menus_boards[] = {
    {"pause menu of three", false, "key escape\nframes 2", pause_card_stitches[0], pause_menu(false)},
    {"pause settings",
     false,
     "press pause_settings_text",
     pause_card_stitches[2],
     {{"pause_settings_title", "settings_label", title_style},
      {"pause_settings_sound_label", "sound_label", row_label_style, "pause_settings_sound_down_arrow"},
      {"pause_settings_music_label", "music_label", row_label_style, "pause_settings_music_down_arrow"},
      {"pause_settings_back", "back_label", label_style}}},
    {"pause menu of four", true, "press pause_settings_back\nkey escape\nframes 5\nkey escape\nframes 2",
     pause_card_stitches[1], pause_menu(true)},
    {"settings",
     false,
     "press pause_exit_text\nuntil room menu\nframes 30\npress menu_settings_text\nexpect room settings",
     settings_panel_stitches,
     {{"music_label", "music_label", row_label_style, "music_down_arrow"},
      {"sound_label", "sound_label", row_label_style, "sound_down_arrow"},
      {"language_label", "language_label", row_label_style, "lang_up_arrow"}}},
};

struct Place {
    std::string keys;  // a regular expression
    TextStyle style;
    double width;  // on the screen
    int lines = 1;
};

constexpr TextStyle scaled(TextStyle style, double scale) { return style.scale = scale, style; }

// The items' names are measured with the item bar, the tutorial's captions on their strips, and the menus' words on
// their boards, in the screens themselves.
const Place places[] = {
    {"(continue|new_game|load_game|select_level|settings|exit_game)_label", label_style, 480},  // left of the kite
    {"(new_game|load_game|select_level|settings|difficulty|how_to_play_selector_title)_label", title_style, 820},
    {"back_label", label_style, 550},  // below the boards, on the open sky
    {"save_file_slot", scaled(label_style, 0.7), 230},
    {"difficulty_(easy|normal|hard)_label|tutorial_main_start", label_style, 600},
    {"difficulty_.*_desc_line_.", scaled(title_style, 0.5), 1200},
    {"tutorial_main_text|rating_main_text", message_style, 1000, 3},
    {"tutorial_main_skip|rating_skip", scaled(label_style, 0.7), 600},
    {"get_hint_call_to_action", {.font = fnt_menu, .wrap_width = 280}, 280, 3},
    {"diary_unlock_hint|unlock_hint_label", scaled(label_style, 0.7), 280},  // shrunk to fit, and still to be read
    {"end_of_episode_1_main_text", message_style, 1000, 5},
    {"end_of_episode_one_go_to_fb_btn", label_style, 600},
    {"save_notice_.*", save_notice::words_style, save_notice::words_style.wrap_width, 3},
};

void expect_to_fit(const std::string& text, const Place& place) {
    const auto lines = game().graphics().fonts.wrap(text, place.style);
    EXPECT_LE(std::ssize(lines), place.lines) << text;
    EXPECT_LE(text_size(text, place.style).x * place.style.scale, place.width) << text;
    if (place.style.wrap_width == 0) return;
    const int language = get_savefile_settings("language").integer();
    const auto lone_letter = line_left_ending_in_a_lone_letter(text, place.style, language);
    EXPECT_FALSE(lone_letter) << "a line ends in a one-letter word: " << lone_letter.value_or("");
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        EXPECT_EQ(game().graphics().fonts.wrap(word, place.style).size(), 1U) << word << " would be broken";
    }
}

TEST_P(Language, FitsItsPlaces) {
    speak_it();
    std::map<std::string, std::string> spoken = texts;
    std::erase_if(spoken, [](const auto& entry) { return entry.first.starts_with("item_desc_"); });
    for (const Place& place : places) {
        const std::regex keys(place.keys);
        for (const auto& [key, text] : texts) {
            if (!std::regex_match(key, keys)) continue;
            SCOPED_TRACE(key);
            expect_to_fit(text, place);
            spoken.erase(key);
        }
    }
    for (const Board& board : menus_boards) {
        for (const Written& text : board.texts) spoken.erase(std::string(text.key));
    }

    // Seen with the view at the room's left, a caption stays by its arrow, and its words lie within the
    // stitches of its strip, which lies on the screen.
    for (const TutorialCaption& caption : tutorial_captions()) {
        const std::string& words = texts.at(std::string(caption.key));
        SCOPED_TRACE(caption.key);
        expect_to_fit(words, {{}, caption.style, 1366, caption.style.wrap_width > 0 ? 3 : 1});
        const CaptionLayout layout = lay_out_tutorial_caption(words, caption.style, caption.place, 0, 1366);
        EXPECT_NEAR(layout.strip.centre().x, caption.place.x, 22) << words;  // it may slide by half its margin
        EXPECT_TRUE(keeps_a_margin(layout.ink, layout.stitched)) << words;
        EXPECT_GE(layout.strip.left, 0) << words;
        EXPECT_LE(layout.strip.right, 1366) << words;
        spoken.erase(std::string(caption.key));
    }

    // A plate button's words stay within its stitches.
    for (const char* key : {"tutorial_main_start", "end_of_episode_one_go_to_fb_btn"}) {
        const PlateLayout plate = lay_out_plate_button({683, 550}, texts.at(key));
        EXPECT_TRUE(keeps_a_margin(plate.ink, plate.stitched)) << key << ": " << texts.at(key);
    }

    // The note on saves keeps its words and the folder within its stitches, the one above the other, and writes the
    // folder's figures as tall as its capitals: a "1" must not be taken for an "ı". A long path goes onto more lines,
    // or loses folders from its middle, and its letters stay at the note's own size.
    const std::string deep_folder =
        "/home/ola/Dokumenty/Gry i zabawy na długie zimowe wieczory/Kopie zapasowe z dawnego komputera taty/Stare "
        "rzeczy do przejrzenia kiedyś/Gry z płyt dołączonych do gazet/.local/share/vellamore/1";
    const std::string long_name = "C:\\Users\\" + std::string(150, 'w') + "\\AppData\\Roaming\\Vellamore\\3";
    for (const char* key : {"save_notice_cannot_save", "save_notice_earlier_loaded", "save_notice_started_afresh"}) {
        for (const std::string& folder :
             {std::string("/home/ola/.local/share/vellamore/1"),
              std::string("C:\\Users\\Łucja Wiśniewska-Żółkiewska\\AppData\\Roaming\\Vellamore\\3"), deep_folder,
              long_name}) {
            SCOPED_TRACE(folder);
            const SaveNoticeLayout note = lay_out_save_notice({1022, 744}, texts.at(key), folder);
            EXPECT_TRUE(keeps_a_margin(note.words_ink, note.stitched)) << key;
            EXPECT_TRUE(keeps_a_margin(note.folder_ink, note.stitched)) << key << " " << note.folder_lines;
            EXPECT_GE(note.folder_ink.top - note.words_ink.bottom, least_margin) << key;
            EXPECT_GE(text_ink(0, 0, "H", note.folder_style).height(), 11) << "too small to read";
            const std::string_view shown = note.folder_lines;
            EXPECT_TRUE(shown.starts_with(folder.substr(0, 3)) && shown.ends_with(folder.substr(folder.size() - 11)))
                << "its start and its end are what say where it is: " << shown;
        }
        const auto folder_height = [&](const char* folder) {
            return lay_out_save_notice({1022, 744}, texts.at(key), folder).folder_ink.height();
        };
        EXPECT_NEAR(folder_height("1"), folder_height("H"), 1);
    }

    const Place bubble{{}, text_small("").style(), 400, 6};
    const Place caption{{}, text_riddle("", Priority::high)->style(), 1000, 4};
    const std::regex in_conversation(".*(convers|_to_herself_).*");
    constexpr TextStyle page{.font = fnt_default, .line_height = 24, .wrap_width = 500};  // a conversation's page
    for (const auto& [key, text] : spoken) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(key.ends_with("_label")) << "has no place to be measured against";
        const std::vector<std::string> pages = conversation_pages(text);
        EXPECT_EQ(pages.size(), 1U) << "spills onto a further page: " << pages.back();
        const auto lone_letter = line_left_ending_in_a_lone_letter(pages.front(), page, id);
        EXPECT_FALSE(lone_letter) << "a line of the page ends in a one-letter word: " << lone_letter.value_or("");
        if (std::regex_match(key, in_conversation)) continue;
        expect_to_fit(text, bubble);
        expect_to_fit(text, caption);
    }
}

// Where its screen puts them, each of the menus' words keeps a margin within the stitches of the board that it is
// written on, and a row's name keeps one from the arrow after it.
TEST_P(Language, KeepsWithinTheStitchesOfTheMenusBoards) {
    struct Phone : PhoneGameService {
        bool offers = false;
        bool available() const override { return offers; }
    };
    const auto phone = std::make_shared<Phone>();
    services.phone = phone;
    play(
        fmt::format("start level_1_0 room_start_dialog_played=1 global.how_to_play_offered=1 global.how_to_play_done=1 "
                    "settings.language={}\nuntil free",
                    id));
    for (const Board& board : menus_boards) {
        SCOPED_TRACE(board.name);
        phone->offers = board.achievements;
        play(board.way_in);
        for (const Written& text : board.texts) {
            Rect box = board.stitches;
            if (!text.arrow.empty()) box.right = sprite_box(the(text.arrow)).left;
            const Entity& writer = the(text.kind);
            const std::string words = translate(text.key);
            EXPECT_TRUE(keeps_a_margin(text_ink(writer.x, writer.y, words, text.style), box))
                << text.kind << ": " << words;
        }
    }
}

}  // namespace
}  // namespace vm

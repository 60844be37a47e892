#include <sstream>

#include "platform/graphics/graphics.h"
#include "support/small_rooms.h"
#include "support/typesetting.h"

namespace vm {
namespace {

using Items = SmallRooms;

TEST_F(Items, TheBarHoldsEightOnceEachAndStaysPacked) {
    walking_room(girl, point("test_thing", 400, 600), "items=1,2,3,4,5,6,7");
    thing().on_click = [] { pickup_item(Item::window_key); };
    play("use test_thing\nuse test_thing\nexpect items 1,2,3,4,5,6,7,8");
    EXPECT_TRUE(pickup_item(Item::kite));
    EXPECT_FALSE(pickup_item(Item::balloon));

    play("select 3");
    drop_item(Item::balloon);
    play("expect held 3");
    drop_item(Item::wooden_doll);
    play("expect held -1\nexpect items 1,2,4,5,6,7,8\ntap 505 50\nexpect held 4");
}

TEST_F(Items, TheHeldItemIsPutBack) {
    walking_room(girl, {}, "items=1,2");
    // Its own slot, an empty one, the bar's edge, and the other button.
    for (const char* input : {"tap 245 50", "tap 635 50", "tap 635 190", "right-tap 800 500"}) {
        SCOPED_TRACE(input);
        play(fmt::format("tap 245 50\nexpect held 1\n{}\nexpect held -1\nexpect not exists text", input));
    }
    play("select 1");
    disable_gui();
    play("expect held -1\nframes 2\ntap 245 50\nexpect held -1");
}

TEST_F(Items, APairCombinesInEitherOrderAndAnyOtherGetsARemark) {
    int poured = 0;
    add_combination_script(content, "using_water_on_kettle", [&] { ++poured; });
    walking_room(girl, {}, "items=2,6,7");
    play("select 2\nselect 6\nexpect held -1\nselect 6\nselect 2\nexpect not exists text");
    EXPECT_EQ(poured, 2);
    play("select 7\nselect 2\nexpect held -1\nexpect exists text\nexpect items 2,6,7");
    EXPECT_EQ(poured, 2);
}

TEST_F(Items, TheSlotsStayUnderTheirPicturesWhenTheViewZooms) {
    walking_room(girl, {}, "items=1,2,3,4");
    for (const double width : {683, 2000}) {
        camera_zoom_force(width);
        play("frames 60\ntap 635 50\nexpect held 4\ntap 635 50");
    }
}

// The dashed dividers at the ends of the row of slots, where spr_inventory_box draws them (stroke included), in the
// awake and the dream bar alike, and the paper that shows between them and the names at the ends.
constexpr double divider_left = 180.8;
constexpr double divider_right = 1216.2;
constexpr double divider_margin = 12;
// Between the names under two neighbouring slots, as two that fill their columns leave.
constexpr double neighbours_gap = 12;

// The names in the bar, in every language: each keeps to two lines in its slot's column, clear of the pocket, the
// bar's edge and, by a margin that shows, the dividers, with no word broken nor a one-letter word left at a line's end,
// at a size that can be read; neighbours keep as far apart as two full columns, and more than a word space; and a row
// shares one size and one baseline.
TEST_F(Items, EveryRowOfNamesFitsTheBarInEveryLanguage) {
    walking_room();
    for (int language = 1; language <= 6; ++language) {
        set_savefile_settings("language", language);
        translator_init();
        std::vector<std::string> names;
        for (int id = 0; id < item_count; ++id) names.push_back(translate(get_item_description(static_cast<Item>(id))));

        // Each name in every slot, which is as large as it is written, and so as wide; and the names eight at a time.
        std::vector<std::array<std::string, inventory_size>> rows;
        for (const std::string& name : names) rows.emplace_back().fill(name);
        for (std::size_t first = 0; first < names.size(); first += inventory_size) {
            auto& row = rows.emplace_back();
            for (int slot = 0; slot < inventory_size; ++slot) row[slot] = names[(first + slot) % names.size()];
        }
        for (const auto& names_in_row : rows) {
            for (const double bar_y : {-2.0, 0.0}) {
                const auto row = lay_out_item_labels(names_in_row, bar_y);
                const TextStyle& label = row[0].style;
                SCOPED_TRACE(fmt::format("language {}, the row from {}, bar at {}", language, names_in_row[0], bar_y));
                EXPECT_GE(text_ink(0, 0, "Hk", label).height(), 11) << "capitals too small to read";
                const double word_space = text_size(" ", label).x * label.scale;
                EXPECT_GE(row[0].ink.left - divider_left, divider_margin - 1e-9) << names_in_row[0];
                EXPECT_GE(divider_right - row.back().ink.right, divider_margin - 1e-9) << names_in_row.back();
                for (int slot = 0; slot < inventory_size; ++slot) {
                    const ItemLabel& placed = row[slot];
                    const std::string& name = names_in_row[slot];
                    EXPECT_EQ(placed.style.scale, label.scale) << name;
                    EXPECT_EQ(placed.style.line_height, label.line_height) << name;
                    EXPECT_EQ(placed.at.y, row[0].at.y) << name << " is off the row's baseline";
                    EXPECT_LE(text_size(name, label).y, 2 * label.line_height) << name;
                    EXPECT_GE(placed.ink.top - placed.room.top, least_margin) << name << " touches the pocket";
                    EXPECT_GE(placed.room.bottom - placed.ink.bottom, least_margin) << name << " leaves the bar";
                    if (slot > 0) {
                        const double gap = placed.ink.left - row[slot - 1].ink.right;
                        EXPECT_GE(gap, word_space + least_margin)
                            << names_in_row[slot - 1] << " and " << name << " read as one";
                        EXPECT_GE(gap, neighbours_gap - 1e-9) << names_in_row[slot - 1] << " and " << name;
                    }
                    EXPECT_FALSE(line_left_ending_in_a_lone_letter(name, label, language)) << name;
                    std::istringstream words(name);
                    for (std::string word; words >> word;) {
                        EXPECT_EQ(game().graphics().fonts.wrap(word, label).size(), 1U) << word << " is broken";
                    }
                }
            }
        }
    }
    // A row of short names is not written smaller than it needs.
    set_savefile_settings("language", 1);
    translator_init();
    EXPECT_EQ(lay_out_item_labels({"Vine", "Star", "Candle"}, 0)[0].style.scale, 1);
}

}  // namespace
}  // namespace vm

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

// Each name in the bar keeps to the two lines under its slot, clear of the slot's pocket, the bar's edge and the
// names beside it, with no word broken nor a one-letter word left at a line's end, at a size that can be read.
TEST_F(Items, EveryNameFitsItsSlotInEveryLanguage) {
    walking_room();
    for (int language = 1; language <= 6; ++language) {
        set_savefile_settings("language", language);
        translator_init();
        for (int id = 0; id < item_count; ++id) {
            const std::string& name = translate(get_item_description(static_cast<Item>(id)));
            const ItemLabel placed = lay_out_item_label(name, {245, 50});
            const TextStyle& label = placed.style;
            EXPECT_LE(text_size(name, label).y, 2 * label.line_height) << name;
            EXPECT_TRUE(keeps_a_margin(placed.ink, placed.room)) << name;
            EXPECT_FALSE(line_left_ending_in_a_lone_letter(name, label, language)) << name;
            EXPECT_GE(text_ink(0, 0, "Hk", label).height(), 11) << "capitals too small to read in " << name;
            std::istringstream words(name);
            for (std::string word; words >> word;) {
                EXPECT_EQ(game().graphics().fonts.wrap(word, label).size(), 1U) << word << " is broken in " << name;
            }
        }
    }
}

}  // namespace
}  // namespace vm

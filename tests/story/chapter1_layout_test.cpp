// Chapter 1's maps and masks, as a finger meets them.

#include <map>
#include <set>

#include "play/play.h"
#include "support/game_test.h"

namespace vm {
namespace {

using Chapter1Layout = GameTest;

// Gathers the instances found under parent_item's kind, except those that are also of the items
// kind. The static_cast relies on that lookup yielding nothing but parent_item objects.
std::vector<const parent_item*> things() {
    std::vector<const parent_item*> found;
    for (const Entity* entity : instances_of(parent_item::kind_name)) {
        if (!entity->is(items::kind_name)) found.push_back(static_cast<const parent_item*>(entity));
    }
    return found;
}

TEST_F(Chapter1Layout, EveryIconCanBeReachedAndStandsClearOfTheOthersAndOfTheBar) {
    for (const char* room : {"level_1_0 room_start_dialog_played=1 global.how_to_play_offered=1 light_switched_on=1",
                             "level_1_1 doll_added_to_fire=1 doll_burnt=1 cloth_puzzle_solved=1",
                             "level_1_1 kettle_placed_on_oven=1 cloth_taken=1"}) {
        play(fmt::format("start {}\nuntil free", room));
        // Keyed by kind, so a later stop overwrites an earlier one and the last place seen in view
        // is what gets measured. Instances of one kind share an entry.
        std::map<std::string, Rect> icons;
        for (double x = 100; x < room_width() - 90; x += 100) {
            play(fmt::format("walk {}\nframes 10", x));
            for (const parent_item* thing : things()) {
                const Entity* icon = thing->interact_icon_inst.get();
                // An icon counts only while its position lies strictly between the view's sides,
                // which is why she walks the room in steps of 100 first.
                if (icon && icon->x > room_view().left && icon->x < room_view().right) {
                    icons[std::string(thing->kind())] = Rect::around(icon->position(), 80, 80);
                }
            }
        }
        for (const parent_item* thing : things()) {
            // Things with mobile_disable set are excused from having had an icon in view at one of
            // the stops.
            EXPECT_TRUE(thing->mobile_disable || icons.contains(std::string(thing->kind()))) << thing->kind();
        }
        for (const auto& [kind, box] : icons) {
            EXPECT_GE(box.top, bar_zone_height) << kind;
            EXPECT_LE(box.bottom, room_height()) << kind;
            for (const auto& [other, other_box] : icons) {
                // Each icon is compared with the rest by the distance between centres, which must
                // be at least one box width; the first test skips comparing it with itself.
                EXPECT_TRUE(kind == other || point_distance(box.centre(), other_box.centre()) >= box.width())
                    << kind << " and " << other;
            }
        }
    }
}

TEST_F(Chapter1Layout, NoTapInTheWindowPressesTwoThings) {
    for (const char* state :
         {"", "window_unlocked=1", "window_unlocked=1 dream_catcher_installed=1",
          "window_unlocked=1 dream_catcher_installed=1 missing_dream_catcher_piece_installed=1",
          "window_unlocked=1 dream_catcher_installed=1 missing_dream_catcher_piece_installed=1 "
          "dreamcatcher_big_ring_state=4 dreamcatcher_middle_ring_state=4 dreamcatcher_bottom_ring_state=4 "
          "dreamcatcher_left_ring_state=9 dreamcatcher_right_ring_state=11"}) {
        play(fmt::format("start level_1_0_2 from=level_1_0 {}\nuntil free", state));
        std::set<std::vector<std::string_view>> shared;
        // Fetched once per state: no frame is played during the scan, so the pointers hold
        // throughout.
        const auto all = things();
        for (double y = 0; y < room_height(); y += 3) {
            for (double x = 0; x < room_width(); x += 3) {
                std::vector<std::string_view> pressed;
                for (const parent_item* thing : all) {
                    // Inactive things may overlap active ones, since only active things count as
                    // pressed.
                    if (thing->active && thing->contains({x, y})) pressed.push_back(thing->kind());
                }
                // The names follow the order of the list, so the same overlap gives the same
                // vector at each point and the set reports it once.
                if (pressed.size() > 1) shared.insert(pressed);
            }
        }
        EXPECT_TRUE(shared.empty()) << state << ": " << testing::PrintToString(shared);
    }
}

}  // namespace
}  // namespace vm

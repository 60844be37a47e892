// A close-up is one only when src/runtime/levels.cpp lists it. A map that the list leaves out becomes a walking room
// without Tavi, in which no thing can ever be reached, and nothing says so while it plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "app/content.h"
#include "platform/formats/room_map.h"
#include "runtime/levels.h"
#include "sources.h"

namespace vm {
namespace {

// Walking rooms without Tavi, whose things reach out to her by themselves: the well's two scenes.
constexpr std::string_view scenes_without_tavi[] = {"level_3_1", "level_3_2"};

bool derives_from(const Content& content, std::string name, std::string_view ancestor) {
    for (; content.kinds.contains(name); name = content.kinds.at(name).parent_name) {
        if (name == ancestor) return true;
    }
    return false;
}

// Empty when the map and the list agree on whether it is a close-up.
std::string close_up_fault(const RoomMap& map, const Content& content) {
    const auto places = [&](std::string_view ancestor) {
        return std::ranges::any_of(
            map.entities, [&](const Placement& placed) { return derives_from(content, placed.kind, ancestor); });
    };
    const RoomType type = room_type_of(map.name);
    const bool listed = type == RoomType::first_person;
    const bool tavi = places("player_parent");
    if (listed) return tavi ? map.name + " is a close-up, and its map places Tavi" : "";

    const std::string unlisted = map.name + " is no close-up in src/runtime/levels.cpp, ";
    static const std::regex close_up_name(R"(level_\d+_\d+_\d+)");
    if (std::regex_match(map.name, close_up_name)) return unlisted + "though it is named as one";
    const bool walking = type == RoomType::normal || type == RoomType::globe;
    if (walking && places("object_manager") && places("parent_item") && !tavi &&
        std::ranges::find(scenes_without_tavi, map.name) == std::end(scenes_without_tavi)) {
        return unlisted + "though its map places things to press and no Tavi";
    }
    return "";
}

TEST(CloseUps, EveryMapIsAListedCloseUpOrNoneAtAll) {
    const Content content = game_content();
    int close_ups = 0;
    for (const auto& file : files_under("assets/rooms")) {
        const RoomMap map = read_room_map(file_text(file), file.stem().string());
        EXPECT_EQ(close_up_fault(map, content), "");
        close_ups += room_type_of(map.name) == RoomType::first_person;
    }
    EXPECT_GT(close_ups, 0);
}

TEST(CloseUps, AMapThatTheListLeavesOutIsNamed) {
    const Content content = game_content();
    const auto map = [](std::string name, std::vector<std::string> kinds) {
        RoomMap made{.name = std::move(name)};
        for (std::string& kind : kinds) made.entities.push_back({.kind = std::move(kind)});
        return made;
    };
    const struct {
        RoomMap map;
        std::string fault;
    } cases[] = {
        {map("level_2_0_1", {"object_manager", "1_0_2_wooden_doll"}),
         "level_2_0_1 is no close-up in src/runtime/levels.cpp, though it is named as one"},
        {map("level_2_9", {"object_manager", "1_0_2_wooden_doll"}),
         "level_2_9 is no close-up in src/runtime/levels.cpp, though its map places things to press and no Tavi"},
        {map("level_1_0_2", {"object_manager", "player_wheelchair", "1_0_2_wooden_doll"}),
         "level_1_0_2 is a close-up, and its map places Tavi"},
        {map("level_2_9", {"object_manager", "player_normal", "1_0_2_wooden_doll"}), ""},
        {map("level_2_9", {"object_manager"}), ""},
        {map("level_12_1_1", {"object_manager", "1_0_2_wooden_doll"}), ""},
    };
    for (const auto& [room, fault] : cases) EXPECT_EQ(close_up_fault(room, content), fault) << room.name;
}

}  // namespace
}  // namespace vm

// The pop-up icons of the whole episode, as a player meets them.

#include <map>

#include "drive/clearance.h"
#include "drive/player.h"
#include "drive/script.h"
#include "support/game_test.h"

namespace vm {
namespace {

using Icons = GameTest;

struct Worst {
    drive::IconCover cover;
    Rect head;
    std::int64_t frame = 0;
    int frames = 0;

    double badness() const { return cover.of_thing + cover.of_head; }
};

using Faults = std::map<std::string, std::map<std::string, Worst>>;  // by room, then by thing

void print(const Faults& faults) {
    for (const auto& [room, things] : faults) {
        std::vector<std::pair<std::string, Worst>> sorted(things.begin(), things.end());
        std::ranges::sort(sorted, std::greater{}, [](const auto& row) { return row.second.badness(); });
        fmt::print("{}:\n", room);
        for (const auto& [kind, worst] : sorted) {
            const Rect& icon = worst.cover.icon;
            fmt::print(
                "  {}: {} for {} frames; at frame {} the icon at ({:.0f}, {:.0f}), her head at ({:.0f}, {:.0f})\n",
                kind, worst.cover.fault(), worst.frames, worst.frame, icon.centre().x, icon.centre().y,
                worst.head.centre().x, worst.head.centre().y);
        }
    }
}

TEST_F(Icons, StandBesideTheirThingsAndOffHerHeadThroughTheWholeEpisode) {
    Faults faults;
    // The tutorial's captions point at the very icon they ask for, so none may hide one.
    std::map<std::string, std::map<std::string, int>> under_captions;  // frames, by room and thing
    // Nor may the tutorial's arrows sit on her head: frames, by arrow.
    std::map<std::string, int> arrows_on_her;
    after_frame = [&] {
        const Rect head = drive::tavi_head();
        for (const auto& [kind, box] : drive::tutorial_arrows()) {
            if (!head.empty() && box.overlaps(head)) ++arrows_on_her[kind];
        }
        const std::vector<Rect> strips = drive::caption_strips();
        for (const drive::IconCover& cover : drive::icon_covers()) {
            if (std::ranges::any_of(strips, [&](const Rect& strip) { return strip.overlaps(cover.icon); })) {
                ++under_captions[room_name()][std::string(cover.thing.get()->kind())];
            }
            if (cover.clear()) continue;
            const parent_item& thing = *cover.thing.get();
            Worst& worst = faults[room_name()][std::string(thing.kind())];
            if (++worst.frames == 1 || cover.of_thing + cover.of_head > worst.badness()) {
                worst = {cover, drive::tavi_head(), frames_played(), worst.frames};
            }
        }
    };
    play("include episode.drive");

    print(faults);
    for (const auto& [room, things] : under_captions) {
        for (const auto& [kind, frames] : things) {
            fmt::print("{}: {} under a tutorial caption for {} frames\n", room, kind, frames);
        }
    }
    for (const auto& [kind, frames] : arrows_on_her) fmt::print("{} on her head for {} frames\n", kind, frames);
    EXPECT_TRUE(arrows_on_her.empty()) << "tutorial arrows sit on her head";
    EXPECT_TRUE(faults.empty()) << "icons hide their things or her face in " << faults.size() << " rooms";
    EXPECT_TRUE(under_captions.empty()) << "tutorial captions hide icons in " << under_captions.size() << " rooms";
}

// A walking room in a state that changes which things stand where, or where their icons go.
struct RoomState {
    std::string name;
    std::string start;  // drive lines that set it up
    // Where the story takes her on, as the lift does once she steps in: she sweeps up to it, not into it.
    double right_end = std::numeric_limits<double>::infinity();
    int held = -1;  // the item in her hand, if any
};

// The same with a thing in her hand, one from the bar or a piece of wood: every icon then offers to use it, in a
// larger picture.
RoomState holding(RoomState room) {
    const std::size_t line_end = std::min(room.start.find('\n'), room.start.size());
    const std::size_t items = room.start.substr(0, line_end).find(" items=");
    if (items == std::string::npos) {
        room.start.insert(line_end, fmt::format(" items={}", static_cast<int>(Item::piece_of_wood)));
        room.held = static_cast<int>(Item::piece_of_wood);
    } else {
        room.held = std::stoi(room.start.substr(items + std::string_view(" items=").size()));
    }
    room.name += fmt::format(", holding item {}", room.held);
    return room;
}

// Where the clouds take the chimney's haze up to the Moon.
constexpr std::string_view tears_in_the_chimney =
    "start level_2_0 level_started=1 fly_in_cutscene_played=1 reel_riddle_solved=1 player_is_upstairs=1 "
    "pickup_bucket=1 "
    "moon_talked_to=1 tears_added_to_chimney=1 settings.rating_given=1";

// The walking rooms. The planet, where she stands still while it turns, is swept on its own below.
const RoomState fixed_states[] = {
    {"bedroom, dark", "start level_1_0 room_start_dialog_played=1 global.how_to_play_offered=1"},
    {"bedroom, lit", "start level_1_0 room_start_dialog_played=1 global.how_to_play_offered=1 light_switched_on=1"},
    {"bedroom, the clock opened",
     "start level_1_0 room_start_dialog_played=1 global.how_to_play_offered=1 light_switched_on=1 cat_clock_cleaned=1 "
     "cat_clock_opened=1"},
    {"bedroom, the clock cleaned, dark",
     "start level_1_0 room_start_dialog_played=1 global.how_to_play_offered=1 cat_clock_cleaned=1"},
    {"bedroom, the clock cleaned, lit",
     "start level_1_0 room_start_dialog_played=1 global.how_to_play_offered=1 light_switched_on=1 cat_clock_cleaned=1"},
    {"bedroom, the piece found",
     "start level_1_0 room_start_dialog_played=1 global.how_to_play_offered=1 light_switched_on=1 cat_clock_cleaned=1 "
     "cat_clock_opened=1 missing_dream_catcher_piece_found=1 items=4"},
    {"kitchen, kettle on the table",
     "start level_1_1 from=level_1_0 room_start_dialog_played=1 global.how_to_play_offered=1"},
    {"kitchen, kettle on the table, oven open",
     "start level_1_1 from=level_1_0 room_start_dialog_played=1 oven_opened=1 global.how_to_play_offered=1"},
    {"kitchen, kettle taken, oven open",
     "start level_1_1 from=level_1_0 kettle_taken=1 oven_opened=1 global.how_to_play_offered=1"},
    {"kitchen, kettle on the cooker",
     "start level_1_1 from=level_1_0 kettle_taken=1 kettle_water_added=1 kettle_placed_on_oven=1 "
     "global.how_to_play_offered=1"},
    {"kitchen, empty kettle on the cooker, oven open",
     "start level_1_1 from=level_1_0 kettle_taken=1 kettle_placed_on_oven=1 oven_opened=1 "
     "global.how_to_play_offered=1"},
    {"kitchen, kettle on the cooker, oven open",
     "start level_1_1 from=level_1_0 kettle_taken=1 kettle_water_added=1 kettle_placed_on_oven=1 oven_opened=1 "
     "global.how_to_play_offered=1"},
    {"kitchen, key and cloth on the floor",
     "start level_1_1 from=level_1_0 kettle_taken=1 kettle_water_added=1 kettle_placed_on_oven=1 oven_opened=1 "
     "doll_added_to_fire=1 doll_burnt=1 key_on_the_floor=1 cloth_puzzle_solved=1 cloth_dropped_start=1 cloth_dropped=1 "
     "global.how_to_play_offered=1"},
    {"rooftops, on arrival", "start level_2_0 level_started=1 fly_in_cutscene_played=1 settings.rating_given=1"},
    {"rooftops, balloon tied",
     "start level_2_0 level_started=1 fly_in_cutscene_played=1 flying_balloon_taken=1 balloon_added_to_balloons=1 "
     "settings.rating_given=1"},
    {"rooftops, bridge mended",
     "start level_2_0 level_started=1 fly_in_cutscene_played=1 flying_balloon_taken=1 balloon_added_to_balloons=1 "
     "bridge_fixed=1 settings.rating_given=1"},
    {"rooftops, one star right",
     "start level_2_0 level_started=1 fly_in_cutscene_played=1 flying_balloon_taken=1 balloon_added_to_balloons=1 "
     "bridge_fixed=1 star_two_state=2 star_two_clicked=1 settings.rating_given=1"},
    {"rooftops, three stars right",
     "start level_2_0 level_started=1 fly_in_cutscene_played=1 flying_balloon_taken=1 balloon_added_to_balloons=1 "
     "bridge_fixed=1 star_two_state=2 star_two_clicked=1 star_four_state=2 star_four_clicked=1 star_one_state=2 "
     "star_one_clicked=1 settings.rating_given=1"},
    {"rooftops, the gold star let down",
     "start level_2_0 level_started=1 fly_in_cutscene_played=1 flying_balloon_taken=1 balloon_added_to_balloons=1 "
     "bridge_fixed=1 star_riddle_resolved=1 star_one_state=2 star_two_state=2 star_three_state=3 star_four_state=2 "
     "settings.rating_given=1"},
    {"rooftops, stars solved",
     "start level_2_0 level_started=1 fly_in_cutscene_played=1 flying_balloon_taken=1 balloon_added_to_balloons=1 "
     "bridge_fixed=1 star_riddle_resolved=1 star_taken=1 small_raven_taken=1 settings.rating_given=1"},
    {"rooftops, upstairs",
     "start level_2_0 level_started=1 fly_in_cutscene_played=1 reel_riddle_solved=1 player_is_upstairs=1 "
     "moon_talked_to=1 settings.rating_given=1"},
    {"rooftops, bucket in the tears",
     "start level_2_0 level_started=1 fly_in_cutscene_played=1 reel_riddle_solved=1 player_is_upstairs=1 "
     "pickup_bucket=1 moon_talked_to=1 bucket_placed_in_tears_pool=1 settings.rating_given=1"},
    {"rooftops, tears in the chimney", std::string(tears_in_the_chimney)},
    {"cemetery", "start level_4_0 start_dialog_played=1"},
    {"cemetery, the candle on the grave",
     "start level_4_0 start_dialog_played=1 candle_taken=1 candle_added=1 flower_taken=1 items=30"},
    {"cemetery, the flower on the grave", "start level_4_0 start_dialog_played=1 flower_taken=1 flower_added=1"},
    {"bedroom again", "start level_4_1 room_start_dialog_played=1"},
    {"bedroom again, picture and glass taken",
     "start level_4_1 room_start_dialog_played=1 image_taken=1 piece_of_glass_taken=1 items=31,32"},
    {"bedroom again, mirror mended, dark",
     "start level_4_1 room_start_dialog_played=1 image_taken=1 piece_of_glass_taken=1 mirror_fixed=1 "
     "image_installed_on_mirror=1 light_switched_off=1"},
    {"bedroom again, the portal open",
     "start level_4_1 room_start_dialog_played=1 image_taken=1 piece_of_glass_taken=1 mirror_fixed=1 "
     "image_installed_on_mirror=1 light_switched_off=1 portal_opened=1"},
    {"bedroom again, after the Oneiromancer's visit",
     "start level_4_1 room_start_dialog_played=1 image_taken=1 piece_of_glass_taken=1 mirror_fixed=1 "
     "image_installed_on_mirror=1 light_switched_off=1 portal_opened=1 open_portal_touched=1 portal_activated=1 "
     "onieromancer_walk_out_finished=1"},
};

// Past the bridge, with the pans that the player has moved.
constexpr std::string_view at_the_reels =
    "start level_2_0 level_started=1 fly_in_cutscene_played=1 flying_balloon_taken=1 balloon_added_to_balloons=1 "
    "bridge_fixed=1 settings.rating_given=1";
constexpr double into_the_lift = 3960;  // the room's x where the lift, at the street, takes her in
constexpr std::string_view wheel_names[] = {"one", "two", "three", "four"};

// The lift sinks a stage for each wheel whose pans hang level, and reaches the street when all four do: the riddle
// solved with her still beside it.
std::vector<RoomState> room_states() {
    std::vector<RoomState> states(std::begin(fixed_states), std::end(fixed_states));
    // As the wheels start, the left pans at 4, 2, 5 and 1 of the seven heights and the right ones opposite.
    std::array left{4, 2, 5, 1};
    for (int wheel = 0; wheel < 4; ++wheel) {
        left[wheel] = 3;
        std::string start(at_the_reels);
        for (int each = 0; each < 4; ++each) {
            start += fmt::format(" reel_{0}_left_state={1} reel_{0}_right_state={2}", wheel_names[each], 7 + left[each],
                                 13 - left[each]);
        }
        if (wheel == 3) {
            states.push_back({"rooftops, the lift at the street", start + " reel_riddle_solved=1", into_the_lift});
        } else {
            states.push_back({fmt::format("rooftops, the lift {} stages down", wheel + 1), start});
        }
    }
    // Every pan at each of its seven heights, the last wheel one ahead of the others; and neighbours of two wheels
    // at the same height.
    std::vector<std::array<int, 4>> heights{{0, 6, 0, 6}, {6, 0, 6, 0}};
    for (int height = 0; height < 7; ++height) heights.push_back({height, height, height, (height + 1) % 7});
    for (const std::array<int, 4>& at : heights) {
        std::string start(at_the_reels);
        for (int each = 0; each < 4; ++each) {
            start += fmt::format(" reel_{0}_left_state={1} reel_{0}_right_state={2}", wheel_names[each], 7 + at[each],
                                 13 - at[each]);
        }
        states.push_back(
            {fmt::format("rooftops, the left pans at {}, {}, {} and {}", at[0], at[1], at[2], at[3]), start});
    }
    // The clouds drift a beat at each press and pass one another: pressed as the walkthrough presses them, stacked on
    // one another, and each on its own through its whole beat and back.
    const auto pressed = [&](const std::vector<std::string_view>& clouds) {
        std::string start = std::string(tears_in_the_chimney) + "\nuntil free";
        for (const std::string_view cloud : clouds)
            start += fmt::format("\nuse 2_0_special_cloud_{}\nframes 30", cloud);
        states.push_back({fmt::format("rooftops, clouds pressed: {}", fmt::join(clouds, ", ")), start});
    };
    std::vector<std::string_view> clouds;
    for (const std::string_view cloud : {"one", "one", "three", "three", "three", "two", "two"}) {
        clouds.push_back(cloud);
        pressed(clouds);
    }
    pressed({"three"});
    pressed({"one", "three", "three"});
    pressed({"two", "two"});
    for (const std::string_view cloud : {"one", "two", "three"}) {
        clouds.clear();
        for (int presses = 1; presses <= 10; ++presses) {
            clouds.push_back(cloud);
            pressed(clouds);
        }
    }
    return states;
}

// Where she stands, as the room's map has it: in the rooftops the mid-ground, and she with it, slides under the view.
double standing_x() {
    const parallaxa* scroller = instance_first<parallaxa>();
    return *player_get_x() - (scroller ? scroller->middleground_offset : 0);
}

// Where she stopped (or the planet stood) while one icon did one thing wrong, and the worst of it.
struct Miss {
    double from = 0, to = 0;  // her x, or the planet's angle
    double badness = -1;
    std::string worst;
};

// Looks at every icon where she stands still, and keeps what each did wrong.
struct IconSweep : GameTest {
    // By room state, then by thing and what its icon did: hide the thing, touch her head, or stand nearer another.
    std::map<std::string, std::map<std::pair<std::string, std::string>, Miss>> misses;

    void look(const std::string& room, int held, double at) {
        // The end of a walk or a turn drops the held item a frame or two later: it is taken up again until it stays.
        for (int tries = 0; held >= 0 && static_cast<int>(selected_item()) != held && tries < 3; ++tries) {
            play(fmt::format("select {}", held));
            frames(2);
        }
        // An icon that came on the way grows to its full size and glides to its place, and none moves further than
        // its thing sways; one that left its place is out of sight until it comes up at the new one. It is looked
        // at once every icon has settled, or after a glide's longest time.
        std::map<const parent_item*, std::pair<Point, Point>> were;  // the icon's middle, and its thing's
        std::map<const parent_item*, std::string> jumps;
        // Nor does one go out of sight while its thing and her head stand still: that too would be a jump.
        std::map<const PopUpIcon*, std::pair<Point, Point>> stood;  // each shown icon's thing's middle, and her head's
        for (int frame = 0, settled = 0; frame < 20 && (frame < 7 || settled < 2); ++frame) {
            frames(1);
            ++settled;
            const Point head = drive::tavi_head().centre();
            for (const PopUpIcon* icon : pop_up_icons()) {
                const parent_item* thing = icon->parent_object_id.get();
                if (!thing) continue;
                const Point its = drive::drawn_box_of_thing(*thing).centre();
                const auto was = stood.find(icon);
                if (!icon->visible && was != stood.end() && point_distance(its, was->second.first) < 1 &&
                    point_distance(head, was->second.second) < 1) {
                    jumps[thing] = "goes out of sight while nothing moves";
                }
                if (icon->visible) {
                    stood.insert_or_assign(icon, std::pair{its, head});
                } else {
                    stood.erase(icon);
                }
            }
            const std::vector<drive::IconCover> shown = drive::icon_covers();
            std::erase_if(were, [&](const auto& icon) {
                return std::ranges::none_of(shown, [&](const auto& cover) { return cover.thing.get() == icon.first; });
            });
            for (const drive::IconCover& cover : shown) {
                const Point now = cover.icon.centre();
                const Point swayed = drive::drawn_box_of_thing(*cover.thing.get()).centre();
                const auto was = were.find(cover.thing.get());
                const double moved = was == were.end()
                                         ? std::numeric_limits<double>::infinity()
                                         : point_distance(now - was->second.first, swayed - was->second.second);
                if (moved > 0.5) settled = 0;
                if (was != were.end() && moved > 15) {
                    jumps[cover.thing.get()] = fmt::format("jumps from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f})",
                                                           was->second.first.x, was->second.first.y, now.x, now.y);
                }
                were.insert_or_assign(cover.thing.get(), std::pair{now, swayed});
            }
        }
        for (const drive::IconCover& cover : drive::icon_covers()) {
            std::vector<std::string> faults = cover.faults();
            if (jumps.contains(cover.thing.get())) faults.push_back(jumps[cover.thing.get()]);
            for (const std::string& fault : faults) {
                const std::string what = fault.starts_with("nearer") ? fault : fault.substr(0, fault.find(' '));
                Miss& miss = misses[room][{std::string(cover.thing.get()->kind()), what}];
                if (miss.worst.empty()) miss.from = miss.to = at;
                miss.from = std::min(miss.from, at);
                miss.to = std::max(miss.to, at);
                if (cover.of_thing + cover.of_head > miss.badness) {
                    miss.badness = cover.of_thing + cover.of_head;
                    const Rect head = drive::tavi_head();
                    const parent_item& thing = *cover.thing.get();
                    miss.worst = fmt::format(
                        "{} (at {:.0f}: the icon at ({:.0f}, {:.0f}) from the thing at ({:.0f}, {:.0f}), her head "
                        "{:.0f} to {:.0f} across, {:.0f} to {:.0f} down)",
                        fault, at, cover.icon.centre().x, cover.icon.centre().y, thing.x, thing.y, head.left,
                        head.right, head.top, head.bottom);
                }
            }
        }
    }

    // Each frame while the planet turns: an icon moves with its thing, which the planet carries, and may move from
    // it only as far as a glide does in a frame, unless its picture changes, as it does when the held item drops. One
    // that left its place is out of sight until it comes up at the new one.
    struct Carried {
        Point icon, thing;
        const Entity* twin = nullptr;  // of its thing, the one it stands by
        const Sprite* sprite = nullptr;
    };
    std::map<std::int64_t, Carried> carried;  // by icon
    // An icon that leaves its place is out of sight only for a moment, and seldom: the frames that icons stood in
    // view and were out of sight, over the sweep, and the longest time that one was.
    int frames_in_view = 0, frames_out_of_sight = 0, longest_out_of_sight = 0;
    std::map<std::int64_t, int> out_of_sight;  // by icon, the frames so far
    void watch_the_turn(const std::string& room) {
        std::map<std::int64_t, Carried> now;
        const double at = the(planet_kind).image_angle;
        for (const PopUpIcon* entity : pop_up_icons()) {
            const parent_item* thing = entity->parent_object_id.get();
            const Rect drawn = entity->drawn_box();
            if (!thing || !entity->full_box().overlaps(room_view())) continue;
            ++frames_in_view;
            int& hidden = out_of_sight[entity->id()];
            hidden = entity->visible ? 0 : hidden + 1;
            frames_out_of_sight += !entity->visible;
            longest_out_of_sight = std::max(longest_out_of_sight, hidden);
            if (!entity->visible) continue;
            const Point icon = drawn.centre();
            const auto was = carried.find(entity->id());
            const Entity* twin = was != carried.end() ? was->second.twin : nullptr;
            if (!twin || !twin->exists()) {
                for (const Entity* same : instances_of(thing->kind())) {
                    if (!twin || point_distance(drive::drawn_box_of_thing(*same).centre(), icon) <
                                     point_distance(drive::drawn_box_of_thing(*twin).centre(), icon)) {
                        twin = same;
                    }
                }
            }
            if (!twin) continue;
            const Point its = drive::drawn_box_of_thing(*twin).centre();
            now[entity->id()] = {icon, its, twin, entity->sprite()};
            if (was == carried.end() || was->second.twin != twin || was->second.sprite != entity->sprite()) continue;
            const double from_thing = point_distance(icon - was->second.icon, its - was->second.thing);
            if (from_thing <= 20) continue;
            Miss& miss = misses[room][{std::string(thing->kind()), "moves from it as the planet turns"}];
            if (miss.worst.empty()) miss.from = miss.to = at;
            miss.from = std::min(miss.from, at);
            miss.to = std::max(miss.to, at);
            if (from_thing > miss.badness) {
                miss.badness = from_thing;
                miss.worst = fmt::format(
                    "moves {:.0f} px from its thing in a frame, from ({:.0f}, {:.0f}) to "
                    "({:.0f}, {:.0f}), at {:.1f}",
                    from_thing, was->second.icon.x, was->second.icon.y, icon.x, icon.y, at);
            }
        }
        carried = std::move(now);
    }

    void report(std::string_view where) const {
        for (const auto& [room, things] : misses) {
            for (const auto& [thing, miss] : things) {
                ADD_FAILURE() << room << ": " << where << " " << miss.from << " to " << miss.to << ", the icon of "
                              << thing.first << ": " << miss.worst;
            }
        }
    }
};

TEST_F(IconSweep, StandClearOfHerAndNearestTheirOwnThingsWhereverSheStops) {
    constexpr double step = 30;
    std::vector<RoomState> swept;
    for (const RoomState& room : room_states()) swept.insert(swept.end(), {room, holding(room)});
    for (const RoomState& room : swept) {
        SCOPED_TRACE(room.name);
        play(room.start);
        play("until free");
        drive::Player tavi(*this);
        double widest = 0;
        // To one end, to the other and back: every point she can stop at, facing either way.
        look(room.name, room.held, standing_x());
        for (const double way : {-1, 1, -1}) {
            for (double last = standing_x();;) {
                if (way > 0 && standing_x() + step - 10 > room.right_end) break;
                tavi.step_to(*player_get_x() + way * (step - 10));
                ASSERT_TRUE(drive::is_free()) << room.name << ": the story took over at x " << standing_x();
                look(room.name, room.held, standing_x());
                const double now = standing_x();
                if (std::abs(now - last) < 2) break;
                widest = std::max(widest, std::abs(now - last));
                last = now;
            }
        }
        EXPECT_LE(widest, step) << room.name << ": she stopped further apart than the sweep's step";
    }
    report("standing from x");
}

// The planet through the chapter: each state turned from the angle she lands at round both ways, through all three of
// its looks (they change every half-turn), or until the story takes over as she comes near the creature.
constexpr std::string_view landed = "start level_3_0 initial_cut_scene_done=1";
const RoomState planet_states[] = {
    {"planet, the creature at its branch", std::string(landed)},
    {"planet, the creature hidden", std::string(landed) + " creature_hidden_in_tree=1"},
    {"planet, the pump mended and the raven flown",
     std::string(landed) +
         " creature_hidden_in_tree=1 missing_water_pump_element_taken=1 water_pump_fixed=1 water_added_to_well=1 "
         "raven_fly_started=1 raven_gone=1"},
    {"planet, the vine grown and the fish in the well",
     std::string(landed) +
         " creature_hidden_in_tree=1 missing_water_pump_element_taken=1 water_pump_fixed=1 water_added_to_well=1 "
         "raven_fly_started=1 raven_gone=1 grape_taken=1 grape_used_on_seeding=1 fish_riddle_solved=1 "
         "fish_droped_in_well=1 branch_taken=1"},
    {"planet, the Oneiromancer awake",
     std::string(landed) +
         " creature_hidden_in_tree=1 missing_water_pump_element_taken=1 water_pump_fixed=1 water_added_to_well=1 "
         "raven_fly_started=1 raven_gone=1 grape_taken=1 grape_used_on_seeding=1 vine_taken=1 fish_riddle_solved=1 "
         "fish_droped_in_well=1 branch_taken=1 ink_stone_crubled=1 star_taken=1 onieromantie_awaken=1 "
         "onieromantie_transformation_done=1 onieromantie_spoken_to=1 pledge_taken=1"},
};

TEST_F(IconSweep, KeepOffHerHeadAndBesideTheirOwnThingsAsThePlanetTurns) {
    constexpr double turn_step = 1.6;  // the planet overshoots a little as it stops
    // From where she lands, a whole turn one way and half of one the other: each of its looks, all round.
    constexpr std::pair<double, double> rounds[] = {{1, 360}, {-1, 180}};
    constexpr int fish = 23;
    std::vector<RoomState> swept;
    for (const RoomState& room : planet_states) {
        swept.push_back(room);
        swept.push_back({room.name + ", holding the fish", room.start + fmt::format(" items={}", fish), {}, fish});
    }
    for (const RoomState& room : swept) {
        SCOPED_TRACE(room.name);
        double widest = 0;
        for (const auto& [way, round] : rounds) {
            play(room.start);
            play("until free");
            frames(200);  // a vine that was grown grows again as she comes back
            drive::Player tavi(*this);
            const double from = the(planet_kind).image_angle;
            look(room.name, room.held, from);
            for (double last = from; std::abs(last - from) < round;) {
                carried.clear();
                after_frame = [&] { watch_the_turn(room.name); };
                tavi.turn(last + way * turn_step);
                after_frame = {};
                if (!drive::is_free()) break;  // the creature runs for the tree
                const double now = the(planet_kind).image_angle;
                look(room.name, room.held, now);
                widest = std::max(widest, std::abs(now - last));
                last = now;
            }
        }
        EXPECT_LE(widest, 2) << room.name << ": the planet turned further than the sweep's step";
    }
    report("the planet at");
    EXPECT_LE(frames_out_of_sight, frames_in_view / 40)
        << "of " << frames_in_view << " frames that icons stood in view";
    EXPECT_LE(longest_out_of_sight, 18) << "frames that an icon was out of sight at once";
}

}  // namespace
}  // namespace vm

/*
 * Plays the story forward one short move at a time and keeps no memory between moves: the room,
 * whatever lies over it and the save flags are read afresh on each call. In the menus it heads for
 * a running game. In a room it closes what is open, then takes the first row of the chapter's
 * table whose flag is unset, going to that row's room first. A move that cannot be made is
 * dropped, so the caller has to loop. The same tables measure how far a saved level map has come.
 */
#include "soak/solver.h"

namespace vm::soak {
namespace {

using drive::Player;

// What a step function needs to act: the stage for frames and raw taps, and a player on that same
// stage for walking, pressing and using. It lives for one call of solve_a_step.
struct Hands {
    drive::Stage& stage;
    Player player;

    void idle() { stage.frames(5); }
    void combine(Item first, Item second) {
        player.select(first);
        player.select(second);
    }
};

// Until the level has `flag`: in `room`, use `thing` with `item`, or do what `how` says. With neither, wait there.
struct Step {
    // The last rows of chapters 2 and 4 leave the flag empty, since their move leads out of the
    // chapter; steps_done does not count such rows.
    std::string_view flag;
    // Empty when the step can be done without going anywhere first, as in the whole of chapter 2;
    // do_next_step then skips go_toward.
    std::string_view room;
    std::string_view thing;
    Item item = Item::none;
    // Takes precedence over `thing`. It is a plain function pointer, so the tables can be
    // constexpr and a lambda fits only if it captures nothing.
    void (*how)(Hands&) = nullptr;
};

bool has(std::string_view flag) { return static_cast<bool>(get_savefile_var(flag)); }
bool carries(Item item) { return std::ranges::count(savefile_inventory_vars(), item) > 0; }

// The kettle may have been put on the oven while still empty, and then it is no longer there to
// combine with the jug. The water is poured where the kettle stands.
void fill_kettle(Hands& hands) {
    if (has("kettle_placed_on_oven")) return hands.player.use("1_1_kettle_on_oven", Item::water_jug);
    hands.combine(Item::water_jug, Item::kettle);
}

// Needs two calls when the light is off: the first uses the lamp, and since kite_taken is still
// unset, a later one comes back for the kite.
void take_kite(Hands& hands) { hands.player.use(has("light_switched_on") ? "1_0_kite" : "1_0_lamp_mask"); }

// The missing piece may have been joined to the dream catcher before it was hung, so whichever
// form is carried is used. A broken one is completed by the next row of the table.
void hang_dream_catcher(Hands& hands) {
    hands.player.use("1_0_2_dream_catcher_hanger",
                     carries(Item::fixed_dream_catcher) ? Item::fixed_dream_catcher : Item::dream_catcher_broken);
}

// Presses one ring per call, the first whose state is not the wanted one. With big at 4 and middle
// at 2, it presses middle, and goes on doing so in later calls until that reads 4. The pause comes
// before the states are read, to give the previous press time to count.
void turn_rings(Hands& hands) {
    hands.stage.frames(30);
    for (const auto& [ring, wanted] : {std::pair{"big", 4}, {"middle", 4}, {"bottom", 3}, {"left", 9}, {"right", 10}}) {
        if (get_savefile_var(fmt::format("dreamcatcher_{}_ring_state", ring)) == wanted) continue;
        return hands.player.press(fmt::format("1_0_2_ring_{}", ring));
    }
}

constexpr std::string_view bedroom = "level_1_0", kitchen = "level_1_1", window = "level_1_0_2";

// The first five are in the tutorial's order.
constexpr Step chapter1[] = {
    {"diary_taken", bedroom, "1_0_diary"},
    {"water_jug_taken", bedroom, "1_0_water_jug"},
    {"kettle_taken", kitchen, "1_1_kettle"},
    {.flag = "kettle_water_added", .room = kitchen, .how = fill_kettle},
    {"kettle_placed_on_oven", kitchen, "1_1_cooker_mask", Item::kettle_with_water},
    {"oven_opened", kitchen, "1_1_oven_flap"},
    {.flag = "kite_taken", .room = bedroom, .how = take_kite},
    {"dream_catcher_taken", bedroom, "1_0_dream_catcher"},
    {"wooden_doll_taken", window, "1_0_2_wooden_doll"},
    {"doll_added_to_fire", kitchen, "1_1_oven_flap", Item::wooden_doll},
    {"window_key_taken", kitchen, "1_1_window_key"},
    {"cloth_taken", kitchen, "1_1_cloth"},
    {"cat_clock_cleaned", bedroom, "1_0_cat_clock", Item::kitchen_cloth},
    {"missing_dream_catcher_piece_found", bedroom, "1_0_cat_clock"},
    {"window_unlocked", window, "1_0_2_key_hole", Item::window_key},
    {.flag = "dream_catcher_installed", .room = window, .how = hang_dream_catcher},
    {"missing_dream_catcher_piece_installed", window, "1_0_2_ring_big", Item::missin_dream_catcher_piece},
    {.flag = "dream_catcher_riddle_cracked", .room = window, .how = turn_rings},
    {"planets_cutscene_done", window},
    {"kite_used", window, "1_0_2_window_mask", Item::kite},
};

// Without a balloon in the room the antenna is used instead, and a later call looks for the
// balloon again.
void catch_balloon(Hands& hands) {
    hands.player.use(instance_exists("2_0_yellow_balloon") ? "2_0_yellow_balloon" : "2_0_antena");
}

// The list gives the order of the clicks: with two and four done, the next is one. The flags are
// read again on each call, so if they have been cleared in the meantime, it begins again at two.
void pull_stars(Hands& hands) {
    for (const char* star : {"two", "four", "one", "three"}) {
        if (!has(fmt::format("star_{}_clicked", star))) return hands.player.use(fmt::format("2_0_star_{}", star));
    }
}

void balance_shelves(Hands& hands) {
    struct Shelf {
        const char* wheel;
        const char* side;
        // The number that the reel's save variable holds while the right item lies on this shelf;
        // 0 there means an empty shelf.
        int content;
        Item item;
    };
    constexpr Shelf solution[] = {{"one", "left", 2, Item::raven},           {"one", "right", 3, Item::burnt_doll},
                                  {"two", "left", 7, Item::izyda_antlers},   {"two", "right", 4, Item::planet},
                                  {"three", "left", 8, Item::hypnos_horn},   {"three", "right", 6, Item::tara_stone},
                                  {"four", "left", 1, Item::roof_tops_star}, {"four", "right", 5, Item::grape}};
    for (const auto& [wheel, side, content, item] : solution) {
        const int lying = get_savefile_var(fmt::format("reel_{}_{}_content", wheel, side)).integer();
        // An empty shelf whose item is not carried is passed over, because that item may lie on a
        // wrong shelf further down the list, which must be cleared first.
        if (lying == content || (lying == 0 && !carries(item))) continue;
        // One move per call. If the left shelf of wheel one holds 3 instead of 2, it is used with
        // no item to clear it; once it reads 0 and the raven is carried, the raven goes there.
        return hands.player.use(fmt::format("2_0_star_{}_shelf_{}", wheel, side), lying == 0 ? item : Item::none);
    }
}

// Here and in meet_moon walking is the whole move. The goal is measured from an entity's present
// position, and the walk is repeated until the step's flag is set.
void ride_lift(Hands& hands) { hands.player.walk(the("2_0_lift_back").x + 40); }
void meet_moon(Hands& hands) { hands.player.walk(the("2_0_special_chimney").x + 80); }

// Before the tears are collected this does nothing, and the frames that solve_a_step idles serve
// as the wait.
void collect_tears(Hands& hands) {
    if (has("bucket_tears_collected")) hands.player.use("2_0_tear_pool");
}

// Each cloud must have turned round at its far bound, and not have come far back since.
void steer_clouds(Hands& hands) {
    hands.stage.frames(30);
    // play_on checked this before the 30 frames passed, and something may have begun since.
    if (!drive::is_free()) return;
    for (const auto& [name, facing, bound] : {std::tuple{"one", 1, -840}, {"two", -1, 940}, {"three", 1, -630}}) {
        const std::string kind = fmt::format("2_0_special_cloud_{}", name);
        const Entity* cloud = instance_first(kind);
        if (!cloud) return;
        // The bound is an offset from the chimney. With the chimney at 2000, the bound of cloud
        // one lies at 1160: at 1400 the cloud is 240 away and is left alone if it faces right, at
        // 1500 it is 340 away and is used again.
        const double from_bound = std::abs(cloud->x - the("2_0_special_chimney").x - bound);
        if (sign(cloud->image_xscale) != facing || from_bound > 280) return hands.player.use(kind);
    }
}

constexpr Step chapter2[] = {
    {.flag = "flying_balloon_taken", .how = catch_balloon},
    {.flag = "star_riddle_resolved", .how = pull_stars},
    {"star_taken", {}, "2_0_star_three"},
    {"balloon_added_to_balloons", {}, "2_0_balloons_desk", Item::balloon},
    {"piece_of_wood_taken", {}, "2_0_balloons_desk"},
    {"bridge_fixed", {}, "2_0_bridge_hole_mask", Item::piece_of_wood},
    {"small_raven_taken", {}, "2_0_raven"},
    {.flag = "reel_riddle_solved", .how = balance_shelves},
    {"pickup_bucket", {}, "2_0_lift_bucket"},
    {.flag = "player_is_upstairs", .how = ride_lift},
    {.flag = "moon_talked_to", .how = meet_moon},
    {"bucket_placed_in_tears_pool", {}, "2_0_tear_pool", Item::bucket},
    {.flag = "bucket_with_tears_taken", .how = collect_tears},
    {"tears_added_to_chimney", {}, "2_0_special_chimney", Item::bucket_with_tears},
    {.flag = "moon_riddle_solved", .how = steer_clouds},
    {{}, {}, "moon_talk_mask"},
};

// Presses one fish per call: first the correct ones that are not lit, then the false ones that
// are. The position handed to press counts from 1 within the kind, in the order of instances_of,
// so `nth` has to grow before the test.
void light_fish(Hands& hands) {
    for (const auto& [kind, lit] : {std::pair{"3_0_1_fish_correct", 1}, {"3_0_1_fish_false", 0}}) {
        int nth = 0;
        for (const Entity* fish : instances_of(kind)) {
            ++nth;
            if (fish->image_index != lit) return hands.player.press(kind, nth);
        }
    }
}

// As long as the broken dreamcatcher is there it is used; after that the feather is reached by a
// tap at a fixed place.
void take_feather(Hands& hands) {
    if (instance_exists("3_0_dreamcatcher_broken")) return hands.player.use("3_0_dreamcatcher_broken");
    hands.stage.tap({1000, 740});
    hands.stage.frames(20);
}

constexpr std::string_view planet = "level_3_0";

// Row order is the order of play, so a row that uses an item must come after the rows that provide
// it. The wild play may have done some already; their flags are set and they are passed over.
constexpr Step chapter3[] = {
    {"missing_water_pump_element_taken", planet, "3_0_pump_lever"},
    {"water_pump_fixed", planet, "3_0_water_pump", Item::well_lever},
    {"water_added_to_well", planet, "3_0_water_pump"},
    {"raven_fly_started", planet, "3_0_raven"},
    {"grape_taken", planet, "3_0_grape"},
    {"grape_used_on_seeding", planet, "3_0_seedling", Item::grape_from_raven},
    {"vine_taken", planet, "3_0_vine"},
    {.flag = "fish_riddle_solved", .room = "level_3_0_1", .how = light_fish},
    {"fish_droped_in_well", planet, "3_0_well", Item::magic_fish},
    {"branch_taken", planet, "3_0_branch"},
    {"branch_is_sharp", planet, "3_0_tree_hole", Item::planet_branch},
    {.flag = "vine_combined_with_stick",
     .room = planet,
     .how = [](Hands& h) { h.combine(Item::vine, Item::sharp_branch); }},
    {"ink_stone_crubled", planet, "3_0_mystic_stone"},
    {.flag = "fish_hook_combined_with_rod",
     .room = planet,
     .how = [](Hands& h) { h.combine(Item::chisel, Item::rod_with_no_hook); }},
    {"star_taken", planet, "3_0_well", Item::fishing_rod},
    {"onieromantie_awaken", planet, "3_0_oniromanta", Item::star},
    {"pledge_taken", planet},
    {.flag = "feather_taken", .room = planet, .how = take_feather},
    {"feather_used_on_ink", planet, "3_0_mystic_stone", Item::feather},
    {.flag = "show_cyrograph",
     .room = planet,
     .how = [](Hands& h) { h.combine(Item::feather_with_ink, Item::pledge); }},
    {"cyrograph_start_siging", planet, "3_0_2_sign_cyrograpth_mask", Item::feather_with_ink},
};

constexpr std::string_view cemetery = "level_4_0", changed_bedroom = "level_4_1";

// With every flag set, the portal row remains as the next move until the level changes.
constexpr Step chapter4[] = {
    {"candle_taken", cemetery, "4_0_bag"},
    {"flower_taken", cemetery, "4_0_flower_up"},
    {"candle_added", cemetery, "4_0_father_headstone_mask", Item::candle},
    {"flower_added", cemetery, "4_0_father_headstone_mask", Item::flower},
    {"piece_of_glass_taken", changed_bedroom, "4_1_piece_of_glass"},
    {"image_taken", changed_bedroom, "4_1_oniromantie_image_wall"},
    {"mirror_fixed", changed_bedroom, "4_1_mirror_mask", Item::piece_of_glass},
    {"image_installed_on_mirror", changed_bedroom, "4_1_mirror_mask", Item::onieromantie_image},
    {"light_switched_off", changed_bedroom, "4_1_lamp_mask"},
    {"open_portal_touched", changed_bedroom, "4_1_mirror_mask"},
    {"onieromancer_walk_out_finished", changed_bedroom},
    {{}, changed_bedroom, "4_1_portal"},
};

// Takes one door per call and leaves the rest of the way to later calls: from the kitchen to the
// window it goes to the bedroom first. A first-person room is left by its own exit before any door
// is thought of. In a room with no line here, such as the cemetery, it does nothing and the solver
// waits.
void go_toward(Hands& hands, std::string_view room) {
    const std::string& here = room_name();
    if (get_room_type() == RoomType::first_person) return hands.player.press("exit_riddle");
    if (here == kitchen) return hands.player.use("go_to_1_0_mask");
    if (here == bedroom) return hands.player.use(room == kitchen ? "go_to_1_1_mask" : "go_to_1_0_2_mask");
    if (here == planet) return hands.player.use("3_0_bush");
}

void do_next_step(Hands& hands, std::span<const Step> steps) {
    // The search starts from the top each time, so steps done out of order are skipped, and a flag
    // that has been cleared again sends the solver back to its row.
    const auto step = std::ranges::find_if(steps, [](const Step& each) { return !has(each.flag); });
    if (step == steps.end()) return;
    // The wild play may have left an item in hand, which would otherwise take part in the next
    // tap. The right tap puts it away before anything else is tried.
    if (holding_item()) hands.stage.tap({683, 400}, Button::right);
    if (!step->room.empty() && step->room != room_name()) return go_toward(hands, step->room);
    if (step->how) return step->how(hands);
    if (!step->thing.empty()) hands.player.use(step->thing, step->item);
}

void leave_menus(Hands& hands) {
    const std::string& room = room_name();
    // These two rooms are not acted on; the solver waits for them to pass.
    if (room == "splash" || room == "loader") return;
    if (room == "exit_game") return hands.player.press("menu_exit_no");
    if (room == "menu")
        return hands.player.press(instance_exists("menu_continue_text") ? "menu_continue_text" : "menu_start_text");
    // Only with no slot chosen is a box pressed. Otherwise the line below goes back, so that the
    // menu can continue the chosen game.
    if (room == "savefile_selector" && get_savefile_settings("current_savefile") == 0)
        return hands.player.press("savefile_box_1");
    hands.stage.key(Key::backspace);
}

void play_on(Hands& hands) {
    // Whatever lies over the room, and the button that closes it.
    for (const char* button :
         {"pause_settings_back", "pause_continue_text", "exit_diary", "rating_continue_text", "how_to_play_skip_text",
          "conversation_controller", "1_0_exit_hint", "end_of_ep_back_to_menu"}) {
        // One button per call. What is listed first is closed first, so the settings page goes
        // before the pause menu.
        if (instance_exists(button)) return hands.player.press(button);
    }
    if (instance_exists("level_1_how_to_play_walk_to")) {
        hands.player.press("level_1_how_to_play_walk_to");
        return hands.stage.frames(100);
    }
    if (instance_exists("level_1_how_to_play_click_on_dairy_for_help")) return hands.player.press("diary");
    if (room_name() == "level_3_2") return hands.stage.tap({683, instance_exists("3_2_star") ? 600.0 : 220.0});
    // She is not free while the contract is open for signing, yet the last row of chapter 3 is
    // played right there, so its mask is let through.
    if (!drive::is_free() && !instance_exists("3_0_2_sign_cyrograpth_mask")) return;

    // Read once, so that a step that moves on to the next level cannot set off the next chapter's
    // table in the same call.
    const LevelIndex level = get_current_level_index();
    if (level == "1") do_next_step(hands, chapter1);
    if (level == "2") do_next_step(hands, chapter2);
    if (level == "3") do_next_step(hands, chapter3);
    if (level == "4") do_next_step(hands, chapter4);
}

}  // namespace

int current_chapter() { return chapter_of_room(room_name()); }

int chapter_of_room(std::string_view room) {
    constexpr std::pair<LevelIndex, int> chapters[] = {{"prologue", 1}, {"1", 1},   {"cs1", 2}, {"2", 2},
                                                       {"3", 3},        {"cs2", 4}, {"4", 4},   {"end_of_ep", 5}};
    const auto found =
        std::ranges::find(chapters, return_index_based_on_room_id(room), &std::pair<LevelIndex, int>::first);
    return found == std::end(chapters) ? 0 : found->second;
}

// Reads only the map it is given, so it serves for a file on disk as well as for the running game.
// It counts set flags wherever they stand: with the first, second and fourth set it gives 3. A
// level without a table gives 0.
int steps_done(LevelIndex level, const ValueMap& saved) {
    constexpr std::pair<LevelIndex, std::span<const Step>> chapters[] = {
        {"1", chapter1}, {"2", chapter2}, {"3", chapter3}, {"4", chapter4}};
    const auto found = std::ranges::find(chapters, level, &std::pair<LevelIndex, std::span<const Step>>::first);
    if (found == std::end(chapters)) return 0;
    return static_cast<int>(std::ranges::count_if(
        found->second, [&](const Step& step) { return !step.flag.empty() && value_in(saved, step.flag); }));
}

void solve_a_step(drive::Stage& stage) {
    Hands hands{stage, Player(stage)};
    // A conversation or a ride may come between her and a thing, so she looks up now and then.
    hands.player.patience = 150;
    try {
        current_chapter() == 0 ? leave_menus(hands) : play_on(hands);
    } catch (const drive::CannotAct&) {
    }
    // Outside the try, so that a failed move takes time too. Callers count frames to know when to
    // give up, and would loop for ever if a blocked solver used none.
    hands.idle();
}

}  // namespace vm::soak

/*
 * Decides which hint cards a page of the diary gets, and which card is the first that still waits
 * for the player. One table holds the cards in puzzle order and another the script names of each
 * level. Both are constant: what changes is read from the savefile at every call, and nothing is
 * cached here. A card's state is built in stages, from its step flags to done, then unlocked, then
 * active. The page picker and the any-active test both rest on the first active card, while the
 * loaders and page scripts place cards straight from the table.
 */
#include "play/diary/hint_chain.h"

#include "play/diary/diary.h"

namespace vm {
namespace {

// The second card of a step has the flag of the first, so it opens only when the step is done.
constexpr HintRow rows[] = {
    {"1", 1, "level_1_hint_kettle_and_jug", "level_1_hint_kettle_and_jug_bought", {"kettle_water_added"}},
    {"1",
     1,
     "level_1_hint_boil_water_in_kettle",
     "level_1_hint_boil_water_in_kettle_bought",
     {"kettle_placed_on_oven"}},
    {"1", 2, "level_1_add_puppet_to_oven", "level_1_hint_add_puppet_to_oven_bought", {"doll_added_to_fire"}},
    {"1", 2, "level_1_hint_key_window", "level_1_hint_key_window_bought", {"window_unlocked"}},
    {"1", 3, "level_1_hint_cat_clock_cloth", "level_1_hint_cat_clock_cloth_bought", {"cat_clock_cleaned"}},
    {"1",
     3,
     "level_1_hint_hang_and_fix_dc",
     "level_1_hint_hang_and_fix_dc_bought",
     {"dream_catcher_installed", "missing_dream_catcher_piece_installed"}},
    {"1", 4, "level_1_hint_configure_dc", "level_1_hint_configure_dc_bought", {"dream_catcher_riddle_cracked"}},
    {"1", 4, "level_1_hint_kite_and_window", "level_1_hint_kite_and_window_bought", {"kite_used"}},

    {"2", 1, "level_2_hint_anthena", "level_2_hint_anthena_bought", {"flying_balloon_taken"}},
    {"2", 1, "level_2_hint_baloon", "level_2_hint_baloon_bought", {"balloon_added_to_balloons"}},
    {"2", 2, "level_2_hint_bridge", "level_2_hint_bridge_bought", {"bridge_fixed"}},
    {"2", 2, "level_2_hint_stars", "level_2_hint_stars_bought", {"star_riddle_resolved"}},
    {"2", 3, "level_2_hint_stars_part_2", "level_2_hint_stars_part_2_bought", {"star_riddle_resolved"}},
    {"2", 3, "level_2_hint_cogs", "level_2_hint_cogs_bought", {"reel_riddle_solved"}},
    {"2", 4, "level_2_hint_cogs_part_2", "level_2_hint_cogs_part_2_bought", {"reel_riddle_solved"}},
    {"2", 4, "level_2_hint_collect_tears", "level_2_hint_collect_tears_bought", {"bucket_tears_collected"}},
    {"2", 5, "level_2_hint_tears_chimney", "level_2_hint_tears_chimney_bought", {"tears_added_to_chimney"}},
    {"2", 5, "level_2_hint_moon", "level_2_hint_moon_bought", {"moon_riddle_solved"}},
    {"2", 6, "level_2_hint_moon_part_2", "level_2_hint_moon_part_2_bought", {"moon_riddle_solved"}},

    {"3",
     1,
     "level_3_hint_well_handle",
     "level_3_hint_well_handle_bought",
     {"water_pump_fixed"},
     {},
     {.active = "level_3_well_handle_is_active"}},
    {"3", 1, "level_3_hint_fish_riddle", "level_3_hint_fish_riddle_bought", {"fish_riddle_solved"}},
    {"3", 2, "level_3_hint_well_fish", "level_3_hint_well_fish_bought", {"fish_droped_in_well"}},
    {"3", 2, "level_3_hint_vein", "level_3_hint_vein_bought", {"vine_taken"}},
    {"3", 3, "level_3_hint_vein_part_2", "level_3_hint_vein_part_2_bought", {"vine_taken"}},
    {"3", 3, "level_3_hint_apple_and_branch", "level_3_hint_apple_and_branch_bought", {"branch_is_sharp"}},
    {"3",
     4,
     "level_3_hint_apple_and_branch_part_2",
     "level_3_hint_apple_and_branch_part_2_bought",
     {"branch_is_sharp"},
     {},
     {"level_3_hint_apple_and_branch_p2_is_unlocked", "level_3_hint_apple_and_branch_p2_is_done",
      "level_3_hint_apple_and_branch_p2_is_active"}},
    {"3", 4, "level_3_hint_vain_and_hook", "level_3_hint_vain_and_hook_bought", {"fish_hook_combined_with_rod"}},
    {"3", 5, "level_3_hint_well_star", "level_3_hint_well_star_bought", {"star_taken"}},
    {"3", 5, "level_3_hint_star_and_onejro", "level_3_hint_star_and_onejro_bought", {"onieromantie_awaken"}},
    {"3", 6, "level_3_hint_globe", "level_3_hint_globe_bought", {"feather_taken"}},
    {"3", 6, "level_3_hint_globe_part_2", "level_3_hint_globe_part_2_bought", {"feather_taken"}},
    {"3", 7, "level_3_hint_mystic_stone", "level_3_hint_mystic_stone_bought", {"feather_used_on_ink"}},
    {"3", 7, "level_3_hint_pledge", "level_3_hint_pledge_bought", {"cyrograph_start_siging"}},

    {"4", 1, "level_4_hint_rose", "level_4_hint_rose_bought", {"flower_added", "candle_added"}},
    {"4", 1, "level_4_hint_mirror", "level_4_hint_mirror_bought", {"mirror_fixed"}, "cemetery_done"},
    {"4", 2, "level_4_hint_poster", "level_4_hint_poster_bought", {"image_installed_on_mirror"}},
    {"4", 2, "level_4_hint_light", "level_4_hint_light_bought", {"portal_opened"}},
};

// The names by which run_hint_script reaches one level's scripts. Its loop unpacks these fields by
// position, so a change of their order here must be made there too.
struct LevelScripts {
    LevelIndex level;
    std::string_view loader;
    std::string_view picker;
    std::string_view any_active;
    // Seven slots fit level 3, the longest. A shorter level leaves the rest as empty strings, five
    // of them for level 4.
    std::array<std::string_view, 7> pages;  // from page 1
};

constexpr LevelScripts levels[] = {
    {"1",
     "diary_load_level_1_hints",
     "hint_current_level_1_set_page",
     "hint_level_1_is_any_active",
     {"diary_level_1_content_page_1", "diary_level_1_content_page_2", "diary_level_1_content_page_3",
      "diary_level_1_content_page_4"}},
    {"2",
     "diary_load_level_2_hints",
     "hint_current_level_2_set_page",
     "hint_level_2_is_any_active",
     {"diary_level_2_content_page_1", "diary_level_2_content_page_2", "diary_level_2_content_page_3",
      "diary_level_2_content_page_4", "diary_level_2_content_page_5", "diary_level_2_content_page_6"}},
    {"3",
     "diary_load_level_3_hints",
     "hint_current_level_3_set_page",
     "hint_level_3_is_any_active",
     {"diary_level_3_content_page_1", "diary_level_3_content_page_2", "diary_level_3_content_page_3",
      "diary_level_3_content_page_4", "diary_level_3_content_page_5", "diary_level_3_content_page_6",
      "diary_level_3_content_page_7"}},
    {"4",
     "diary_load_level_4_hints",
     "hint_current_level_4_set_page",
     "hint_level_4_is_any_active",
     {"diary_level_4_content_page_1", "diary_level_4_content_page_2"}},
};

// Searches in table order, so an earlier step wins over a later one. In level 2, with the first
// card bought and no step done, it gives "level_2_hint_baloon". The pointer goes into the constant
// table, so it stays valid; null means that no card of the level waits.
const HintRow* first_active_card(LevelIndex level) {
    const auto found =
        std::ranges::find_if(rows, [&](const HintRow& row) { return row.level == level && row.is_active(); });
    return found == std::end(rows) ? nullptr : found;
}

// A page's cards take their sides from the order of their rows, as no field names a side.
void place_cards(LevelIndex level, int page) {
    auto place = create_diary_page_content_left;
    for (const HintRow& row : rows) {
        if (row.level != level || row.page != page) continue;
        // Only "level_4_hint_mirror" names such a flag: until "cemetery_done" is set, page 1 of
        // level 4 gets the rose card alone.
        if (row.placed_once.empty() || get_savefile_var(row.placed_once)) place(row.kind, PageContent::hint);
        // The side moves on even when the card was left out, so the other card of a page keeps its
        // side. A third row for one page would go to the right as well.
        place = create_diary_page_content_right;
    }
}

// With no active card nothing is written, and the stored page stays as it was.
void pick_page(LevelIndex level) {
    if (const HintRow* card = first_active_card(level)) savefile_global_set("current_diary_page", card->page);
}

}  // namespace

// An unused second slot is empty and counts as met, so {"kite_used"} needs one flag while
// {"flower_added", "candle_added"} needs both. A row without flags would be done from the start.
bool HintRow::is_done() const {
    return std::ranges::all_of(step_flags, [](auto flag) { return flag.empty() || get_savefile_var(flag); });
}

// Doing the step opens the card without a purchase, but a purchase does not make the step done.
bool HintRow::is_unlocked() const { return get_savefile_global(bought_key) || is_done(); }

// Looks its own row up by kind, so the card must come from the table and its kind must be unique
// there. The order runs on across pages: "level_1_add_puppet_to_oven", first on page 2, waits for
// "kettle_placed_on_oven" from the last card of page 1. The test for the first row must come
// before std::prev, which may not step in front of the table.
bool HintRow::is_next() const {
    const auto own = std::ranges::find(rows, kind, &HintRow::kind);
    return own == std::begin(rows) || std::prev(own)->level != level || std::prev(own)->is_done();
}

// Only level 1 holds a card back until its turn. There, with the first card bought but
// "kettle_water_added" not set, the second is not active; in level 2 the second card would be.
bool HintRow::is_active() const { return !is_unlocked() && (level != "1" || is_next()); }

std::span<const HintRow> hint_rows() { return rows; }

void diary_load_level_hints(LevelIndex level) { place_cards(level, current_diary_page()); }
void hint_current_set_page() { pick_page(get_current_level_index()); }
bool diary_hint_is_any_active() { return first_active_card(get_current_level_index()) != nullptr; }

// Card tests are tried before the level scripts. False is a test's answer, not a sign that the
// name is unknown.
bool run_hint_script(std::string_view name) {
    for (const HintRow& row : rows) {
        // A name given in the row replaces the built one: the well handle's test answers to
        // "level_3_well_handle_is_active", not to "level_3_hint_well_handle_is_active".
        const auto is_test = [&](std::string_view own_name, std::string_view ending) {
            return own_name.empty() ? name == fmt::format("{}_{}", row.kind, ending) : name == own_name;
        };
        if (is_test(row.test_names.unlocked, "is_unlocked")) return row.is_unlocked();
        if (is_test(row.test_names.done, "is_done")) return row.is_done();
        if (is_test(row.test_names.active, "is_active")) return row.is_active();
    }
    for (const auto& [level, loader, picker, any_active, pages] : levels) {
        if (name == any_active) return first_active_card(level) != nullptr;
        // An empty name would be found in the first unused slot, so the page branch below also
        // checks that the name is not empty.
        const auto page = std::ranges::find(pages, name);
        if (name == loader) {
            diary_load_level_hints(level);
        } else if (name == picker) {
            pick_page(level);
        } else if (!name.empty() && page != pages.end()) {
            // Slots count from 0 and pages from 1: "diary_level_2_content_page_3" is found at
            // index 2 and places page 3, whichever page is open.
            place_cards(level, static_cast<int>(page - pages.begin()) + 1);
        } else {
            continue;
        }
        return true;
    }
    fatal("There is no script \"{}\".", name);
}

}  // namespace vm

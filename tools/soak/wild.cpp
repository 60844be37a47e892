/*
 * Plays the game at random and checks that it loses nothing. play_wildly gives each seed its own
 * mix of actions and has Cat perform them until the frames are used up, with at most one stretch
 * of full disk among them. After a power cut the game is started again on the same files, and its
 * progress is compared with what those files held just before. Falling behind that, a damaged file
 * or a menu without a game to continue is fatal, while an action that cannot be done is simply
 * dropped.
 */
#include "soak/wild.h"

#include <filesystem>

#include "drive/script.h"
#include "runtime/saves/map_file.h"
#include "soak/solver.h"

namespace vm::soak {
namespace {

// How far a game is: its chapter, and how many of the chapter's steps are done.
struct Progress {
    int chapter = 0;
    int steps = 0;
    // Compares the members in the order they are declared, so the chapter decides before the
    // steps: step 0 of chapter 3 is further than step 15 of chapter 2.
    auto operator<=>(const Progress&) const = default;
};

// Gives nothing only when the file does not exist. Any other read error, or bytes that do not
// decode, is fatal, so callers can take an empty result to mean that nothing was saved yet.
std::optional<ValueMap> file_on_disk(drive::Stage& stage, const std::string& name) {
    std::string bytes;
    const std::error_code error = stage.disk->read_at_most(Files::join(stage.folder(), name), most_map_bytes, bytes);
    if (error == std::errc::no_such_file_or_directory) return std::nullopt;
    std::optional<ValueMap> map = error ? std::nullopt : decode_map(bytes);
    if (!map) fatal("{} is damaged", name);
    return map;
}

// What the chosen slot's files hold; none before a slot has its game.
std::optional<Progress> progress_on_disk(drive::Stage& stage) {
    // Follows the files as they point to each other: the settings name the slot, the slot's global
    // file names the room, and the room gives the level file. For slot 2 and level 3 that is
    // level3.dat in folder 2. A level file not yet written counts as no steps done.
    const auto settings = file_on_disk(stage, std::string(settings_file));
    const int slot = settings ? value_in(*settings, "current_savefile").integer() : 0;
    if (slot < 1 || slot > slot_count) return std::nullopt;
    const auto global = file_on_disk(stage, global_file_of_slot(slot));
    if (!global) return std::nullopt;
    const std::string room = value_in(*global, "current_level").text();
    const LevelIndex level = return_index_based_on_room_id(room);
    const auto saved = file_on_disk(stage, Files::join(std::to_string(slot), fmt::format("level{}.dat", level)));
    return Progress{chapter_of_room(room), saved ? steps_done(level, *saved) : 0};
}

// Goes by the level the slot is at, not by the room shown, so it also works in the menu, where
// current_chapter() gives 0. free_disk depends on that.
Progress progress_in_game() {
    const ValueMap* level = savefile_vars_level(get_current_level_index());
    return {chapter_of_room(current_level_get()), level ? steps_done(get_current_level_index(), *level) : 0};
}

// A game that put a bad file aside and carried on would look healthy from within, so the whole
// folder is searched for such files.
void expect_nothing_damaged(const drive::Stage& stage) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(stage.folder())) {
        if (entry.path().string().ends_with(damaged_suffix))
            fatal("{} was set aside after a restart", entry.path().string());
    }
}

class Cat {
public:
    Cat(drive::Stage& stage, std::mt19937_64& dice, Tally& tally)
        : stage_(stage), player_(stage), dice_(dice), tally_(tally) {
        // Far less than the solver's 150, so an action that is blocked gives up soon and
        // play_wildly moves on to another.
        player_.patience = 20;
    }

    // Gives 0 to limit - 1, so the limit must not be 0. Each call uses up one draw, so a call
    // added or removed anywhere changes the rest of a seed's play.
    int below(std::size_t limit) { return static_cast<int>(dice_() % limit); }

    void tap_anywhere() { stage_.tap(anywhere()); }
    void tap_thing() {
        tap_one_of(
            {"mobile_interact_icon", "mobile_interact_globe_icon", "mobile_interact_globe_icon_second", "parent_item"});
    }
    void tap_icon() {
        tap_one_of({"mobile_interact_icon", "mobile_interact_globe_icon", "mobile_interact_globe_icon_second"});
    }
    void right_tap() { stage_.tap(anywhere(), Button::right); }
    void escape() { stage_.key(below(4) == 0 ? Key::backspace : Key::escape); }
    void other_key() { stage_.key(below(2) == 0 ? Key::space : static_cast<Key>('A' + below(26))); }
    void wait() { stage_.frames(below(120)); }
    void make_progress() { solve_a_step(stage_); }
    // The table of actions holds methods without parameters, and restart_and_check has one.
    void power_cut() { restart_and_check(); }

    // Between two changes to the files, inside the frame that makes them. Whatever does the next few changes is cut
    // off in the middle, and the game goes on against a disk that takes nothing until the restart.
    void cut_inside_a_frame() {
        // Nothing is cut here yet: this arms a cut after one to four changes. play_wildly notices
        // when it has struck and restarts the game.
        const std::string line = fmt::format("cut any {}", 1 + below(4));
        stage_.note(line);
        drive::run_script(stage_, line, "(the soak)");
    }

    // The chosen slot must load whole, and not from further back than its files were, nor than `at_least`.
    void restart_and_check(std::optional<Progress> at_least = {}) {
        // This and the progress on disk must be read before start(), which sets the game running
        // on those files again.
        const bool inside_a_frame = stage_.power.is_cut();
        std::optional<Progress> saved = progress_on_disk(stage_);
        if (at_least) saved = std::max(saved.value_or(Progress{}), *at_least);
        stage_.start();
        ++(inside_a_frame ? tally_.cuts_inside_frames : tally_.cuts_between_frames);
        // Without a chosen slot, or with its game outside every chapter, there is nothing to
        // continue. The cut is counted, but not as a check.
        if (!saved || saved->chapter == 0) return;

        if (!stage_.until([] { return room_name() == "menu" && !instance_exists("menu_black_mask"); })) {
            fatal("the restart never reached the menu");
        }
        try {
            player_.press("menu_continue_text");
        } catch (const drive::CannotAct&) {
            fatal("the menu offers no game to continue");
        }
        if (!stage_.until([] { return current_chapter() != 0; })) fatal("the saved game never came back");
        expect_nothing_damaged(stage_);
        expect_chapter_reached();
        const Progress now = progress_in_game();
        // Being further on is fine. If the files held step 5 of chapter 2, then step 4 of chapter
        // 2 is fatal and step 0 of chapter 3 passes.
        if (now < *saved) {
            fatal("after a restart the game is at step {} of chapter {}, but it was at step {} of chapter {}",
                  now.steps, now.chapter, saved->steps, saved->chapter);
        }
        ++tally_.checks;
    }

    void fill_disk() {
        stage_.note("disk full");
        stage_.power.full = true;
        ++tally_.full_disks;
    }

    // The disk is free again. The menu's room start writes whatever waited, so that what the menu holds of the slot,
    // read back from the save store, is all on the disk: a restart there must continue from no further back.
    void free_disk() {
        stage_.note("disk free");
        stage_.power.full = false;
        // A menu that was entered while the disk was full is entered again, by way of the exit question.
        const bool in_menu_already = room_name() == "menu";
        // Each try goes one way toward a freshly entered menu, and a blocked one waits 30 frames
        // before the next. A cut ends the tries, since play_wildly has to deal with it first.
        for (int tries = 0; tries < 5 && !stage_.power.is_cut(); ++tries) {
            try {
                if (room_name() == "menu" && !in_menu_already) break;
                if (room_name() == "menu") {
                    player_.press("menu_exit_text");
                    player_.press("menu_exit_no");
                    if (!stage_.until([] { return room_name() == "menu"; })) fatal("the exit question never ended");
                    break;
                }
                exit_to_menu();
            } catch (const drive::CannotAct&) {
                stage_.frames(30);
            }
        }
        // If the menu was not reached, its room start has not written what was waiting, so there
        // is nothing to hold the files to.
        if (room_name() != "menu" || stage_.power.is_cut()) return;
        const Progress in_menu = progress_in_game();
        restart_and_check(in_menu);
        if (in_menu.chapter > 0) ++tally_.full_disks_checked;
    }

    // Taps where the pointer already is, up to two frames after the pause that followed the last
    // action, so it usually doubles that action's tap.
    void double_tap() {
        stage_.frames(below(3));
        stage_.tap(pointer_in_gui());
    }

    // Two items on each other, or one on a thing.
    void wrong_item() {
        select_anything();
        below(3) == 0 ? select_anything() : in_close_up() ? tap_thing() : tap_icon();
    }

    void short_pause() {
        stage_.key(Key::escape);
        stage_.frames(below(10));
        stage_.key(Key::escape);
    }

    void diary() {
        player_.press("diary");
        stage_.frames(below(8));
        for (int taps = below(5); taps > 0; --taps) tap_anywhere();
    }

    void exit_and_continue() {
        exit_to_menu();
        player_.press("menu_continue_text");
    }

    // The question may not come up, for example on an empty slot. The press then throws CannotAct,
    // the action ends halfway, and the next one starts from wherever that left the game.
    void another_slot() {
        exit_to_menu();
        player_.press(below(2) == 0 ? "menu_start_text" : "menu_load_text");
        player_.press(fmt::format("savefile_box_{}", 1 + below(3)));
        stage_.frames();
        player_.press(below(3) == 0 ? "savefile_yes" : "savefile_no");
    }

    void level_select() {
        exit_to_menu();
        player_.press("menu_select_level_text");
        player_.press(fmt::format("select_level_{}", 1 + below(4)));
    }

private:
    // Braces evaluate from left to right, so x is always drawn before y and a seed gives the same
    // points.
    Point anywhere() { return {below(1366) * 1.0, below(768) * 1.0}; }

    void tap_one_of(std::initializer_list<std::string_view> kinds) {
        std::vector<Entity*> all;
        for (const std::string_view kind : kinds) {
            for (Entity* entity : instances_of(kind)) {
                if (entity->bbox().overlaps(room_view())) all.push_back(entity);
            }
        }
        const auto point = all.empty() ? std::nullopt : drive::press_point(*all[below(all.size())]);
        // Falls back to a random point when nothing of these kinds is in view or the chosen one
        // has no point to press. The argument is evaluated in either case, so its two draws are
        // always used.
        stage_.tap(point.value_or(anywhere()));
    }

    void select_anything() {
        const Inventory& carried = savefile_inventory_vars();
        const auto count = inventory_size - std::ranges::count(carried, Item::none);
        // Picks among the first `count` places, which relies on the inventory keeping its items
        // together at the front.
        if (count > 0) player_.select(carried[below(count)]);
    }

    void exit_to_menu() {
        if (room_name() == "menu") return;
        // With the pause menu already open, another escape would close it, as short_pause relies
        // on.
        if (!instance_exists("pause_exit_text")) stage_.key(Key::escape);
        player_.press("pause_exit_text");
        stage_.frames(below(5));
    }

    drive::Stage& stage_;
    drive::Player player_;
    std::mt19937_64& dice_;
    Tally& tally_;
};

struct Mischief {
    void (Cat::*action)();
    int weight;
};

// A weight is the number of entries an action gets in the repertoire. With every row taken there
// are 255 entries, counting the one that is always there, and 3 of them are power cuts. The full
// disk is not listed because play_wildly schedules it.
constexpr Mischief all_mischief[] = {
    {&Cat::tap_anywhere, 40},
    {&Cat::tap_thing, 30},
    {&Cat::tap_icon, 40},
    {&Cat::double_tap, 30},
    {&Cat::wrong_item, 20},
    {&Cat::right_tap, 6},
    {&Cat::escape, 6},
    {&Cat::short_pause, 10},
    {&Cat::other_key, 4},
    {&Cat::diary, 8},
    {&Cat::wait, 6},
    {&Cat::make_progress, 40},
    {&Cat::power_cut, 3},
    {&Cat::another_slot, 1},
    {&Cat::exit_and_continue, 3},
    {&Cat::level_select, 1},
    {&Cat::cut_inside_a_frame, 6},
};

}  // namespace

// Tests only chapters 1 to 4, since the menus give 0 and the end screen 5. A slot may have reached
// more than is being played, as when an earlier chapter is chosen again.
void expect_chapter_reached() {
    const int chapter = current_chapter();
    const int reached = get_savefile_global("level_reached").integer();
    if (chapter >= 1 && chapter <= 4 && reached < chapter) {
        fatal("chapter {} is played, but the slot has only reached chapter {}", chapter, reached);
    }
}

void play_wildly(drive::Stage& stage, std::mt19937_64& dice, int frames, Tally& tally) {
    Cat cat(stage, dice, tally);
    // This entry is there whatever the dice say, so the repertoire cannot be empty when one is
    // drawn from it.
    std::vector<void (Cat::*)()> repertoire{&Cat::tap_anywhere};
    for (const auto& [action, weight] : all_mischief) {
        // Leaves out each action one time in three, so that seeds differ in what they do and not
        // only in the order.
        if (cat.below(3) > 0) repertoire.insert(repertoire.end(), weight, action);
    }

    const int slowness = 1 + cat.below(12);
    const auto start = stage.frames_played();
    // The stretch starts somewhere within the wild play and lasts 100 to 1599 frames. Starting at
    // frame 10000, draws of 1200 and 400 fill the disk from 11200 to 11700. It may outlast the
    // loop, which is why the disk is looked at again afterwards.
    const auto full_from = start + cat.below(frames), full_until = full_from + 100 + cat.below(1500);
    for (const auto end = start + frames; stage.frames_played() < end;) {
        if (!stage.power.full && stage.frames_played() >= full_from && stage.frames_played() < full_until) {
            cat.fill_disk();
        }
        if (stage.power.full && stage.frames_played() >= full_until) cat.free_disk();
        try {
            // Lost in the menus, it would miss the game.
            const bool lost = current_chapter() == 0 && cat.below(2) == 0;
            std::invoke(lost ? &Cat::make_progress : repertoire[cat.below(repertoire.size())], cat);
        } catch (const drive::CannotAct&) {
        }
        // An action may also have quit the game, and that is handled like a cut: started again and
        // checked.
        if (game().ended || stage.power.is_cut()) cat.power_cut();
        stage.frames(cat.below(slowness + 1));
        // An armed cut can strike during the pause as well, and the next action must not meet a
        // game without power.
        if (stage.power.is_cut()) cat.power_cut();
        expect_chapter_reached();
    }
    // The solver is to meet a disk that works.
    if (stage.power.full) cat.free_disk();
    // A cut that was armed but has not struck would otherwise hit during the solver's play, where
    // nothing restarts the game.
    if (stage.power.cut_before) {
        stage.note("cut none");
        stage.power.cut_before = {};
    }
}

}  // namespace vm::soak

// Saves on a disk that fails, and files that have come to harm.

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>

#include "runtime_test.h"

namespace vm {
namespace {

using SaveSafety = RuntimeTest;

// The key of the note that tells of trouble with the saves.
std::string notice_shown() {
    // With no note on screen the pointer is null, and "no note" stands for that, so a test can
    // compare either outcome as a plain string.
    const save_notice* note = instance_first<save_notice>();
    return note ? note->key : "no note";
}

// Thrown out of a disk call, so a save stops where it stands and none of its later steps run, not
// even its handling of errors.
struct PowerCut {};

// Lets `steps_left` changes through and fails the next, with an error or with a power cut, and with `fills_up` every
// later one that needs room too, as a full disk does. A failing write gets half of its bytes out.
struct FailingDisk : Disk {
    // Each change asked of the disk counts this down, and the one that finds it at 0 fails. With
    // 2, two changes pass and the third fails. From -1 it only moves further away from 0, so the
    // disk works.
    int steps_left = -1;
    bool cuts_power = false;
    bool fills_up = false;
    // Stays set after the first failure until the test clears it. A sweep reads it to learn
    // whether the save got as far as the failing step at all.
    bool failed = false;

    std::error_code make_folders(const std::string& folder) override {
        return is_due(/*needs_room=*/true) ? fail() : Disk::make_folders(folder);
    }
    std::error_code write(const std::string& path, std::string_view bytes) override {
        if (!is_due(/*needs_room=*/true)) return Disk::write(path, bytes);
        // Goes to the real disk, so that a torn file truly lies there: of 100 bytes, the first 50.
        // Its own result is dropped, as the call reports a failure in any case.
        Disk::write(path, bytes.substr(0, bytes.size() / 2));
        return fail();
    }
    // Sync, rename and remove ask for no room, so on a disk that fills up they still go through
    // after the first failure, unless the countdown ends at them.
    std::error_code sync(const std::string& path) override { return is_due(false) ? fail() : Disk::sync(path); }
    std::error_code rename(const std::string& from, const std::string& to) override {
        return is_due(false) ? fail() : Disk::rename(from, to);
    }
    std::error_code remove(const std::string& path) override { return is_due(false) ? fail() : Disk::remove(path); }

private:
    // Once the disk is full, a call that needs room fails without touching the countdown.
    // Otherwise the count drops after the comparison, so just one call can find it at 0.
    bool is_due(bool needs_room) { return (failed && fills_up && needs_room) || steps_left-- == 0; }
    std::error_code fail() {
        // Noted before the throw, which leaves the method at once.
        failed = true;
        if (cuts_power) throw PowerCut();
        return std::make_error_code(std::errc::no_space_on_device);
    }
};

TEST_F(SaveSafety, EveryValueReadsBackUnchanged) {
    // Each entry is hard on a text format in its own way: a third has no short decimal form,
    // -1.7e308 lies near the limit of a double, a key and its value are both empty, and "12" has
    // to stay text. The string is given its length of 9, as it holds a null byte that would
    // otherwise end it early.
    const ValueMap map{{"third", 1.0 / 3}, {"huge", -1.7e308},
                       {"", ""},           {"text", std::string("za\xC5\xBC\xFF\n=\0!", 9)},
                       {"digits", "12"},   {"inventory", Value::List{-1, 45, 0.1}}};
    const ValueMap read = decode_map(encode_map(map)).value();
    EXPECT_EQ(read, map);
    // Compares the two doubles for exact equality, so a value that lost its last digits on the way
    // would show here.
    EXPECT_EQ(read.at("third").number(), 1.0 / 3);
}

// Runs the same save over and over, failing it one change later each time, until a save ends
// before it meets the failure. Thus each change that the save makes on the disk is the failing one
// once, with an error and again with a power cut.
TEST_F(SaveSafety, AFailureAtAnyStepLeavesTheOldMapOrTheNew) {
    const auto failing = std::make_shared<FailingDisk>();
    disk = failing;
    begin_in();
    // A copy, as the map itself changes with the savefile_set below.
    const ValueMap old_map = *savefile_vars_level("1");

    for (const bool cuts_power : {false, true}) {
        int step = 0;
        for (;; ++step) {
            SCOPED_TRACE(fmt::format("step {}, power cut {}", step, cuts_power));
            // Each round has to start with the old map in memory and on the disk. This runs while
            // steps_left is below 0, so its own writes cannot fail.
            reset_level_savefile("1");
            // The check for a logged error below must see the lines of this round alone.
            system.log_lines.clear();
            failing->steps_left = step;
            failing->cuts_power = cuts_power;
            failing->failed = false;
            try {
                savefile_set("kite_taken", 1);
            } catch (const PowerCut&) {
            }
            // A save that made fewer changes than `step` leaves the count above 0, and it would
            // then go off in the middle of the next round's reset.
            failing->steps_left = -1;

            const ValueMap& new_map = *savefile_vars_level("1");
            const std::optional<ValueMap> read = decode_map(read_file("1/level1.dat"));
            // What the log says decides what the disk must hold. A reported error means the old
            // map, whole. After a power cut nobody could report, so either map will do, but no
            // mixture and no unreadable file. A failure that was neither reported nor a power cut
            // must still have left the new map.
            if (logged("ERROR: Could not save")) {
                EXPECT_EQ(read, old_map);
            } else if (failing->failed && cuts_power) {
                EXPECT_TRUE(read == old_map || read == new_map);
            } else {
                EXPECT_EQ(read, new_map);
            }
            // The first round without a failure ends the sweep, and `step` is then the number of
            // changes that the save made: with four changes, steps 0 to 3 fail and step 4 goes
            // through.
            if (!failing->failed) break;
        }
        EXPECT_GE(step, 4) << "folder, write, sync and rename";
    }
}

TEST_F(SaveSafety, TheStoryGoesOnFromWhatTheDiskRefused) {
    struct RefusingDisk : Disk {
        std::error_code write_error, remove_error;

        std::error_code write(const std::string& path, std::string_view bytes) override {
            // An error code that is set counts as true, so setting the field makes the call fail
            // and clearing it mends the disk.
            return write_error ? write_error : Disk::write(path, bytes);
        }
        std::error_code remove(const std::string& path) override {
            return remove_error ? remove_error : Disk::remove(path);
        }
    };
    const auto refusing = std::make_shared<RefusingDisk>();
    disk = refusing;

    // The two errors part at deletions: a full disk still takes them, while a read-only one
    // refuses them as well.
    for (const std::errc refusal : {std::errc::no_space_on_device, std::errc::read_only_file_system}) {
        SCOPED_TRACE(std::make_error_code(refusal).message());
        begin_in();
        savefile_inventory_vars()[0] = Item::kite;
        savegame();
        savefile_vars_level("2")->insert_or_assign("bridge_fixed", 1);  // from an earlier visit
        // Puts bridge_fixed at 1 on the disk, where it must not come back from once level 2 is
        // started afresh.
        savegame_ext("2");

        refusing->write_error = std::make_error_code(refusal);
        if (refusal == std::errc::read_only_file_system) refusing->remove_error = refusing->write_error;
        savefile_global_set("level_reached", 2);
        // On the read-only disk the old level 2 file outlives this call. The fresh level then
        // exists in memory only, and loading the file again would bring back a bridge that is
        // already mended.
        clear_savefile("2");
        create_and_load_savefile();
        go_to_room_with_ad("level_1_0", "level_2_0");
        EXPECT_EQ(get_savefile_global("level_reached"), 2);
        EXPECT_EQ(get_savefile_var("bridge_fixed"), 0);
        // The kite belongs to level 1, so it must not turn up in the fresh level 2 either.
        EXPECT_EQ(savefile_inventory_vars(), empty_inventory);

        refusing->write_error = refusing->remove_error = {};
        savefile_set("star_taken", 1);
        // Loads again from the disk, so the star is still there only if the save before it was
        // really stored.
        loadgame();
        EXPECT_EQ(get_savefile_var("star_taken"), 1) << "once the disk works again";
        // The next round uses the same folder, so this slot's game has to go first.
        clear_chosen_slot();
    }
}

// The disk is full as the kettle is taken, and takes changes again before the next save, at a room start, or as the
// game ends.
TEST_F(SaveSafety, ARefusedSaveReachesTheDiskOnceItTakesChangesAgain) {
    add_room({.name = "quiet"});
    // The ways in which a waiting save gets another try. Each one runs after the disk has room
    // again, and none of them changes the level itself, so the kettle can reach the file only as a
    // change that was kept.
    const struct {
        std::string_view when;
        std::function<void()> then;
    } cases[] = {
        {"the next save", [] { savegame_settings(); }},
        {"a room start",
         [] {
             room_goto("quiet");
             game().settle();
         }},
        {"the end",
         [this] {
             game_end();
             frames();
         }},
        {"an error that stops the game",
         [] { EXPECT_THROW(play_and_close(game(), [] { fatal("A fault elsewhere."); }), std::runtime_error); }},
    };
    for (const auto& [when, then] : cases) {
        SCOPED_TRACE(when);
        begin_in();
        // The case before left kettle_taken at 1 in the file. Without a fresh level, the checks
        // below would pass on that remnant.
        reset_level_savefile("1");
        power.full = true;
        savefile_inventory_vars()[0] = Item::kettle;
        savefile_set("kettle_taken", 1);
        // A room start while the disk is still full: a save tried here is refused too, and the
        // change has to outlast that as well.
        room_goto("quiet");
        game().settle();
        power.full = false;
        then();
        // Decodes the file on the disk, as the game's own map would show the kettle whether it was
        // stored or not.
        const std::optional<ValueMap> saved = decode_map(read_file("1/level1.dat"));
        ASSERT_TRUE(saved);
        EXPECT_EQ(value_in(*saved, "kettle_taken"), 1);
        EXPECT_EQ(inventory_in(*saved)[0], Item::kettle);
    }
}

// The global file says how far the levels have come: wherever the power fails, the disk never holds the tutorial's
// stage 5 beside a level 1 whose kettle is still on the stove.
TEST_F(SaveSafety, TheGlobalFileNeverGetsAheadOfTheLevels) {
    const struct {
        std::string_view what;
        // Plays the case with the power cut before the given change, counted from 1.
        std::function<void(int cut_before)> play_to;
        // The stage that the global file holds once the case runs to its end without a cut.
        double stage_at_end;
    } cases[] = {
        {"the kettle's save refused, then the next stage saved",
         [this](int cut_before) {
             // The kettle's save is refused and waits in memory. Saving stage 5 afterwards has to
             // bring level 1 to the disk first, or a cut between the two files leaves the stage
             // ahead of the kettle.
             play("refuse 1/level1.dat");
             savefile_set("kettle_taken", 1);
             play(fmt::format("cut any {}", cut_before));
             savefile_global_set("how_to_play_stage", 5);
         },
         5},
        // The old game's global file is to go before the fresh levels, even once its fresh one waits too.
        {"a new game over that, on a disk that refuses every change, until it takes them again",
         [this](int cut_before) {
             savefile_set("kettle_taken", 1);
             savefile_global_set("how_to_play_stage", 5);
             // With each change refused, the deletions and the fresh files of the new game all
             // have to wait. The disk still holds stage 5 and the taken kettle when the refusal
             // ends.
             power.refuse = [](const std::string&) { return true; };
             clear_chosen_slot();
             create_and_load_savefile();
             power.refuse = {};
             play(fmt::format("cut any {}", cut_before));
             // Any save serves to set the waiting changes going. The cut then falls among them,
             // which tries the order in which they are made.
             savegame_settings();
         },
         0},
    };
    for (const auto& [what, play_to, stage_at_end] : cases) {
        // Moves the cut one change later each time and has no upper bound: the loop ends at the
        // first run that finishes before its cut comes due.
        for (int cut_before = 1;; ++cut_before) {
            SCOPED_TRACE(fmt::format("{}, cut before change {}", what, cut_before));
            begin_in();
            reset_global_savefile();
            reset_level_savefile("1");
            play_to(cut_before);
            const bool cut = power.is_cut();

            // The global file may be missing between its deletion and its replacement, so it is
            // optional here. The level file has no such leave: value() throws if it is gone or
            // unreadable at any cut.
            const std::optional<ValueMap> global = decode_map(read_file("1/global.dat"));
            const ValueMap level = decode_map(read_file("1/level1.dat")).value();
            // The rule runs one way only. A taken kettle beside an earlier stage is allowed, as
            // the level may be ahead of the global file.
            if (global && value_in(*global, "how_to_play_stage") == 5) {
                EXPECT_EQ(value_in(level, "kettle_taken"), 1);
            }
            // Without a cut all changes must have arrived, so the last stage is checked too.
            // Otherwise a game that saved nothing would satisfy the rule above.
            if (!cut) {
                ASSERT_TRUE(global);
                EXPECT_EQ(value_in(*global, "how_to_play_stage"), stage_at_end);
                break;
            }
        }
    }
}

// A chapter starts again from the level select while the disk is full, which takes the deletion of its level but not
// the global file that still stands in its rooms.
TEST_F(SaveSafety, ALevelStartsAfreshNoSoonerThanTheGlobalFileLeavesIt) {
    begin_in();
    savefile_set("kettle_taken", 1);
    savefile_global_set("how_to_play_stage", 5);
    power.full = true;
    // Needs room and is refused, so the global file on the disk keeps stage 5.
    savefile_global_set("how_to_play_stage", 0);
    // A full disk would take this deletion. Done now, it would leave stage 5 beside a level
    // without its kettle taken, so it has to wait for the global file.
    clear_savefile("1");
    create_and_load_savefile();
    const std::optional<ValueMap> level = decode_map(read_file("1/level1.dat"));
    ASSERT_TRUE(level);
    EXPECT_EQ(value_in(*level, "kettle_taken"), 1);
}

// A first run whose settings never reached the disk, though the new game's files did.
TEST_F(SaveSafety, NewSettingsFindTheGameThatASlotHolds) {
    boot();
    // A plain Disk works on the folder directly, past the refusals and failures that a test sets
    // up for the game.
    Disk().remove(Files::join(folder(), settings_file));
    // Asked with the path of each change, so the files of slot 2 go through while the settings do
    // not.
    power.refuse = [](const std::string& path) { return path.ends_with(settings_file); };
    choose_slot(2);
    ASSERT_FALSE(file_exists(settings_file));
    ASSERT_TRUE(file_exists("2/global.dat"));

    // With no settings to read, the start has to learn from the slot folders which games exist.
    boot();
    EXPECT_EQ(chosen_slot(), 2) << "Continue leads into it";
    EXPECT_EQ(get_savefile_settings("savefile_two_busy"), 1) << "a new game asks before it overwrites it";
    EXPECT_EQ(get_savefile_settings("savefile_one_busy"), 0);
    EXPECT_TRUE(file_exists(settings_file));
}

TEST_F(SaveSafety, NoCutOrChangedFileIsAccepted) {
    begin_in();
    const std::string whole = read_file("1/level1.dat");
    ASSERT_TRUE(decode_map(whole));
    // One byte too many is refused as well, even a null byte at the very end.
    EXPECT_FALSE(decode_map(whole + '\0'));

    // Starts with the empty file and goes on to the one that lacks just its last byte.
    for (std::size_t at = 0; at < whole.size(); ++at) {
        ASSERT_FALSE(decode_map(whole.substr(0, at))) << "cut at " << at;
        // None of the masks is 0, so the byte really changes each time: its lowest bit, the bit
        // that tells "a" from "A", its top bit, and all eight.
        for (const int flipped_bits : {0x01, 0x20, 0x80, 0xFF}) {
            std::string changed = whole;
            changed[at] = static_cast<char>(changed[at] ^ flipped_bits);
            ASSERT_FALSE(decode_map(changed)) << "changed at " << at;
        }
    }
}

TEST_F(SaveSafety, DamagedMapsStartFromDefaultsAndNotFromAnotherSlot) {
    boot();
    // Slot 2 comes first so that its files exist, and slot 1 last so that the values below go into
    // slot 1.
    choose_slot(2);
    choose_slot(1);
    savefile_inventory_vars()[0] = Item::kite;
    savefile_set("kite_taken", 1);
    savefile_global_set("level_reached", 3);
    // Two kinds of damage: an empty file, and text that was never a map.
    write_file("2/global.dat", "");
    write_file("2/level1.dat", "scribbles");

    choose_slot(2);
    // Slot 1 has level 3 and the kite in memory at this point. A 3 or a 1 in these checks would
    // mean that its maps had stayed in place for slot 2.
    EXPECT_EQ(get_savefile_global("level_reached"), 1);
    EXPECT_EQ(get_savefile_var("kite_taken"), 0);
    EXPECT_EQ(savefile_inventory_vars(), empty_inventory);

    EXPECT_TRUE(logged("level1.dat is damaged"));
    EXPECT_EQ(read_file("2/level1.dat.damaged"), "scribbles");
    EXPECT_TRUE(file_exists("2/global.dat.damaged"));
    // The name holds a fresh, readable map again, so the next start has nothing to complain of.
    EXPECT_EQ(map_load_encrypted("2/level1.dat"), default_level_map("1"));
    EXPECT_EQ(notice_shown(), "save_notice_started_afresh");
}

// Two generations of each file: the earlier with the first values, the file itself with the second.
void save_twice() {
    // The second round turns the files of the first into the earlier generation, so 0.5 ends up
    // there and 0.25 in the file itself. Both values are exact in binary and can be compared with
    // ==.
    for (const double value : {0.5, 0.25}) {
        savefile_global_set("next_hint_timer", value);
        savefile_set("kite_taken", value);
        set_savefile_settings("music_level", value);
        savegame_settings();
    }
}

// The files of save_twice(), each with the key that it changes and what that key holds in a fresh map.
struct TwiceSaved {
    std::string_view file;
    std::string_view key;
    double fresh;
};
// No fresh value is 0.5 or 0.25, so the value read after a start tells which of the three was
// loaded: the file, its earlier generation or a new map.
constexpr TwiceSaved twice_saved[] = {
    {"settings.dat", "music_level", 1},
    {"1/global.dat", "next_hint_timer", 150},
    {"1/level1.dat", "kite_taken", 0},
};

const TwiceSaved& twice_saved_in(std::string_view file) {
    // The search result is used without a look at the end of the table, so `file` has to be one of
    // those listed.
    return *std::ranges::find(twice_saved, file, &TwiceSaved::file);
}

// Of the map loaded from that file.
const Value& twice_saved_value(std::string_view file) {
    const std::string_view key = twice_saved_in(file).key;
    if (file == settings_file) return get_savefile_settings(key);
    // The global file is known by the end of its path, whatever its slot. What remains is read
    // from the level map in use.
    return file.ends_with(global_file_name) ? get_savefile_global(key) : get_savefile_var(key);
}

std::string damaged_of(std::string_view file) { return fmt::format("{}{}", file, damaged_suffix); }

TEST_F(SaveSafety, ADamagedFileGivesWayToItsEarlierGeneration) {
    const struct {
        std::string_view file;
        bool oversized;  // a sparse file of 64 GB, which takes no room on the disk
    } cases[] = {{"1/global.dat", false}, {"1/global.dat", true}, {"1/level1.dat", false}, {"settings.dat", true}};
    for (const auto& [file, oversized] : cases) {
        SCOPED_TRACE(fmt::format("{}, oversized {}", file, oversized));
        begin_in();
        save_twice();
        // Harms only the file itself; its earlier generation keeps 0.5.
        write_file(file, "scribbles");
        // The size tells such a file from a save before its bytes are read, and reading it whole
        // would take 64 GB of memory. The shift is done in uintmax_t, as 64 << 30 does not fit a
        // 32-bit int.
        if (oversized) std::filesystem::resize_file(Files::join(folder(), file), std::uintmax_t{64} << 30);

        boot();
        game().enter("menu");
        EXPECT_EQ(twice_saved_value(file), 0.5);
        EXPECT_TRUE(file_exists(damaged_of(file)));
        EXPECT_TRUE(decode_map(read_file(file))) << "the earlier generation is the file again";
        EXPECT_EQ(notice_shown(), "save_notice_earlier_loaded");
        // A file set aside that stayed here would satisfy the check for it in the next case with
        // the same name.
        Disk().remove(Files::join(folder(), damaged_of(file)));
    }
}

// The power failed after a damaged file was set aside, before its earlier generation was written back, or with none
// to write back; or the file is missing for another reason, and its earlier generation is damaged.
TEST_F(SaveSafety, AFileSetAsideIsToldOfAtTheNextStartToo) {
    enum class Earlier { whole, damaged, none };
    for (const TwiceSaved& saved : twice_saved) {
        for (const Earlier earlier : {Earlier::whole, Earlier::damaged, Earlier::none}) {
            // In the order of the enumerators, whose numbers pick the name.
            constexpr std::string_view told_as[] = {"whole", "damaged", "none"};
            SCOPED_TRACE(fmt::format("{}, earlier generation {}", saved.file, told_as[static_cast<int>(earlier)]));
            begin_in();
            save_twice();
            // Does by hand what the game does with a damaged file, and stops there, so the start
            // finds no file under the proper name.
            std::filesystem::rename(Files::join(folder(), saved.file), Files::join(folder(), damaged_of(saved.file)));
            if (earlier == Earlier::damaged) write_file(Files::earlier_of(saved.file), "scribbles");
            if (earlier == Earlier::none) Disk().remove(Files::join(folder(), Files::earlier_of(saved.file)));
            // The harder case, in which the settings are lost along with the slot's file. For the
            // settings file itself, this is already what the `none` case makes.
            const bool settings_anew = earlier == Earlier::none && saved.file != settings_file;
            if (settings_anew) {
                Disk().remove(Files::join(folder(), settings_file));
                Disk().remove(Files::join(folder(), Files::earlier_of(settings_file)));
            }

            boot();
            game().enter("menu");
            // The file with 0.25 is the one set aside, so the best that a start can do is 0.5, and
            // without a readable earlier generation it is the fresh value.
            EXPECT_EQ(twice_saved_value(saved.file), earlier == Earlier::whole ? 0.5 : saved.fresh);
            EXPECT_EQ(notice_shown(),
                      earlier == Earlier::whole ? "save_notice_earlier_loaded" : "save_notice_started_afresh");
            if (settings_anew) {
                // Settings made anew have to count the slot as taken, even when all that is left
                // of one of its files is the damaged copy.
                EXPECT_EQ(get_savefile_settings("savefile_one_busy"), 1) << "a game was started there";
            }
            Disk().remove(Files::join(folder(), damaged_of(saved.file)));
        }
    }
}

// The damaged file stays beside a slot that the player starts afresh, and says nothing of that new game.
TEST_F(SaveSafety, AFileSetAsideLongAgoIsNotToldOfAtANewGame) {
    begin_in();
    // Put beside a whole global file, as if left over from some earlier trouble.
    write_file(damaged_of("1/global.dat"), "scribbles");
    boot();
    // With the slot cleared, the damaged copy stands without its proper file, which is also how a
    // file just set aside looks. Starting a game on purpose has to be told apart from that.
    clear_chosen_slot();
    create_and_load_savefile();
    EXPECT_EQ(notice_shown(), "no note");
}

// Whole files, checksum and all, with values that the game cannot use.
TEST_F(SaveSafety, AValueTheGameCannotUseIsDamage) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Round brackets make seven places of -1; braces would make two places, 7 and -1. Only the
    // length of this list is wrong.
    const Value::List bar_of_seven(7, -1);
    Value::List item_off_the_list(inventory_size, -1);
    // Here the length is right and a single place holds a number past the last item, so the places
    // themselves have to be checked as well.
    item_off_the_list[0] = item_count;

    const struct {
        std::string_view file;
        std::string_view key;
        std::optional<Value> value;  // none takes the key out
    } cases[] = {
        {"settings.dat", "current_savefile", 5},
        {"settings.dat", "current_savefile", -1},
        {"settings.dat", "current_savefile", "1"},
        {"settings.dat", "current_savefile", std::nullopt},
        {"settings.dat", "music_level", "loud"},
        {"settings.dat", "sound_level", nan},
        {"1/global.dat", "current_level", "level_9_9"},
        {"1/global.dat", "current_level", "menu"},
        {"1/global.dat", "current_level", std::nullopt},
        {"1/global.dat", "previous_level", "level_9_9"},
        {"1/global.dat", "level_reached", 18},
        {"1/global.dat", "how_to_play_stage", 2.5},
        {"1/global.dat", "next_hint_timer", "soon"},
        {"1/global.dat", "last_saved_time", 1e300},
        {"1/level1.dat", "inventory", item_off_the_list},
        {"1/level1.dat", "inventory", bar_of_seven},
        {"1/level1.dat", "inventory", 1},
        {"1/level1.dat", "dreamcatcher_left_ring_state", 12},
        {"1/level1.dat", "diary_taken", std::numeric_limits<double>::infinity()},
    };
    for (const auto& [file, key, value] : cases) {
        // Without an earlier generation the only way out is a fresh map, so each value is tried
        // both ways.
        for (const bool earlier_kept : {true, false}) {
            SCOPED_TRACE(fmt::format("{} {} {}, earlier generation kept {}", file, key,
                                     value ? value->to_string() : "taken out", earlier_kept));
            begin_in();
            save_twice();
            // Starts from the real file and changes one key, so nothing but that key can be the
            // reason for turning the map down.
            ValueMap map = decode_map(read_file(file)).value();
            if (value) {
                map.insert_or_assign(std::string(key), *value);
            } else {
                // The key has to be in the map, as erasing the end iterator is not allowed. Both
                // cases that take a key out name one that the game saves.
                map.erase(map.find(key));
            }
            // Kept for a comparison byte by byte with the file that is set aside.
            const std::string forged = encode_map(map);
            write_file(file, forged);
            if (!earlier_kept) Disk().remove(Files::join(folder(), Files::earlier_of(file)));

            boot();
            // Goes on into the saved room, as a name such as "level_9_9" does its harm only when
            // the game tries to enter it.
            ASSERT_NO_THROW({
                game().enter("menu");
                go_to_room(previous_level_get(), current_level_get());  // as Continue does
                game().settle();
            });
            // In most rows the changed key is another one than the key read here. With
            // level_reached at 18, next_hint_timer must still come back as 0.5 and not 0.25: the
            // whole file is given up, not just the one value.
            EXPECT_EQ(twice_saved_value(file), earlier_kept ? 0.5 : twice_saved_in(file).fresh);
            EXPECT_EQ(read_file(damaged_of(file)), forged);
            EXPECT_EQ(notice_shown(), earlier_kept ? "save_notice_earlier_loaded" : "save_notice_started_afresh");
            Disk().remove(Files::join(folder(), damaged_of(file)));
        }
    }
}

// The game shows any language that is none of its six in English, and keeps the player's other settings.
TEST_F(SaveSafety, ALanguageOfNoneOfTheSixIsNoDamage) {
    // Whole numbers outside the range, a fraction, text and lists. -1e300 does not fit an int, so
    // it cannot simply be converted and looked up.
    for (const Value& language : {Value(7), Value(0), Value(2.5), Value(-1e300), Value("polish"), Value(""),
                                  Value(Value::List{2}), Value(Value::List{})}) {
        SCOPED_TRACE(language.to_string());
        begin_in();
        ValueMap settings = decode_map(read_file(settings_file)).value();
        settings.insert_or_assign("language", language);
        // A fresh map has 1 here, so 0.3 after the start shows that the file was accepted as it
        // was.
        settings.insert_or_assign("music_level", 0.3);
        write_file(settings_file, encode_map(settings));

        boot();
        // The odd value itself is kept too; only what is shown falls back to English.
        EXPECT_EQ(get_savefile_settings("language"), language);
        EXPECT_EQ(get_savefile_settings("music_level"), 0.3);
        EXPECT_FALSE(file_exists(damaged_of(settings_file)));
        EXPECT_EQ(translate("back_label"), "Back");
    }
}

// Fails to read one file while `error` is set.
struct UnreadableDisk : Disk {
    explicit UnreadableDisk(std::string_view file) : name(file) {}
    std::string name;
    std::error_code error;
    std::error_code read_at_most(const std::string& path, std::size_t most, std::string& bytes) override {
        // Matched by the end of the path, so the earlier generation, under its own name, can still
        // be read. Writes and renames work as usual, and it is left to the game not to replace a
        // file whose contents it could not see.
        return error && path.ends_with(name) ? error : Disk::read_at_most(path, most, bytes);
    }
};

TEST_F(SaveSafety, AFileThatCannotBeReadIsLeftAsItIs) {
    const auto unreadable = std::make_shared<UnreadableDisk>("1/global.dat");
    disk = unreadable;
    for (const std::errc error : {std::errc::permission_denied, std::errc::io_error}) {
        SCOPED_TRACE(std::make_error_code(error).message());
        begin_in();
        save_twice();
        // Holds 0.25, the value of the second save.
        const std::string whole = read_file("1/global.dat");

        unreadable->error = std::make_error_code(error);
        boot();
        game().enter("menu");
        EXPECT_EQ(get_savefile_global("next_hint_timer"), 0.5) << "the earlier generation, in the meantime";
        EXPECT_EQ(notice_shown(), "save_notice_cannot_save");
        // Would normally save at once. Here the change may live in memory only, and has to last
        // through the change of room that follows.
        savefile_global_set("next_hint_timer", 7);
        go_to_room("menu", "level_1_0");
        EXPECT_EQ(get_savefile_global("next_hint_timer"), 7);
        // The file may be whole and the trouble a passing one, so it is neither written over nor
        // set aside.
        EXPECT_EQ(read_file("1/global.dat"), whole);
        EXPECT_FALSE(file_exists("1/global.dat.damaged"));

        unreadable->error = {};
        boot();
        game().enter("menu");
        // The player's last real save is back. The 7 was never stored, so it ends with the run
        // that set it.
        EXPECT_EQ(get_savefile_global("next_hint_timer"), 0.25);
    }
}

// Its changes wait in memory, and the slot's global file, which says how far the levels have come, waits behind them.
// The slot's other levels do not.
TEST_F(SaveSafety, ALevelThatCannotBeReadHoldsBackItsSlotsGlobalFile) {
    const auto unreadable = std::make_shared<UnreadableDisk>("1/level1.dat");
    disk = unreadable;
    add_gameplay_room({.name = "level_1_1"});
    begin_in();
    save_twice();

    unreadable->error = std::make_error_code(std::errc::io_error);
    boot();
    choose_slot(1);
    go_to_room("none", "level_1_0");
    game().settle();
    savefile_global_set("next_hint_timer", 3);
    // Decodes the file at each call, so it gives what is stored and not what the game has in
    // memory.
    const auto saved_timer = [this] {
        return decode_map(read_file("1/global.dat")).value().at("next_hint_timer").number();
    };
    EXPECT_EQ(saved_timer(), 3) << "while nothing of the level has changed";
    // From here on a change to level 1 waits that cannot be written, and a global file saved after
    // it would tell of progress that the level on the disk does not have.
    savefile_set("kite_taken", 1);
    savefile_global_set("next_hint_timer", 7);
    go_to_room("level_1_0", "level_1_1");
    game().settle();
    EXPECT_EQ(get_savefile_var("kite_taken"), 1);
    EXPECT_EQ(saved_timer(), 3);
    // Level 2 has a file of its own, which can be read and written. Its save must go through, yet
    // must not let the global file out.
    savefile_vars_level("2")->insert_or_assign("star_taken", 1);
    savegame_ext("2");
    EXPECT_EQ(decode_map(read_file("1/level2.dat")).value().at("star_taken"), 1);
    EXPECT_EQ(saved_timer(), 3);

    unreadable->error = {};
    boot();
    choose_slot(1);
    // Both files are from before the waiting changes: the timer of 3 and the kite of 0.25 belong
    // together, while 7 and 1 are gone.
    EXPECT_EQ(get_savefile_global("next_hint_timer"), 3);
    EXPECT_EQ(savefile_vars_level("1")->at("kite_taken"), 0.25);
}

TEST_F(SaveSafety, ThePlayerIsToldOfEachTroubleOnceWhileItLasts) {
    add_gameplay_room({.name = "level_1_1"});
    begin_in();
    write_file("2", "a file where the slot folder should be");
    choose_slot(2);
    EXPECT_EQ(notice_shown(), "save_notice_cannot_save");
    EXPECT_EQ(instance_first<save_notice>()->folder, std::filesystem::path(folder()) / "2");

    go_to_room("level_1_0", "level_1_1");
    game().settle();
    EXPECT_EQ(notice_shown(), "save_notice_cannot_save");
    // The note lasts through the change of room, and the saves that fail on the way must not add a
    // second one.
    EXPECT_EQ(instance_number<save_notice>(), 1);
    // The time shown is in seconds and counted at 30 frames each; two more frames make sure that
    // the note has gone.
    frames(std::lround(save_notice::seconds_shown * 30) + 2);
    EXPECT_FALSE(instance_exists<save_notice>());
    savefile_set("kettle_taken", 1);
    EXPECT_FALSE(instance_exists<save_notice>()) << "once is enough";

    // Slot 1 can be written, so this is trouble of another kind, and having told of slot 2 must
    // not keep it quiet.
    write_file("1/level1.dat", "scribbles");
    choose_slot(1);
    EXPECT_EQ(notice_shown(), "save_notice_started_afresh") << "another cause";
}

TEST_F(SaveSafety, AFullDiskThatComesBackIsToldAgain) {
    begin_in();
    const auto note_over = [this] { frames(std::lround(save_notice::seconds_shown * 30) + 2); };
    power.full = true;
    savefile_set("kettle_taken", 1);
    EXPECT_EQ(notice_shown(), "save_notice_cannot_save");
    savefile_set("kettle_water_added", 1);
    EXPECT_EQ(instance_number<save_notice>(), 1) << "the note that is on says it already";
    note_over();
    // Deletions succeed on a full disk. If that counted as the end of the trouble, the next
    // refused save would bring the same note again.
    clear_chosen_slot();
    ASSERT_FALSE(file_exists("1/global.dat")) << "a full disk still takes a deletion";
    EXPECT_FALSE(instance_exists<save_notice>()) << "which stores nothing, and so is not a save that went through";

    power.full = false;
    // This save is stored and so ends the trouble. Without it, the refusal that follows would
    // belong to the one already told of.
    savefile_set("oven_opened", 1);
    power.full = true;
    savefile_set("doll_added_to_fire", 1);
    EXPECT_EQ(notice_shown(), "save_notice_cannot_save") << "full again, after a save that went through";
}

TEST_F(SaveSafety, SavesBesideTheProgramAreNotThePlayers) {
    struct DiskWithSavesInData : Disk {
        std::string settings;
        bool is_beside_program(const std::string& path) const {
            // Just this one path is answered from memory, so a start that looked for saves beside
            // the program would find settings there that name slot 3.
            return path == Files::join(data_folder_beside_program(), settings_file);
        }
        bool exists(const std::string& path) override { return is_beside_program(path) || Disk::exists(path); }
        std::error_code read_at_most(const std::string& path, std::size_t most, std::string& bytes) override {
            if (!is_beside_program(path)) return Disk::read_at_most(path, most, bytes);
            bytes = settings;
            return {};
        }
    };
    const auto beside = std::make_shared<DiskWithSavesInData>();
    boot();
    choose_slot(3);
    beside->settings = read_file(settings_file);
    // Without the slot's game too, which new settings would choose.
    for (const std::string_view name : {settings_file, std::string_view("3/global.dat")}) {
        Disk().remove(Files::join(folder(), name));
        Disk().remove(Files::join(folder(), Files::earlier_of(name)));
    }

    disk = beside;
    boot();
    // A 3 here would mean that the settings beside the program had been taken for the player's.
    EXPECT_EQ(get_savefile_settings("current_savefile"), 0) << "a first run";
}

TEST_F(SaveSafety, LostSettingsHideNoSavedGame) {
    const auto failing = std::make_shared<FailingDisk>();
    disk = failing;
    boot();
    choose_slot(2);
    choose_slot(3);

    // The second time, the damaged file is set aside but its replacement cannot be written.
    for (const int failing_step : {-1, 2}) {
        write_file(settings_file, "scribbles");
        Disk().remove(Files::join(folder(), Files::earlier_of(settings_file)));  // lost with no earlier generation
        // With -1 the disk works throughout. With 2 the third change fails, and as the disk counts
        // as full from then on, no later write can make up for it.
        failing->steps_left = failing_step;
        failing->fills_up = true;
        failing->failed = false;
        boot();
        // Makes sure that the failure struck where it was meant to: the settings exist after the
        // first round's start and are missing after the second's.
        ASSERT_EQ(file_exists(settings_file), failing_step < 0);
        failing->fills_up = false;
        // In the second round this start finds no settings at all and must still not take it for a
        // first run.
        boot();

        // Slot 3 was chosen last, but that was known to the lost settings alone. Settings made
        // anew take the lower of the two slots that hold a game.
        EXPECT_EQ(chosen_slot(), 2);
        EXPECT_EQ(get_savefile_settings("savefile_one_busy"), 0);
        EXPECT_EQ(get_savefile_settings("savefile_two_busy"), 1);
        EXPECT_EQ(get_savefile_settings("savefile_three_busy"), 1);
    }
}

TEST_F(SaveSafety, AnEarlierGenerationOfTheSettingsHidesNoSavedGame) {
    boot();
    choose_slot(2);
    // The folder comes second, as it stays in place of the file for the check after the loop.
    for (const bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "a folder in its place" : "scribbled");
        // The earlier settings are those of the first run, from before slot 2 was started.
        write_file(Files::earlier_of(settings_file), encode_map(default_settings_map()));
        if (unreadable) {
            Disk().remove(Files::join(folder(), settings_file));
            // A folder can be neither read as a file nor mistaken for a missing one, so this tries
            // a start whose settings exist but cannot be read.
            std::filesystem::create_directory(Files::join(folder(), settings_file));
        } else {
            write_file(settings_file, "scribbles");
        }
        boot();
        // The earlier generation loads without trouble but knows of no game. Taken at its word, it
        // would offer slot 2 as empty and let a new game overwrite it.
        EXPECT_EQ(chosen_slot(), 2);
        EXPECT_EQ(get_savefile_settings("savefile_two_busy"), 1);
        EXPECT_EQ(get_savefile_settings("savefile_one_busy"), 0);
    }
    EXPECT_TRUE(std::filesystem::is_directory(Files::join(folder(), settings_file))) << "left as it is";
}

}  // namespace
}  // namespace vm

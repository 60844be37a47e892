/*
 * Reads a script line by line and plays it on the stage. for_each_line strips comments and gives
 * each remaining line to an action, run_command sends it by its first word to the stage, to a
 * Player or to a helper here, and Words hands out the arguments. Failures travel as exceptions,
 * which for_each_line stamps with file and line number. An include comes back in through
 * run_script_file. What lasts from one command to the next is kept in the stage and its game.
 */
#include "drive/script.h"

#include <filesystem>
#include <sstream>

#include "drive/conditions.h"
#include "drive/player.h"
#include "platform/world/world.h"

namespace vm::drive {
namespace {

// Already names its script and line.
struct ScriptFailure : FatalError {
    using FatalError::FatalError;
};

std::string read_script(const std::string& file) {
    std::string script;
    if (const std::error_code error = Disk().read_at_most(file, 16 << 20, script)) {
        fatal("cannot read {}: {}", file, error.message());
    }
    return script;
}

// With "tests/a/main" and "../b" this gives "tests/b". An absolute name stands as it is.
std::string beside(const std::string& file, const std::string& name) {
    return (std::filesystem::path(file).parent_path() / name).lexically_normal();
}

// Gives each line that holds a command, without its comment. What it throws is given the file and the line's number.
void for_each_line(std::string_view script, const std::string& file,
                   const std::function<void(const std::string&)>& action) {
    std::istringstream lines{std::string(script)};
    int number = 0;
    // The count goes up before each read, blank and comment lines included, so it matches what an
    // editor shows.
    for (std::string line; ++number, std::getline(lines, line);) {
        line = line.substr(0, line.find('#'));
        // For a line of spaces find_last_not_of gives npos, and npos + 1 is 0, so all of it goes.
        // Dropping the carriage return lets files with Windows line ends work.
        line.erase(line.find_last_not_of(" \r") + 1);
        if (line.empty()) continue;
        try {
            action(line);
        } catch (const ScriptFailure&) {
            // From an included script: it already names the innermost file and line, and must not
            // be wrapped again by the including one.
            throw;
        } catch (const std::exception& error) {
            throw ScriptFailure(
                fmt::format("{}:{}: {}: {}", file, number, line.substr(line.find_first_not_of(' ')), error.what()));
        }
    }
}

Key key_named(const std::string& name) {
    if (name == "escape") return Key::escape;
    if (name == "backspace") return Key::backspace;
    if (name == "space") return Key::space;
    if (name.size() != 1 || !std::isalpha(static_cast<unsigned char>(name[0]))) fatal("there is no key {}", name);
    // A letter's Key has the value of its ASCII capital, so "a" gives 65. key_name in the stage
    // turns it back.
    return static_cast<Key>(std::toupper(name[0]));
}

Point read_point(Words& words) {
    const double x = words.number();
    return {x, words.number()};
}

int chapter_of(LevelIndex index) {
    if (index == "cs1") return 2;
    if (index == "cs2" || index == "end_of_ep") return 4;
    return std::max(1, value_of(index).integer());
}

void set_known(ValueMap* map, const std::string& key, const Value& value) {
    // A misspelt key fails here instead of quietly adding a new value, and so does a key for a
    // room without level values, whose map is null.
    if (!map || !map->contains(key)) fatal("there is no key {}", key);
    (*map)[key] = value;
}

// Begins from the splash room with the first save slot, then loads, changes and saves the values,
// and enters the room last, so that it finds them in place.
void start_in_room(Stage& stage, Words& words) {
    const std::string room = words.next();
    if (!room_exists(room)) fatal("there is no room {}", room);
    if (room_name() != "splash") stage.start();
    set_savefile_settings("current_savefile", 1);
    set_savefile_settings(slot_busy_keys[0], 1);
    clear_chosen_slot();
    create_and_load_savefile();

    const LevelIndex index = return_index_based_on_room_id(room);
    set_savefile_global("level_reached", chapter_of(index));
    loadgame_ext(savefile_vars_level(index) ? index : "1");
    std::string from = "none";
    while (!words.done()) {
        const std::string word = words.next();
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) fatal("{} is not KEY=VALUE", word);
        const std::string key = word.substr(0, equals);
        const std::string value = word.substr(equals + 1);
        if (key == "from") {
            from = value;
        } else if (key == "items") {
            savefile_inventory_vars() = inventory_of(value);
        } else if (key.starts_with("global.")) {
            set_known(&savefile_vars_global(), key.substr(key.find('.') + 1), value_of(value));
        } else if (key.starts_with("settings.")) {
            set_known(&savefile_vars_settings(), key.substr(key.find('.') + 1), value_of(value));
        } else {
            set_known(savefile_vars_level(index), key, value_of(value));
        }
    }
    savegame_settings();
    translator_init();
    if (savefile_vars_level(index)) savegame_ext(index);
    go_to_room_with_loader(from, room);
    // until asks its condition before it plays a frame, so the loader has to be the current room
    // by then; otherwise the wait would end in the old room.
    game().settle();
    if (!stage.until([] { return room_name() != "loader"; })) fatal("the loading room never ended");
}

void save_picture(Stage& stage, const std::string& name) {
    // Goes through the game's own files and so through the stage's PowerLine: a picture counts as
    // a change for "cut any" and "refuse any", and is fatal on a full disk.
    if (game().files.write(name, encode_png(stage.screenshot()))) fatal("cannot write {}", name);
}

void film(Stage& stage, int every) {
    if (every < 1) fatal("wanted a number of frames");
    stage.after_frame = [&stage, every] {
        // Counts from the stage's first frame and not from this command: `film 10` given at frame
        // 25 saves frames 30, 40 and so on. The count runs on through restarts, so a run does not
        // overwrite its own pictures.
        if (stage.frames_played() % every == 0)
            save_picture(stage, fmt::format("film-{:06}.png", stage.frames_played()));
    };
}

// Yes to the N-th change from now of FILE, or of any file: the words "FILE [N]".
std::function<bool(const std::string&)> nth_change(const Stage& stage, const std::string& file, Words& words) {
    // Shared, because std::function copies what it holds, and a copy must go on with the same
    // count.
    auto left = std::make_shared<int>(words.done() ? 1 : static_cast<int>(words.number()));
    if (*left < 1) fatal("wanted a count from 1");
    const std::string path = file == "any" ? std::string() : Files::join(stage.folder(), file);
    // With a count of 2 the first match leaves 1 and says no, the second leaves 0 and says yes,
    // and later ones go below 0 and say no again. That is what makes a refusal hit a single
    // change.
    return [path, left](const std::string& changed) { return (path.empty() || changed == path) && --*left == 0; };
}

// The power fails just before that change: `restart` finds the disk as it was then, and until then the game plays on
// against a disk that refuses everything. "none" calls it off.
void arm_cut(Stage& stage, Words& words) {
    const std::string file = words.next();
    if (file == "none") {
        stage.power.cut_before = {};
        return;
    }
    stage.power.cut_before = nth_change(stage, file, words);
}

// That one change is refused, and the disk takes the rest.
void arm_refusal(Stage& stage, Words& words) {
    const std::string file = words.next();
    stage.power.refuse = nth_change(stage, file, words);
}

// "full": from now on the disk refuses every write, and lets deletions and renames through; "free": it takes every
// change again.
void fill_disk(Stage& stage, Words& words) {
    const std::string state = words.next();
    if (state != "full" && state != "free") fatal("wanted \"full\" or \"free\"");
    stage.power.full = state == "full";
}

void list_entities() {
    const Rect view = room_view();
    fmt::print("{}: view ({}, {}) {} wide\n", room_name(), view.left, view.top, view.width());
    for (const auto& entity : game().world().entities()) {
        if (!entity->exists()) continue;
        fmt::print("  {} ({:.1f}, {:.1f}) state {} {} {:.1f}\n", entity->kind(), entity->x, entity->y, entity->state,
                   entity->sprite() ? entity->sprite()->name : "", entity->image_index);
    }
}

void check(Stage& stage, Words& words, int frames_to_wait) {
    const auto condition = read_condition(stage, words);
    // Before the wait, so that a stray word fails at once and not after thousands of frames.
    words.finish();
    // With 0 frames the condition is asked as things stand and no frame is played. On failure it
    // is asked again for the message, which thus tells the state at the end.
    if (!stage.until([&] { return condition().holds; }, frames_to_wait)) {
        fatal("found {}{}", condition().found,
              frames_to_wait > 0 ? fmt::format(" after {} frames", frames_to_wait) : "");
    }
}

void run_command(Stage& stage, Words& words, const std::string& file) {
    Player player(stage);
    const std::string command = words.next();
    if (command == "frames") return stage.frames(static_cast<int>(words.number()));
    if (command == "tap") return stage.tap(read_point(words));
    if (command == "right-tap") return stage.tap(read_point(words), Button::right);
    if (command == "point") return stage.point_at(read_point(words));
    if (command == "key") return stage.key(key_named(words.next()));
    if (command == "hold") return game().input.press(key_named(words.next()));
    if (command == "release") return game().input.release(key_named(words.next()));
    if (command == "select") return player.select(words.item());
    if (command == "walk") return player.walk(words.number());
    if (command == "turn") return player.turn(words.number());
    if (command == "read") return player.read();
    if (command == "restart") return stage.start();
    if (command == "cut") return arm_cut(stage, words);
    if (command == "refuse") return arm_refusal(stage, words);
    if (command == "disk") return fill_disk(stage, words);
    if (command == "expect") return check(stage, words, 0);
    if (command == "until") return check(stage, words, player.patience);
    if (command == "include") return run_script_file(stage, beside(file, words.next()));
    if (command == "start") return start_in_room(stage, words);
    if (command == "film") return film(stage, static_cast<int>(words.number()));
    if (command == "list") return list_entities();
    if (command == "press") {
        const std::string kind = words.kind();
        return player.press(kind, words.done() ? 1 : static_cast<int>(words.number()));
    }
    if (command == "use") {
        const std::string kind = words.kind();
        if (words.done()) return player.use(kind);
        if (words.next() != "with") fatal("wanted \"with\"");
        return player.use(kind, words.item());
    }
    if (command == "shot") return save_picture(stage, words.next());
    fatal("there is no command {}", command);
}

}  // namespace

void run_script(Stage& stage, std::string_view script, const std::string& file) {
    for_each_line(script, file, [&](const std::string& line) {
        Words words(line);
        run_command(stage, words, file);
        words.finish();
    });
}

void run_script_file(Stage& stage, const std::string& file) { run_script(stage, read_script(file), file); }

// Looks through the script and its includes without running them, because the stage needs the
// answer before it starts. Once the answer is yes, further includes are not opened.
bool script_needs_pixels(const std::string& file) {
    bool needed = false;
    for_each_line(read_script(file), file, [&](const std::string& line) {
        Words words(line);
        const std::string command = words.next();
        needed = needed || command == "shot" || command == "film" ||
                 (command == "include" && script_needs_pixels(beside(file, words.next())));
    });
    return needed;
}

}  // namespace vm::drive

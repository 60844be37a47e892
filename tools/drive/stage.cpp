/*
 * Plays the game frame by frame against simulated surroundings: SimulatedSystem answers its
 * questions, PowerLine passes on or refuses its file changes, and Machine keeps what is reused
 * from one start to the next. start() has to come before frames, taps and keys, which need a
 * running game. A tap or key puts its input in and then plays one frame, and note() writes the
 * same thing down as script lines.
 */
#include "drive/stage.h"

#include "app/content.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/desktop.h"
#include "platform/machine/window.h"

namespace vm::drive {
namespace {

std::string key_name(Key key) {
    if (key == Key::escape) return "escape";
    if (key == Key::backspace) return "backspace";
    return key == Key::space ? "space" : std::string(1, static_cast<char>(key));
}

}  // namespace

void SimulatedSystem::log(std::string_view line) {
    log_lines.emplace_back(line);
    if (on_log) on_log(line);
}

bool SimulatedSystem::ask_yes_no(const std::string& question) {
    questions.push_back(question);
    return answer;
}

void PowerLine::connect(std::shared_ptr<Disk> disk) {
    disk_ = std::move(disk);
    // A cut ends here, and both hooks go, so they have to be set after start(). `full` and the
    // count of changes stay.
    cut_ = false;
    cut_before = {};
    refuse = {};
}

// A file is written beside itself first, and then renamed into place: that is one change, which counts at its start.
// On the way its earlier generation is kept under a name of its own, and a deletion takes that name too.
constexpr std::string_view scratch_suffix = ".new";

bool is_part_of_a_change(const std::string& path) {
    return path.ends_with(scratch_suffix) || path.ends_with(Files::earlier_of(""));
}

bool PowerLine::let_through(const std::string& path, bool needs_room) {
    // The change that brings the cut is itself lost and not counted. A write that a full disk
    // turns away is not put to `refuse`, so a count kept there does not move.
    if (!cut_ && cut_before && cut_before(path)) cut_ = true;
    if (!cut_ && ((full && needs_room) || (refuse && refuse(path)))) return false;
    if (!cut_) ++changes_;
    return !cut_;
}

std::error_code PowerLine::make_folders(const std::string& folder) {
    return cut_ || full ? std::make_error_code(std::errc::io_error) : disk_->make_folders(folder);
}

std::error_code PowerLine::write(const std::string& path, std::string_view bytes) {
    // The hooks hear the final name: a write of "a.new" is asked about as "a".
    const std::string file =
        path.ends_with(scratch_suffix) ? path.substr(0, path.size() - scratch_suffix.size()) : path;
    return let_through(file, /*needs_room=*/true) ? disk_->write(path, bytes)
                                                  : std::make_error_code(std::errc::io_error);
}

std::error_code PowerLine::sync(const std::string& path) {
    return cut_ ? std::make_error_code(std::errc::io_error) : disk_->sync(path);
}

std::error_code PowerLine::rename(const std::string& from, const std::string& to) {
    // Renaming "a.new" to "a" ends a write that was counted when it began, so just a cut stops it.
    // Other renames count as changes, under their old name.
    if (cut_ || (!from.ends_with(scratch_suffix) && !let_through(from, /*needs_room=*/false)))
        return std::make_error_code(std::errc::io_error);
    return disk_->rename(from, to);
}

std::error_code PowerLine::link(const std::string& from, const std::string& to) {
    return cut_ ? std::make_error_code(std::errc::io_error) : disk_->link(from, to);
}

std::error_code PowerLine::remove(const std::string& path) {
    if (cut_) return std::make_error_code(std::errc::io_error);
    // Deleting what is not there changes nothing.
    if (is_part_of_a_change(path) || !disk_->exists(path)) return disk_->remove(path);
    return let_through(path, /*needs_room=*/false) ? disk_->remove(path) : std::make_error_code(std::errc::io_error);
}

// What outlasts a restart.
struct Stage::Machine {
    std::optional<Files> files;
    std::optional<SpriteCatalog> sprites;
    std::optional<Window> window;
    Renderer discarding;
};

Stage::Stage(std::string working_folder)
    : content(game_content()), folder_(std::move(working_folder)), machine_(std::make_unique<Machine>()) {}

// Defined here because the header merely declares Machine, and unique_ptr needs the complete type
// to delete it.
Stage::~Stage() = default;

void Stage::start(std::string_view room) {
    if (game_) note("restart");
    // The game was given *machine.files, which emplace destroys below, so it has to go first.
    game_.reset();
    system.log_lines.clear();
    Machine& machine = *machine_;
    power.connect(disk);
    machine.files.emplace(power, folder_, data_folder_beside_program());
    if (!machine.sprites) machine.sprites.emplace(*machine.files);
    if (pixels && !machine.window && real_window) {
        machine.window.emplace(Window::Mode::on_screen, "Vellamore", static_cast<int>(real_window->x),
                               static_cast<int>(real_window->y));
    }
    if (pixels && !machine.window) machine.window.emplace(Window::Mode::off_screen, "", 64, 64);

    Renderer& renderer = pixels ? machine.window->renderer() : machine.discarding;
    // Each start gets a seed of its own, yet a script sees the same ones again on the next run:
    // seed 1 gives 1, then 1000004, then 2000007.
    game_ = std::make_unique<Game>(Ports{*machine.files, system, renderer, *machine.sprites, services},
                                   make_silent_audio_device(), content, seed + 1'000'003 * starts_++);
    game_->enter(room);
}

void Stage::frames(int count) {
    for (int i = 0; i < count; ++i) {
        game_->settle();
        // Read before the frame, which may itself change the room, so that the message below names
        // the one that was being played.
        const std::string room = room_name();
        system.time += seconds_per_frame;
        ++frames_played_;
        if (pixels && real_window) {
            play_frame(*machine_->window, *game_, seconds_per_frame);
        } else {
            game_->frame(seconds_per_frame);
        }
        // As the desktop's loop stops.
        if (game_->ended) game_->close();
        // Emptied each frame, so a late texture is blamed on the frame that drew it. The loader
        // room is allowed to bring them in.
        const auto late = std::exchange(game_->graphics().groups_uploaded_by_drawing, {});
        if (!late.empty() && room != "loader" && !allow_late_textures) {
            fatal("The texture group {} was first needed while playing {}.", late.front(), room);
        }
        if (after_frame) after_frame();
    }
}

bool Stage::until(const std::function<bool()>& condition, int most) {
    for (int i = 0; i < most && !condition(); ++i) frames();
    return condition();
}

void Stage::point_at(Point point) { game_->input.move_pointer({point.x / gui_width(), point.y / gui_height()}); }

void Stage::note(std::string_view line) {
    if (!on_input) return;
    // With 130 frames played and 100 noted, "frames 30" goes before the line.
    if (frames_played_ > frames_noted_) on_input(fmt::format("frames {}", frames_played_ - frames_noted_));
    frames_noted_ = frames_played_;
    on_input(line);
}

void Stage::tap(Point point, Button button) {
    note(fmt::format("{} {} {}", button == Button::left ? "tap" : "right-tap", point.x, point.y));
    // The tap's own frame is part of the tap command, so it must not turn up in the next "frames
    // N" as well.
    ++frames_noted_;
    point_at(point);
    game_->input.press(button);
    game_->input.release(button);
    frames();
}

void Stage::key(Key key) {
    note("key " + key_name(key));
    ++frames_noted_;
    game_->input.press(key);
    game_->input.release(key);
    frames();
}

Image Stage::screenshot() {
    if (!pixels) fatal("A screenshot needs a stage with pixels.");
    return game_->graphics().screenshot();
}

bool Stage::logged(std::string_view text) const {
    return std::ranges::any_of(system.log_lines, [&](const std::string& line) { return line.find(text) != line.npos; });
}

Point on_screen(Point in_room) {
    const Rect view = room_view();
    // The inverse of in_room in the player: with a view from x 100 and 400 wide, room x 300 gives
    // (300 - 100) / 400 = 0.5 of the GUI's width.
    return {(in_room.x - view.left) / view.width() * gui_width(),
            (in_room.y - view.top) / view.height() * gui_height()};
}

}  // namespace vm::drive

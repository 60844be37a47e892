// vellamore-bench: plays the episode and the dearest scenes, and prints what they cost as "name value" lines.
// Each phase runs in a process of its own, so that none inherits another's memory or windows.

#include <fcntl.h>
#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include "drive/scratch_folder.h"
#include "drive/script.h"
#include "frontend/pause_menu.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/desktop.h"
#include "runtime/runtime.h"

namespace vm::bench {
namespace {

using drive::ScratchFolder;
using drive::Stage;

constexpr const char* episode = VELLAMORE_SCRIPTS_DIR "/episode.drive";
// Turning every frame into pixels would take minutes and tell no more.
constexpr int frames_between_samples = 5;
// The unit is timed again after so many samples, so that a machine that grows busier moves both alike.
constexpr int samples_between_units = 10;

// The window sizes that players have most: the game's own, and the two common large screens.
constexpr Point window_sizes[] = {{1366, 768}, {1920, 1080}, {2560, 1440}};

// The scenes played in a real window. A room is timed once its opening cover has gone.
constexpr int frames_after_entry = 30;
// They end in the still pause menu, once its fade has ended.
constexpr const char* window_scenes_to_the_pause = R"(
start level_1_0 room_start_dialog_played=1 global.how_to_play_offered=1
frames 60
start level_1_1 from=level_1_0 global.how_to_play_offered=1
frames 60
start level_2_0 fly_in_cutscene_played=1 settings.rating_given=1
until free
frames 60
key escape
frames 60
)";
// The still pause menu is held so long at the game's own pace, to see how much of the machine it takes.
constexpr double idle_seconds = 5;
constexpr const char* window_scenes_after_the_pause = R"(
start level_3_0 global.how_to_play_offered=1
frames 60
start level_3_0_1 from=level_3_0
frames 60
start level_3_1 from=level_3_0
frames 60
start level_3_2 from=level_3_1
frames 60
start level_4_0 from=level_4_1
frames 60
start level_4_1 from=level_4_0
frames 60
start level_1_0_2 from=level_1_0 window_unlocked=1 dream_catcher_installed=1 missing_dream_catcher_piece_installed=1 dreamcatcher_big_ring_state=4 dreamcatcher_middle_ring_state=4 dreamcatcher_left_ring_state=9 dreamcatcher_right_ring_state=11 items=1 room_start_dialog_played=1 global.how_to_play_offered=1
until free
use 1_0_2_ring_right
until level planets_cutscene_done 1
)";

// The screens where little moves, each held as the still pause menu is, after the script that leads to it.
struct StillScreen {
    const char* name;
    const char* script;
};
constexpr StillScreen still_screens[] = {
    {"title", R"(start level_1_0 room_start_dialog_played=1 global.how_to_play_offered=1 global.level_2_unlocked=1
until free
key escape
frames 40
press pause_exit_text
until room menu
frames 150
)"},
    {"menu_settings", "press menu_settings_text\nframes 30\n"},
    {"level_select", "key backspace\nframes 30\npress menu_select_level_text\nframes 30\n"},
    {"end_screen", "start end_of_ep\nframes 60\n"},
};

double now_ms() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> values) {
    if (values.empty()) fatal("Nothing was measured.");
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void report(std::string_view name, double value) {
    fmt::print("{} {:.1f}\n", name, value);
    std::fflush(stdout);
}

void finish_drawing() {
    game().graphics().finished_picture();
    game().graphics().renderer().finish();
}

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);  // all the threads of the process, the renderer's too
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Plays on at the game's pace, as the desktop loop does, and gives the per cent of one core that it took.
double cpu_per_cent_playing_for(Stage& stage, double seconds) {
    const double began = now_ms();
    const double cpu_began = cpu_seconds();
    auto due = std::chrono::steady_clock::now();
    while (now_ms() - began < seconds * 1000) {
        stage.frames();
        due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1 / game().speed));
        std::this_thread::sleep_until(due);
    }
    return (cpu_seconds() - cpu_began) / ((now_ms() - began) / 1000) * 100;
}

double peak_memory_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

std::string size_name(Point size) { return fmt::format("{}x{}", size.x, size.y); }

// A process that the bench starts, in a process group of its own. It ends with the bench however the bench ends: the
// system sends it SIGTERM when the bench dies, so that it can end as it should (a virtual screen takes its display's
// lock with it) and ends its own children in turn.
class Child {
public:
    // With `quiet`, its output goes nowhere. `keep_open` stays open in it, across the exec.
    explicit Child(std::vector<std::string> arguments, bool quiet = false, int keep_open = -1) {
        std::vector<char*> pointers;
        for (std::string& argument : arguments) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        const pid_t bench = getpid();
        pid_ = fork();
        if (pid_ < 0) fatal("Cannot start {}.", arguments[0]);
        // Both sides put it in its group, so that it is there before either goes on: a child that has not yet run
        // would otherwise miss the bench's SIGTERM to the group, and end only by SIGKILL.
        if (pid_ > 0) {
            setpgid(pid_, pid_);
            return;
        }
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The bench may have ended before that took hold.
        if (getppid() != bench) std::_Exit(1);
        if (quiet) {
            const int nowhere = open("/dev/null", O_WRONLY);
            dup2(nowhere, STDOUT_FILENO);
            dup2(nowhere, STDERR_FILENO);
        }
        if (keep_open >= 0) fcntl(keep_open, F_SETFD, 0);
        execvp(pointers[0], pointers.data());
        std::_Exit(127);
    }
    Child(const Child&) = delete;
    ~Child() { stop(); }

    // Its exit status, once it has ended by itself.
    int wait() {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return status;
    }

    // SIGTERM to its group, and SIGKILL only when it has not ended within a few seconds.
    void stop() {
        if (pid_ < 0) return;
        kill(-pid_, SIGTERM);
        for (int tries = 0; tries < 100; ++tries) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) return void(pid_ = -1);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(-pid_, SIGKILL);
        wait();
    }

private:
    pid_t pid_ = -1;
};

// Runs this program again with these arguments, and waits for it. Its lines go straight to our output.
void run_phase(std::vector<std::string> arguments) {
    const std::string name = arguments[0];
    arguments.insert(arguments.begin(), std::filesystem::read_symlink("/proc/self/exe"));
    Child phase(std::move(arguments));
    const int status = phase.wait();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fatal("The phase {} failed.", name);
}

// A virtual screen large enough for the largest window, for a machine with no display.
class VirtualScreen {
public:
    VirtualScreen() {
        int pipe_ends[2];
        if (pipe2(pipe_ends, O_CLOEXEC) != 0)
            fatal("Cannot start Xvfb, which plays the game where there is no display.");
        // It picks a free display, and says which once it takes connections.
        server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipe_ends[1]), "-screen", "0",
                                                 "2600x1500x24", "-nolisten", "tcp"},
                        /*quiet=*/true, pipe_ends[1]);
        close(pipe_ends[1]);
        std::string number;
        char letter = 0;
        while (read(pipe_ends[0], &letter, 1) == 1 && letter != '\n') number += letter;
        close(pipe_ends[0]);
        if (number.empty()) fatal("Cannot start Xvfb, which plays the game where there is no display.");
        display_ = ":" + number;
    }

    const std::string& display() const { return display_; }

private:
    std::optional<Child> server_;
    std::string display_;
};

// All that the game does before its first frame shows, in a process of its own.
void show_first_frame() {
    const ScratchFolder folder;
    const auto sound_card = open_audio_device();
    Stage stage(folder.path());
    stage.pixels = true;
    stage.start();
    stage.frames();
    finish_drawing();
    std::filesystem::remove_all(folder.path());
    std::_Exit(0);
}

double start_ms() {
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        const double begin = now_ms();
        run_phase({"--first-frame"});
        times.push_back(now_ms() - begin);
    }
    return median(times);
}

void measure_logic() {
    const ScratchFolder folder;
    Stage stage(folder.path());
    int frames = 0;
    stage.after_frame = [&] { ++frames; };
    const double begin = now_ms();
    stage.start();
    drive::run_script_file(stage, episode);
    report("episode_frames", frames);
    report("logic_speed", frames * 1000.0 / 30 / (now_ms() - begin));
}

// One half-clear picture over the whole screen, by the same way as every other.
class Unit {
public:
    Unit() {
        draw_into(picture_, [] { draw_clear({200, 150, 90}, 0.5); });
    }

    void time() {
        constexpr int layers = 20;
        finish_drawing();
        const double begin = now_ms();
        draw_into(target_, [&] {
            for (int i = 0; i < layers; ++i) draw_surface(picture_, 0, 0);
        });
        finish_drawing();
        times_.push_back((now_ms() - begin) / layers);
    }

    double ms() const { return median(times_); }

private:
    Surface picture_ = surface_create(1366, 768);
    Surface target_ = surface_create(1366, 768);
    std::vector<double> times_;
};

std::string what_is_showing() {
    if (globals().g_show_settings && instance_exists<pause_game>()) {
        return less(the<pause_game>().pauseEffectAmount, 1) ? "effect.pause_fade" : "effect.pause_menu";
    }
    const bool planets = instance_exists("1_0_2_planets_radial_blur") && !get_savefile_var("planets_cutscene_done");
    return planets ? "effect.planets_show" : "room." + room_name();
}

// Watches every frame of a game with pixels.
struct Meter {
    std::map<std::string, std::vector<double>> frame_ms;  // by room or effect
    int draw_calls = 0;
    double load_ms = 0;
    bool every_frame = false;  // else only a sample of the rooms' frames is turned into pixels
    std::function<void()> after_sample;

    std::string last_room;
    std::string last_showing;
    double frame_began = now_ms();
    std::optional<double> loading_began;
    int frames = 0;
    int frames_in_room = 0;

    void after_frame() {
        const bool same_room = std::exchange(last_room, room_name()) == room_name();
        frames_in_room = same_room ? frames_in_room + 1 : 0;
        const bool loading = room_name() == "loader" && !instance_exists<loading_light>();
        if (loading && !loading_began) loading_began = frame_began;
        if (!loading && loading_began) load_ms = std::max(load_ms, now_ms() - *std::exchange(loading_began, {}));

        // Read before the unit is timed, whose draw would count with the frame's.
        draw_calls = std::max(draw_calls, game().graphics().draw_calls());
        // Read after the frame: the frame that ends the fade already shows the still menu, but the fade's work is in
        // it, so it counts with the fade.
        const std::string now_showing = what_is_showing();
        const bool ends_fade = std::exchange(last_showing, now_showing) == "effect.pause_fade";
        const std::string showing = ends_fade ? "effect.pause_fade" : now_showing;
        const bool sampled = every_frame || showing.starts_with("effect") || ++frames % frames_between_samples == 0;
        if (loading || sampled) {
            finish_drawing();
            const bool settled = !every_frame || frames_in_room >= frames_after_entry;
            // The loading room's closing wait is timed with the loading.
            const bool playing = same_room && !loading && settled && (!every_frame || room_name() != "loader");
            if (playing) frame_ms[showing].push_back(now_ms() - frame_began);
            // Never in a loading, whose time it would lengthen.
            if (playing && after_sample) after_sample();
        }
        frame_began = now_ms();
    }
};

double report_dearest(const Meter& meter, std::string_view prefix, std::string_view name, double unit,
                      std::string_view suffix = "") {
    double dearest = 0;
    for (const auto& [what, times] : meter.frame_ms) {
        if (!what.starts_with(prefix)) continue;
        report(fmt::format("{}.{}{}", name, what.substr(prefix.size()), suffix), median(times) / unit);
        dearest = std::max(dearest, median(times) / unit);
    }
    return dearest;
}

void measure_with_pixels() {
    const ScratchFolder folder;
    Stage stage(folder.path());
    stage.pixels = true;
    stage.start();
    Unit unit;
    Meter meter;
    int samples = 0;
    meter.after_sample = [&] {
        if (samples++ % samples_between_units == 0) unit.time();
    };
    stage.after_frame = [&] { meter.after_frame(); };
    drive::run_script_file(stage, episode);
    // Long enough for the still menu after the fade to give a median of many frames.
    drive::run_script(
        stage, "start level_2_0 fly_in_cutscene_played=1 settings.rating_given=1\nuntil free\nkey escape\nframes 90",
        "pause");
    stage.after_frame = {};

    fmt::print("layer_ms {:.2f}\n", unit.ms());
    report("frame_cost", report_dearest(meter, "room.", "frame_cost", unit.ms()));
    report("effect_cost", report_dearest(meter, "effect.", "effect_cost", unit.ms()));
    report("draw_calls", meter.draw_calls);
    report("load_ms", meter.load_ms);
    report("peak_memory_mb", peak_memory_mb());
}

// What the player waits for in each frame at that window size: drawing, and showing it in the window.
void measure_in_window(Point size) {
    const ScratchFolder folder;
    Stage stage(folder.path());
    stage.pixels = true;
    stage.real_window = size;
    stage.start();
    Unit unit;
    Meter meter;
    meter.every_frame = true;
    int samples = 0;
    meter.after_sample = [&] {
        if (samples++ % samples_between_units == 0) unit.time();
    };
    stage.after_frame = [&] { meter.after_frame(); };
    drive::run_script(stage, window_scenes_to_the_pause, "scenes");
    if (what_is_showing() != "effect.pause_menu") fatal("The pause menu is not standing still.");
    stage.after_frame = {};
    const double idle_cpu = cpu_per_cent_playing_for(stage, idle_seconds);
    meter.frame_began = now_ms();
    stage.after_frame = [&] { meter.after_frame(); };
    drive::run_script(stage, window_scenes_after_the_pause, "scenes");
    stage.after_frame = {};
    std::vector<std::pair<std::string, double>> still_cpu;
    for (const StillScreen& screen : still_screens) {
        drive::run_script(stage, screen.script, screen.name);
        still_cpu.emplace_back(screen.name, cpu_per_cent_playing_for(stage, idle_seconds));
    }

    const std::string suffix = "." + size_name(size);
    report("idle_cpu.pause_menu" + suffix, idle_cpu);
    for (const auto& [name, cpu] : still_cpu) report(fmt::format("idle_cpu.{}{}", name, suffix), cpu);
    // The frame of the fade that keeps the player waiting longest, the first one in particular.
    report("first_frame_ms.pause_fade" + suffix, std::ranges::max(meter.frame_ms.at("effect.pause_fade")));
    // Not a figure to meet: it says how busy the machine was.
    fmt::print("layer_ms{} {:.2f}\n", suffix, unit.ms());
    const double rooms = report_dearest(meter, "room.", "busy_ms.room", 1, suffix);
    const double effects = report_dearest(meter, "effect.", "busy_ms.effect", 1, suffix);
    report("busy_ms" + suffix, std::max(rooms, effects));
}

void measure_in_window(std::string_view size) {
    int width = 0, height = 0;
    if (std::sscanf(std::string(size).c_str(), "%dx%d", &width, &height) != 2) fatal("No window size: {}", size);
    measure_in_window(Point{width * 1.0, height * 1.0});
}

// A real display if there is one, else a virtual one of its own.
void run_in_window(Point size) {
    if (std::getenv("DISPLAY")) return run_phase({"--window", size_name(size)});
    const VirtualScreen screen;
    setenv("DISPLAY", screen.display().c_str(), 1);
    run_phase({"--window", size_name(size)});
    unsetenv("DISPLAY");
}

// One game, which begins again from the splash with its saves gone.
void measure_repeats() {
    const ScratchFolder folder;
    Stage stage(folder.path());
    stage.pixels = true;
    stage.start();
    for (int round = 1; round <= 3; ++round) {
        drive::run_script_file(stage, episode);
        finish_drawing();
        stage.system.log_lines = std::vector<std::string>();
        const struct mallinfo2 heap = mallinfo2();
        report(fmt::format("heap_after_episode_{}_mb", round),
               static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20));
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove_all(entry);
        game().enter("splash");
    }
}

}  // namespace
}  // namespace vm::bench

int main(int argc, char** argv) {
    using namespace vm::bench;
    // As the game itself does. A phase, which is this program again, does it too; the phases and the virtual screen end
    // with the bench, each by SIGTERM (see Child).
    vm::set_up_process();
    try {
        const std::vector<std::string_view> arguments(argv + 1, argv + argc);
        const auto phase = [&](std::string_view name) { return !arguments.empty() && arguments[0] == name; };
        if (phase("--first-frame")) show_first_frame();
        if (phase("--logic")) return measure_logic(), 0;
        if (phase("--episode")) return measure_with_pixels(), 0;
        if (phase("--repeats")) return measure_repeats(), 0;
        if (phase("--window") && arguments.size() == 2) return measure_in_window(arguments[1]), 0;
        if (!arguments.empty() && !phase("--windows")) vm::fatal("Unknown arguments.");

        if (arguments.empty()) {
            report("start_ms", start_ms());
            run_phase({"--logic"});
            run_phase({"--episode"});
        }
        for (const vm::Point size : window_sizes) run_in_window(size);
        if (arguments.empty()) run_phase({"--repeats"});
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}

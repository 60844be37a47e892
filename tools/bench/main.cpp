// vellamore-bench: plays the whole episode several times over, and prints what it cost as "name value" lines.

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "drive/scratch_folder.h"
#include "drive/script.h"
#include "platform/graphics/graphics.h"
#include "runtime/runtime.h"

namespace vm::bench {
namespace {

using drive::ScratchFolder;
using drive::Stage;

constexpr const char* episode = VELLAMORE_SCRIPTS_DIR "/episode.drive";
// Turning every frame into pixels would take minutes and tell no more.
constexpr int frames_between_samples = 5;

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
        const pid_t child = fork();
        if (child == 0) std::_Exit(execl("/proc/self/exe", "vellamore-bench", "--first-frame", nullptr));
        int status = 0;
        if (waitpid(child, &status, 0) != child || status != 0) fatal("The game did not start.");
        times.push_back(now_ms() - begin);
    }
    return median(times);
}

double logic_speed() {
    const ScratchFolder folder;
    Stage stage(folder.path());
    int frames = 0;
    stage.after_frame = [&] { ++frames; };
    const double begin = now_ms();
    stage.start();
    drive::run_script_file(stage, episode);
    report("episode_frames", frames);
    return frames * 1000.0 / 30 / (now_ms() - begin);
}

// One half-clear picture over the whole screen, by the same way as every other.
double layer_ms() {
    constexpr int layers = 20;
    const Surface picture = surface_create(1366, 768);
    draw_into(picture, [] { draw_clear({200, 150, 90}, 0.5); });
    const Surface target = surface_create(1366, 768);
    std::vector<double> times;
    for (int run = 0; run < 31; ++run) {
        finish_drawing();
        const double begin = now_ms();
        draw_into(target, [&] {
            for (int i = 0; i < layers; ++i) draw_surface(picture, 0, 0);
        });
        finish_drawing();
        times.push_back((now_ms() - begin) / layers);
    }
    return median(times);
}

// Watches every frame of a game with pixels.
struct Meter {
    std::map<std::string, std::vector<double>> frame_ms;  // by room or effect
    int draw_calls = 0;
    double load_ms = 0;

    std::string last_room;
    double frame_began = now_ms();
    std::optional<double> loading_began;
    int frames = 0;

    static std::string what_is_showing() {
        if (globals().g_show_settings) return "effect.pause_fade";
        const bool planets = instance_exists("1_0_2_planets_radial_blur") && !get_savefile_var("planets_cutscene_done");
        return planets ? "effect.planets_show" : "room." + room_name();
    }

    void after_frame() {
        const bool same_room = std::exchange(last_room, room_name()) == room_name();
        const bool loading = room_name() == "loader" && !instance_exists<loading_light>();
        if (loading && !loading_began) loading_began = frame_began;
        if (!loading && loading_began) load_ms = std::max(load_ms, now_ms() - *std::exchange(loading_began, {}));

        const std::string showing = what_is_showing();
        if (loading || showing.starts_with("effect") || ++frames % frames_between_samples == 0) {
            finish_drawing();
            if (same_room) frame_ms[showing].push_back(now_ms() - frame_began);
        }
        draw_calls = std::max(draw_calls, game().graphics().draw_calls());
        frame_began = now_ms();
    }
};

void report_dearest(const Meter& meter, std::string_view prefix, std::string_view name, double unit) {
    double dearest = 0;
    for (const auto& [what, times] : meter.frame_ms) {
        if (!what.starts_with(prefix)) continue;
        report(fmt::format("{}.{}", name, what.substr(prefix.size())), median(times) / unit);
        dearest = std::max(dearest, median(times) / unit);
    }
    report(name, dearest);
}

void measure_with_pixels() {
    const ScratchFolder folder;
    Stage stage(folder.path());
    stage.pixels = true;
    stage.start();
    Meter meter;
    stage.after_frame = [&] { meter.after_frame(); };
    drive::run_script_file(stage, episode);
    drive::run_script(
        stage, "start level_2_0 fly_in_cutscene_played=1 settings.rating_given=1\nuntil free\nkey escape\nframes 30",
        "pause");
    stage.after_frame = {};

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double unit = layer_ms();
    fmt::print("layer_ms {:.2f}\n", unit);
    report_dearest(meter, "room.", "frame_cost", unit);
    report_dearest(meter, "effect.", "effect_cost", unit);
    report("draw_calls", meter.draw_calls);
    report("peak_memory_mb", static_cast<double>(usage.ru_maxrss) / 1024);
    report("load_ms", meter.load_ms);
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
    try {
        if (argc == 2 && std::string_view(argv[1]) == "--first-frame") show_first_frame();
        report("start_ms", start_ms());
        report("logic_speed", logic_speed());
        measure_with_pixels();
        measure_repeats();
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}

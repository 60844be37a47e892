// vellamore-soak: shows that no way of playing gets a player stuck. See docs/testing.md.

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "drive/scratch_folder.h"
#include "drive/script.h"
#include "soak/solver.h"
#include "soak/wild.h"

namespace vm::soak {
namespace {

// The folder macro is joined to the file name as a string literal at compile time, but the script
// is read at run time, so that folder has to exist on the machine that runs the soak.
constexpr const char* episode = VELLAMORE_SCRIPTS_DIR "/episode.drive";
// Several times what the longest chapter takes the solver.
constexpr int frames_to_finish = 45'000;

// The power is cut by the game's own power line, never inside a write, so nothing needs to wait for the medium.
struct QuickDisk : Disk {
    std::error_code sync(const std::string&) override { return {}; }
};

// Bases are built in the order listed, so with ScratchFolder first, path() is ready when it is
// handed to Stage, and the folder outlives the Stage on destruction.
struct Run : drive::ScratchFolder, drive::Stage {
    explicit Run(std::uint64_t game_seed) : Stage(path()) {
        seed = game_seed;
        disk = std::make_shared<QuickDisk>();
    }

    // Starts the game and plays the walkthrough up to the given frame. The hook throws FarEnough
    // through the script runner, which ends it at that frame. If the script ends first, the method
    // just returns, which is how length_of_episode gets the full length.
    void follow_walkthrough(std::int64_t until_frame) {
        struct FarEnough {};
        after_frame = [&] {
            if (frames_played() >= until_frame) throw FarEnough{};
        };
        start();
        try {
            drive::run_script_file(*this, episode);
        } catch (const FarEnough&) {
        }
        // The hook refers to this call's locals and would go on throwing in later play, so it is
        // removed before the method returns.
        after_frame = {};
    }
};

std::string script_of(std::uint64_t seed) { return fmt::format("stuck-{}.drive", seed); }

// Fatal when the game fails or the chapter cannot be finished. The script is written as it goes, to survive a crash.
void soak(std::uint64_t seed, std::int64_t episode_frames, Tally& tally) {
    std::ofstream script(script_of(seed));
    script << "# seeds: " << seed << std::endl;
    // The starting point and the wild play both draw from this one generator, so a seed repeats
    // its play only while the draws keep their number and order.
    std::mt19937_64 dice(seed);
    Run run(seed);
    run.on_input = [&](std::string_view line) { script << line << std::endl; };
    run.follow_walkthrough(static_cast<std::int64_t>(dice() % episode_frames));
    play_wildly(run, dice, 2000 + static_cast<int>(dice() % 2000), tally);

    run.note("# From here on the solver plays.");
    int chapter = 0;
    // The chapter stays 0 until the solver is out of the menus, then holds the chapter to be
    // finished. Begun in chapter 2, the run succeeds once current_chapter() gives 3 or more.
    // Nothing lies above the end screen's 5, so there the goal is the menu.
    for (const auto end = run.frames_played() + frames_to_finish; run.frames_played() < end;) {
        expect_chapter_reached();
        if (chapter == 0) chapter = current_chapter();
        if (chapter == 5 ? room_name() == "menu" : current_chapter() > chapter) return;
        solve_a_step(run);
    }
    run.note(fmt::format("until not room {}", room_name()));
    fatal("stuck in {}", room_name());
}

// Shared by all the seeds' processes.
struct SharedTally {
    // Atomic because seeds that end at the same moment add to the counts from different processes.
    std::atomic<std::int64_t> cuts_inside_frames, cuts_between_frames, checks, full_disks, full_disks_checked;
};

// In a process of its own, so that a crash is one failure among others.
pid_t start_seed(std::uint64_t seed, std::int64_t episode_frames, SharedTally& shared) {
    // Text still in the buffer would be copied into the child by fork and printed a second time
    // when the child exits.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) fatal("Cannot start a process.");
    if (child > 0) return child;
    int status = 0;
    Tally tally;
    try {
        soak(seed, episode_frames, tally);
    } catch (const std::exception& error) {
        fmt::print("seed {}: {}\n", seed, error.what());
        status = 1;
    }
    shared.cuts_inside_frames += tally.cuts_inside_frames;
    shared.cuts_between_frames += tally.cuts_between_frames;
    shared.checks += tally.checks;
    shared.full_disks += tally.full_disks;
    shared.full_disks_checked += tally.full_disks_checked;
    // The child must end here: returning would take it into the loop of soak_all, where it would
    // start seeds of its own.
    std::exit(status);
}

std::int64_t length_of_episode() {
    Run run(1);
    run.follow_walkthrough(std::numeric_limits<std::int64_t>::max());
    return run.frames_played();
}

int soak_all(unsigned first, unsigned last, unsigned jobs) {
    // Ordinary memory is duplicated by fork, so the children's sums would be lost to the parent. A
    // shared mapping is seen by both.
    void* memory = mmap(nullptr, sizeof(SharedTally), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) fatal("Cannot share memory between the seeds.");
    SharedTally& shared = *new (memory) SharedTally{};
    const std::int64_t episode_frames = length_of_episode();
    std::map<pid_t, unsigned> running;
    int finished = 0, stuck = 0;
    // Starts seeds until `jobs` of them run, then waits for one to end before starting the next.
    // With seeds 1-3 and two jobs, 1 and 2 start, and 3 starts when either ends. With jobs at 0
    // there would be no child to wait for, so main refuses that.
    for (unsigned next = first; next <= last || !running.empty();) {
        if (next <= last && running.size() < jobs) {
            running[start_seed(next, episode_frames, shared)] = next;
            ++next;
            continue;
        }
        int status = 0;
        const unsigned seed = running.extract(::wait(&status)).mapped();
        // The wait status is 0 only after a normal exit with code 0, so a child killed by a signal
        // counts as stuck too.
        if (status == 0) {
            ++finished;
            std::filesystem::remove(script_of(seed));
        } else {
            ++stuck;
            // The frames after the last tap are not written yet.
            std::ofstream(script_of(seed), std::ios::app) << "frames 6000\n";
            fmt::print("seed {0} failed: vellamore-drive --seed {0} {1}\n", seed, script_of(seed));
        }
    }
    fmt::print(
        "{} finished, {} stuck; {} power cuts inside frames and {} between them, {} of them followed by a check "
        "of the continued game; {} stretches of full disk, {} of them followed by a restart from the menu that "
        "found the game as the menu held it\n",
        finished, stuck, shared.cuts_inside_frames.load(), shared.cuts_between_frames.load(), shared.checks.load(),
        shared.full_disks.load(), shared.full_disks_checked.load());
    return stuck == 0 ? 0 : 1;
}

}  // namespace
}  // namespace vm::soak

int main(int argc, char** argv) {
    unsigned first = 0, last = 0;
    // hardware_concurrency() may give 0 when the number is unknown.
    unsigned jobs = std::max(1U, std::thread::hardware_concurrency());
    const bool understood =
        (argc == 3 || (argc == 5 && std::string_view(argv[3]) == "-j" && std::sscanf(argv[4], "%u", &jobs) == 1)) &&
        std::string_view(argv[1]) == "--seeds" && std::sscanf(argv[2], "%u-%u", &first, &last) == 2 && first <= last &&
        jobs > 0;
    if (!understood) {
        fmt::print(stderr, "usage: vellamore-soak --seeds A-B [-j JOBS]\n");
        return 2;
    }
    try {
        return vm::soak::soak_all(first, last, jobs);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}

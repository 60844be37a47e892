/*
 * Gives the baking tools their file access, parallel loop, picture cache and error exit. Rendering
 * ties most of it together: the SVG text is hashed into a cache name, an outside program draws it
 * under a scratch name, and a rename puts the finished picture in place.
 */
#include "bake/workshop.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "platform/fatal.h"

namespace vm::bake {
namespace {

// The thread id keeps threads and processes that write the same file apart. The scratch file lies
// beside its target, so a rename can replace it in one step.
fs::path scratch_name(const fs::path& path, std::string_view extension) {
    return fmt::format("{}.{}{}", path.string(), gettid(), extension);
}

bool run_program(std::vector<std::string> words) {
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
        fatal("cannot run {}", words[0]);
    }
    int status = 0;
    // A zero status means a normal exit with code 0; death by a signal also gives false.
    return waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

std::string read_file(const fs::path& path) {
    const std::ifstream file(path, std::ios::binary);
    if (!file) fatal("cannot read {}", path.string());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

void write_file(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    const fs::path scratch = scratch_name(path, ".part");
    // The flush brings a write error, such as a full disk, to light before the rename.
    if (!(std::ofstream(scratch, std::ios::binary) << bytes << std::flush)) fatal("cannot write {}", path.string());
    fs::rename(scratch, path);
}

std::vector<fs::path> find_files(const fs::path& folder, std::string_view prefix, std::string_view extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& path = entry.path();
        if (path.extension() == extension && path.filename().string().starts_with(prefix)) files.push_back(path);
    }
    std::ranges::sort(files);
    return files;
}

std::string content_hash(std::string_view bytes) {
    // The length in hex follows the hash, so texts of different lengths never share a name.
    return fmt::format("{:016x}{:x}", std::hash<std::string_view>{}(bytes), bytes.size());
}

void in_parallel(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next = 0;
    std::vector<std::future<void>> workers;
    // `hardware_concurrency` may return 0, hence the minimum of one. Three jobs on eight cores
    // start three threads.
    while (workers.size() < std::min<std::size_t>(count, std::max(1U, std::thread::hardware_concurrency()))) {
        workers.push_back(std::async(std::launch::async, [&] {
            for (std::size_t index = next++; index < count; index = next++) job(index);
        }));
    }
    // `get` rethrows a job's exception. That worker has stopped, but the others go on through the
    // remaining indices, and their futures wait for them before `next` goes away.
    for (auto& worker : workers) worker.get();
}

Image render_svg(const std::string& svg, const fs::path& cache) {
    const fs::path cached = cache / "pictures" / (content_hash(svg) + ".png");
    if (!fs::exists(cached)) {
        const fs::path input = scratch_name(cached, ".svg");
        const fs::path output = scratch_name(cached, ".part");
        // Also creates the folder that rsvg-convert writes its output into.
        write_file(input, svg);
        const bool rendered = run_program({"rsvg-convert", "-o", output, input});
        fs::remove(input);
        if (!rendered) fatal("rsvg-convert cannot draw it");
        fs::rename(output, cached);
    }
    return decode_png(read_file(cached), cached.string());
}

int run_tool(const std::function<void()>& body) {
    try {
        body();
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}

}  // namespace vm::bake

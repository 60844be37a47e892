#pragma once

// What the baking tools share: files, a cache of finished work, and a way to use every core.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/image.h"

namespace vm::bake {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path);
// Appears whole or not at all, so that several builds can share a cache.
void write_file(const fs::path& path, std::string_view bytes);
// Sorted, from all folders below.
std::vector<fs::path> find_files(const fs::path& folder, std::string_view prefix, std::string_view extension);

std::string content_hash(std::string_view bytes);

// Runs job(0) to job(count - 1), and passes on the first failure.
void in_parallel(std::size_t count, const std::function<void(std::size_t)>& job);

// The SVG at the size that it states, with straight alpha. Rendered only when the cache lacks it.
Image render_svg(const std::string& svg, const fs::path& cache);

// Runs a tool's body; a failure becomes a message and the exit code 1.
int run_tool(const std::function<void()>& body);

}  // namespace vm::bake

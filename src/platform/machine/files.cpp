#include "platform/machine/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/fatal.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

std::error_code last_error() { return {errno, std::generic_category()}; }

}  // namespace

bool Disk::exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

std::optional<std::string> Disk::read(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return {};
    std::string bytes(size, '\0');
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return {};
    return bytes;
}

std::vector<std::string> Disk::list(const std::string& folder) {
    std::error_code ignored;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

std::error_code Disk::make_folders(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return error;
}

std::error_code Disk::write(const std::string& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return last_error();
    std::error_code error;
    if (!bytes.empty() && std::fwrite(bytes.data(), bytes.size(), 1, file) != 1) error = last_error();
    if (std::fclose(file) != 0 && !error) error = last_error();
    return error;
}

std::error_code Disk::sync(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return last_error();
    const std::error_code error = ::fsync(file) == 0 ? std::error_code() : last_error();
    ::close(file);
    return error;
}

std::error_code Disk::rename(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return error;
}

std::error_code Disk::remove(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
    return error;
}

Files::Files(Disk& disk, std::string working_folder, std::string data_folder)
    : disk_(disk), working_folder_(std::move(working_folder)), data_folder_(std::move(data_folder)) {}

std::string Files::join(std::string_view folder, std::string_view name) { return fs::path(folder) / name; }

bool Files::exists(std::string_view name) const {
    return disk_.exists(join(working_folder_, name)) || disk_.exists(join(data_folder_, name));
}

std::optional<std::string> Files::read(std::string_view name) const {
    auto bytes = disk_.read(join(working_folder_, name));
    return bytes ? std::move(bytes) : disk_.read(join(data_folder_, name));
}

std::string Files::require(std::string_view name) const {
    auto bytes = read(name);
    if (!bytes) fatal("The data file {} is missing from {}.", name, data_folder_);
    return std::move(*bytes);
}

std::vector<std::string> Files::list_data(std::string_view folder) const {
    return disk_.list(join(data_folder_, folder));
}

std::error_code Files::write(std::string_view name, std::string_view bytes) {
    const std::string path = join(working_folder_, name);
    const std::string scratch = path + ".new";
    std::error_code error = disk_.make_folders(fs::path(path).parent_path());
    if (!error) error = disk_.write(scratch, bytes);
    if (!error) error = disk_.sync(scratch);
    if (!error) error = disk_.rename(scratch, path);
    if (error) disk_.remove(scratch);
    return error;
}

std::error_code Files::rename(std::string_view from, std::string_view to) {
    return disk_.rename(join(working_folder_, from), join(working_folder_, to));
}

std::error_code Files::remove(std::string_view name) { return disk_.remove(join(working_folder_, name)); }

}  // namespace vm

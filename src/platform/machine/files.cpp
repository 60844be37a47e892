#include "platform/machine/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/fatal.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

std::error_code last_error() { return {errno, std::generic_category()}; }

std::error_code error_of(std::errc code) { return std::make_error_code(code); }

// Takes one name off whatever stands at the path, a link itself rather than what it leads to.
std::error_code unlink_if_there(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT ? std::error_code() : last_error();
}

std::string parent_of(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// False when another process holds the lock on what `file` has open.
bool lock_if_free(int file) {
    while (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) return errno != EWOULDBLOCK;
    }
    return true;
}

}  // namespace

bool Disk::exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

std::error_code Disk::read_at_most(const std::string& path, std::size_t most, std::string& bytes) {
    bytes.clear();
    // Without waiting: a pipe in the file's place would otherwise hold the game until something writes to it.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return last_error();
    std::error_code error;
    struct stat status {};
    if (::fstat(file, &status) != 0) {
        error = last_error();
    } else if (S_ISDIR(status.st_mode)) {
        error = error_of(std::errc::is_a_directory);
    } else if (!S_ISREG(status.st_mode)) {
        error = error_of(std::errc::operation_not_supported);
    } else if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > most) {
        error = error_of(std::errc::file_too_large);
    }
    // The size may be a lie (a file that grows), so no more than one byte past the limit is read.
    if (!error) bytes.reserve(static_cast<std::size_t>(status.st_size) + 1);
    char buffer[1 << 16];
    while (!error) {
        const ssize_t got = ::read(file, buffer, std::min(sizeof buffer, most + 1 - bytes.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = last_error();
        if (got <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > most) error = error_of(std::errc::file_too_large);
    }
    ::close(file);
    if (error) bytes.clear();
    return error;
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
    if (const std::error_code error = unlink_if_there(path)) return error;
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0) return last_error();
    std::error_code error;
    while (!bytes.empty()) {
        const ssize_t put = ::write(file, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
            error = last_error();
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    if (::close(file) != 0 && !error) error = last_error();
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

std::error_code Disk::link(const std::string& from, const std::string& to) {
    return ::link(from.c_str(), to.c_str()) == 0 ? std::error_code() : last_error();
}

std::error_code Disk::remove(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
    return error;
}

Files::Files(Disk& disk, std::string working_folder, std::string data_folder)
    : disk_(disk), working_folder_(std::move(working_folder)), data_folder_(std::move(data_folder)) {}

std::string Files::join(std::string_view folder, std::string_view name) { return fs::path(folder) / name; }

std::string Files::earlier_of(std::string_view name) { return std::string(name) + ".old"; }

bool Files::exists(std::string_view name) const {
    return disk_.exists(join(working_folder_, name)) || disk_.exists(join(data_folder_, name));
}

std::string Files::path_of(std::string_view name) const {
    const std::string in_working_folder = join(working_folder_, name);
    return disk_.exists(in_working_folder) ? in_working_folder : join(data_folder_, name);
}

std::optional<std::string> Files::read(std::string_view name, std::size_t most) const {
    for (const std::string& folder : {working_folder_, data_folder_}) {
        const std::string path = join(folder, name);
        std::string bytes;
        const std::error_code error = disk_.read_at_most(path, most, bytes);
        if (!error) return bytes;
        if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) continue;
        // A working folder that cannot be entered holds nothing to read in place of the data: the game plays on from
        // its data, and learns of the folder as it saves.
        const bool folder_closed =
            error == std::errc::permission_denied || error == std::errc::too_many_symbolic_link_levels;
        if (folder == working_folder_ && folder_closed && !disk_.exists(join(folder, "."))) continue;
        if (error == std::errc::file_too_large)
            fatal("The data file {} is damaged: it is larger than {} MB.", path, most >> 20);
        fatal("The data file {} cannot be read: {}.", path, error.message());
    }
    return {};
}

std::string Files::require(std::string_view name, std::size_t most) const {
    auto bytes = read(name, most);
    if (!bytes) fatal("The data file {} is missing from {}.", name, data_folder_);
    return std::move(*bytes);
}

void Files::require_present(std::string_view name) const {
    if (!exists(name)) fatal("The data file {} is missing from {}.", name, data_folder_);
}

std::vector<std::string> Files::list_data(std::string_view folder) const {
    return disk_.list(join(data_folder_, folder));
}

bool Files::saved_exists(std::string_view name) const { return disk_.exists(join(working_folder_, name)); }

std::error_code Files::read_saved(std::string_view name, std::size_t most, std::string& bytes) const {
    return disk_.read_at_most(join(working_folder_, name), most, bytes);
}

std::string Files::folder_of(std::string_view name) const {
    std::error_code ignored;
    const fs::path path = fs::absolute(join(working_folder_, name), ignored).lexically_normal();
    return path.parent_path().make_preferred().string();
}

std::error_code Files::make_folders_for(std::string_view name) {
    const std::string path = join(working_folder_, name);
    // Each folder between the working folder and the file must be a folder of its own, and not lead elsewhere.
    fs::path folder = working_folder_;
    for (const fs::path& step : fs::path(name).parent_path()) {
        folder /= step;
        std::error_code ignored;
        if (fs::is_symlink(fs::symlink_status(folder, ignored)))
            return error_of(std::errc::too_many_symbolic_link_levels);
    }
    const std::string parent = parent_of(path);
    if (disk_.exists(parent)) return {};
    if (const std::error_code error = disk_.make_folders(parent)) return error;
    // The new folder is only sure to be there once the folder that holds it is on the medium.
    return disk_.sync(parent_of(parent));
}

std::error_code Files::write(std::string_view name, std::string_view bytes, Keep keep) {
    const std::string path = join(working_folder_, name);
    const std::string scratch = path + ".new";
    std::error_code error = make_folders_for(name);
    if (!error) error = disk_.write(scratch, bytes);
    if (!error) error = disk_.sync(scratch);
    if (!error && keep == Keep::earlier && disk_.exists(path)) {
        // Without a second name the earlier file is simply not kept: the write itself goes on.
        const std::string earlier = earlier_of(path);
        if (!disk_.remove(earlier)) disk_.link(path, earlier);
    }
    if (!error) error = disk_.rename(scratch, path);
    if (error) {
        disk_.remove(scratch);
        return error;
    }
    // The file is in place either way; this only makes sure that it stays there.
    disk_.sync(parent_of(path));
    return {};
}

std::error_code Files::rename(std::string_view from, std::string_view to) {
    const std::string target = join(working_folder_, to);
    const std::error_code error = disk_.rename(join(working_folder_, from), target);
    if (!error) disk_.sync(parent_of(target));
    return error;
}

std::error_code Files::remove(std::string_view name) { return disk_.remove(join(working_folder_, name)); }

FolderLock::FolderLock(const std::string& folder) {
    // Close-on-exec, so that a program that the game starts (a message box, the browser) does not hold the lock on
    // after the game has ended.
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that the player may write and enter but not list cannot be opened so. The lock is held on a file in it
    // then, which is made only where it is missing: a second copy opens the first one's and changes nothing. Where the
    // folder can be opened, that file is locked too if it is there, in case the folder could not be opened when the
    // copy that plays from it started.
    const int make = folder_ < 0 ? O_CREAT : 0;
    file_ = ::open(Files::join(folder, lock_file).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | make, 0644);
    taken_by_another_ = (folder_ >= 0 && !lock_if_free(folder_)) || (file_ >= 0 && !lock_if_free(file_));
}

FolderLock::~FolderLock() {
    if (file_ >= 0) ::close(file_);
    if (folder_ >= 0) ::close(folder_);
}

LogFile::LogFile(const std::string& path) {
    ::rename(path.c_str(), (path + ".old").c_str());
    if (unlink_if_there(path)) return;
    file_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_APPEND, 0644);
}

LogFile::~LogFile() {
    if (file_ >= 0) ::close(file_);
}

bool LogFile::has_room_for(std::size_t bytes) const {
    struct statvfs disk {};
    // Where the room cannot be told, the line is written, as it always was.
    if (::fstatvfs(file_, &disk) != 0) return true;
    return static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize >= room_for_saves + bytes;
}

void LogFile::write_line(std::string_view line) {
    if (file_ < 0) return;
    std::string bytes = left_out_ > 0 ? fmt::format("{} {} not in this log: the disk was nearly full\n", left_out_,
                                                    left_out_ == 1 ? "line is" : "lines are")
                                      : std::string();
    bytes += line;
    bytes += '\n';
    if (!has_room_for(bytes.size())) {
        ++left_out_;
        return;
    }
    left_out_ = 0;
    // A log that cannot be written is no reason to stop the game.
    [[maybe_unused]] const ssize_t put = ::write(file_, bytes.data(), bytes.size());
}

}  // namespace vm

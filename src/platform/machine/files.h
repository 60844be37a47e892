#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vm {

// The machine's file system, step by step. A test overrides a step to make it fail.
class Disk {
public:
    virtual ~Disk() = default;

    virtual bool exists(const std::string& path);
    // Into `bytes`. A file longer than `most` bytes is never read, and gives std::errc::file_too_large; anything but a
    // plain file (a folder, a pipe, a device) gives an error at once.
    virtual std::error_code read_at_most(const std::string& path, std::size_t most, std::string& bytes);
    // The names in a folder, sorted.
    virtual std::vector<std::string> list(const std::string& folder);

    virtual std::error_code make_folders(const std::string& folder);
    // Always a new file: whatever stood at the path before, a link too, is removed first and never written through.
    virtual std::error_code write(const std::string& path, std::string_view bytes);
    // Returns once the file or folder is on the medium.
    virtual std::error_code sync(const std::string& path);
    virtual std::error_code rename(const std::string& from, const std::string& to);
    // A second name for the same file.
    virtual std::error_code link(const std::string& from, const std::string& to);
    virtual std::error_code remove(const std::string& path);
};

// The most that a data file of each kind may hold: many times what the game ships, and still a size that memory holds
// at once. A damaged file (one that claims gigabytes, say) is then named, and never read.
namespace data_bytes {
inline constexpr std::size_t list = 1 << 20;  // the lists of groups and rooms, a shader, an INI file
inline constexpr std::size_t room = 4 << 20;
inline constexpr std::size_t language = 4 << 20;
inline constexpr std::size_t sprites = 16 << 20;  // the sprites of a group
inline constexpr std::size_t font = 16 << 20;
inline constexpr std::size_t picture = 64 << 20;  // a page of a group
inline constexpr std::size_t sound = 64 << 20;
}  // namespace data_bytes

// Writes go to the working folder. Reads of data look there first, then in the data folder; what the game wrote
// itself is read from the working folder alone.
class Files {
public:
    Files(Disk& disk, std::string working_folder, std::string data_folder);

    // With the system's separator.
    static std::string join(std::string_view folder, std::string_view name);
    // The name that a write keeps the replaced file under, when asked to.
    static std::string earlier_of(std::string_view name);

    bool exists(std::string_view name) const;
    // Where the file is read from, to name it to the player.
    std::string path_of(std::string_view name) const;
    // None when the file is missing. Fatal, with the file's name, when it holds more than `most` bytes (see
    // data_bytes) or cannot be read.
    std::optional<std::string> read(std::string_view name, std::size_t most) const;
    // For what the game cannot do without: fatal when it is missing too.
    std::string require(std::string_view name, std::size_t most) const;
    void require_present(std::string_view name) const;
    std::vector<std::string> list_data(std::string_view folder) const;

    // In the working folder alone.
    bool saved_exists(std::string_view name) const;
    [[nodiscard]] std::error_code read_saved(std::string_view name, std::size_t most, std::string& bytes) const;
    // The whole path of the folder that holds the file, to show the player.
    std::string folder_of(std::string_view name) const;

    enum class Keep { nothing, earlier };
    // Makes the folder if need be. Whatever fails or is cut off, the file is afterwards the old one or the new one.
    // With Keep::earlier the file that it replaces stays as earlier_of(name); a cut may leave that the same as the
    // file. A folder on the way that is a link is refused, so nothing is written outside the working folder.
    [[nodiscard]] std::error_code write(std::string_view name, std::string_view bytes, Keep keep = Keep::nothing);
    [[nodiscard]] std::error_code rename(std::string_view from, std::string_view to);
    // A missing file is no error.
    [[nodiscard]] std::error_code remove(std::string_view name);

private:
    std::error_code make_folders_for(std::string_view name);

    Disk& disk_;
    std::string working_folder_;
    std::string data_folder_;
};

// The folder "data" beside the running program.
std::string data_folder_beside_program();

// Held on a folder for as long as it lives, so that two copies of the game never play from one folder and save over
// each other's files. It takes nothing but the lock: nothing in the folder changes, and no file is made but in a folder
// that can be written and entered but not listed, where the lock is held on `lock_file`. The system lets go of it when
// the process ends, however it ends, so a game that was killed leaves the folder free.
class FolderLock {
public:
    static constexpr std::string_view lock_file = "playing.lock";

    explicit FolderLock(const std::string& folder);
    FolderLock(const FolderLock&) = delete;
    ~FolderLock();

    // False only when another process holds the folder. A folder on which no lock can be taken (missing, not a
    // folder, neither listed nor written, on a file system without locks) is not held by anyone else either: the game
    // plays on, and learns of it as it saves.
    bool free() const { return !taken_by_another_; }

private:
    int folder_ = -1;
    int file_ = -1;
    bool taken_by_another_ = false;
};

// A log written line by line. The previous run's is kept as "NAME.old", and a link at either name is replaced,
// never followed. With no file to write, the lines go nowhere.
//
// Saves come first: while the disk has less room than `room_for_saves` left, lines are left out, and once it has more
// again the log says how many went missing before it goes on.
class LogFile {
public:
    // A slot's files and the settings take a few kilobytes together, and each is written whole beside the one that it
    // replaces; this is many times that, and little on any disk.
    static constexpr std::uint64_t room_for_saves = 1 << 20;

    explicit LogFile(const std::string& path);
    LogFile(const LogFile&) = delete;
    ~LogFile();

    void write_line(std::string_view line);

private:
    bool has_room_for(std::size_t bytes) const;

    int file_ = -1;
    std::int64_t left_out_ = 0;
};

}  // namespace vm

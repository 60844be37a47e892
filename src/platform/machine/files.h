#pragma once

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
    virtual std::optional<std::string> read(const std::string& path);
    // The names in a folder, sorted.
    virtual std::vector<std::string> list(const std::string& folder);

    virtual std::error_code make_folders(const std::string& folder);
    virtual std::error_code write(const std::string& path, std::string_view bytes);
    // Returns once the file or folder is on the medium.
    virtual std::error_code sync(const std::string& path);
    virtual std::error_code rename(const std::string& from, const std::string& to);
    virtual std::error_code remove(const std::string& path);
};

// Writes go to the working folder. Reads look there first, then in the data folder.
class Files {
public:
    Files(Disk& disk, std::string working_folder, std::string data_folder);

    // With the system's separator.
    static std::string join(std::string_view folder, std::string_view name);

    bool exists(std::string_view name) const;
    std::optional<std::string> read(std::string_view name) const;
    // For what the game cannot do without: fatal when it is missing.
    std::string require(std::string_view name) const;
    std::vector<std::string> list_data(std::string_view folder) const;

    // Makes the folder if need be. Whatever fails or is cut off, the file is afterwards the old one or the new one.
    [[nodiscard]] std::error_code write(std::string_view name, std::string_view bytes);
    [[nodiscard]] std::error_code rename(std::string_view from, std::string_view to);
    // A missing file is no error.
    [[nodiscard]] std::error_code remove(std::string_view name);

private:
    Disk& disk_;
    std::string working_folder_;
    std::string data_folder_;
};

// The folder "data" beside the running program.
std::string data_folder_beside_program();

}  // namespace vm

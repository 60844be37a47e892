#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/fatal.h"

namespace vm::drive {

// An empty folder that goes, with all that is in it, when this does.
class ScratchFolder {
public:
    ScratchFolder() {
        if (!mkdtemp(path_.data())) fatal("Cannot make the folder {}.", path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::string& path() const { return path_; }

private:
    std::string path_ = std::filesystem::temp_directory_path() / "vellamore-XXXXXX";
};

}  // namespace vm::drive

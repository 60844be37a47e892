#pragma once

#include <string>
#include <string_view>

#include "drive/stage.h"

namespace vm::drive {

// Runs a drive script (docs/testing.md) on a stage that has been started. `file` names it in messages, and is what
// includes are relative to. The first line that fails is fatal, as "FILE:LINE: ...".
void run_script(Stage& stage, std::string_view script, const std::string& file);
void run_script_file(Stage& stage, const std::string& file);

// Whether the script, or one that it includes, takes a screenshot.
bool script_needs_pixels(const std::string& file);

}  // namespace vm::drive

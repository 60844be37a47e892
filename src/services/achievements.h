#pragma once

// The achievements, granted on Steam and on Android's game service from what the save says.

#include <string_view>

#include "platform/world/content.h"

namespace vm {

void register_achievements(Content& content);

bool steam_check_if_ready();
// Does nothing when Steam has it already.
void set_steam_achievement(std::string_view name);
// Posts it, unless the slot's global map says that the service has taken it.
void mobile_set_achievement(std::string_view id, std::string_view done_key);

}  // namespace vm

#pragma once

#include "platform/world/content.h"

namespace vm {

// Every layer of the game, put together.
Content game_content();

}  // namespace vm

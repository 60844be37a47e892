#pragma once

// The one header that the layers above need from the runtime and the engine.

#include "platform/engine.h"
#include "runtime/camera.h"
#include "runtime/common_kinds.h"
#include "runtime/dissolve.h"
#include "runtime/fades.h"
#include "runtime/fonts.h"
#include "runtime/globals.h"
#include "runtime/hooks.h"
#include "runtime/item.h"
#include "runtime/levels.h"
#include "runtime/lights.h"
#include "runtime/loader.h"
#include "runtime/operations/animation.h"
#include "runtime/operations/appearance.h"
#include "runtime/operations/entities.h"
#include "runtime/operations/interaction.h"
#include "runtime/operations/movement.h"
#include "runtime/operations/target.h"
#include "runtime/operations/timing.h"
#include "runtime/parallax.h"
#include "runtime/pause.h"
#include "runtime/room_changes.h"
#include "runtime/saves/defaults.h"
#include "runtime/saves/map_file.h"
#include "runtime/saves/notice.h"
#include "runtime/saves/slot.h"
#include "runtime/saves/store.h"
#include "runtime/saves/upgrade.h"
#include "runtime/sound.h"
#include "runtime/start_up.h"
#include "runtime/translation.h"

namespace vm {

// Adds the runtime's kinds, its fonts and the rooms' creation codes.
void register_runtime(Content& content);

}  // namespace vm

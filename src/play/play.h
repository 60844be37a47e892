#pragma once

// The one header that the layers above need from the play layer and all below it.

#include "play/buttons.h"
#include "play/conversation.h"
#include "play/diary/diary.h"
#include "play/diary/hint_cards.h"
#include "play/gui.h"
#include "play/icons.h"
#include "play/interactive.h"
#include "play/inventory.h"
#include "play/player.h"
#include "play/speech.h"
#include "play/taps.h"

namespace vm {

void register_play(Content& content);

}  // namespace vm

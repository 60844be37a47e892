#pragma once

#include <random>

#include "drive/stage.h"

namespace vm::soak {

// Plays like a cat on the keyboard, for about that many frames. Each call keeps to a random share of all the
// mischief that there is, so that a power cut does not always come and tidy up what a pause has broken.
void play_wildly(drive::Stage& stage, std::mt19937_64& dice, int frames);

}  // namespace vm::soak

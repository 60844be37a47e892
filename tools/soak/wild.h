#pragma once

#include <random>

#include "drive/stage.h"

namespace vm::soak {

// What happened to the power, counted across all seeds.
struct Tally {
    std::int64_t cuts_inside_frames = 0;
    std::int64_t cuts_between_frames = 0;
    std::int64_t checks = 0;  // restarts after which the saved game was continued and found whole
    std::int64_t full_disks = 0;
    std::int64_t full_disks_checked = 0;  // after which the game, continued, was found as it was before the restart
};

// Plays like a cat on the keyboard, for about that many frames. Each call keeps to a random share of all the
// mischief that there is, so that a power cut does not always come and tidy up what a pause has broken.
// Fatal when the game plays a chapter that its slot does not know it has reached: the diary would lack its pages.
void expect_chapter_reached();

// Each power cut is followed by a restart, and the saved game is continued and checked. At a random moment the disk
// is full for a while; once it is free again, the game leaves for the menu, and is restarted and continued from there.
void play_wildly(drive::Stage& stage, std::mt19937_64& dice, int frames, Tally& tally);

}  // namespace vm::soak

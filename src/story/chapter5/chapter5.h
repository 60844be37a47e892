#pragma once

// The first scripts of the next episode's opening chapter. No room or thing of this episode runs them yet.

#include "story/thing.h"

namespace vm {

void room_5_0_cliff_click();
void room_5_0_1_owl_relief();
// Gives the owl puzzle's missing piece, and removes the calling thing.
void room_5_0_1_spot();
void room_5_0_tavi_start_room_conversation();

// Amber dust. Each is null until its script has run.
struct Level5Dust {
    std::shared_ptr<const ParticleType> pt_dust;
    std::shared_ptr<const ParticleType> pt_dustBig;
};
inline Level5Dust& level_5_dust() { return game().state<Level5Dust>(); }
void level_5_part_small();
void level_5_part_large();

}  // namespace vm

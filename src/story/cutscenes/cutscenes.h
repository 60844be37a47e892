#pragma once

#include "story/thing.h"

namespace vm {

// The two scenes' shares of register_cutscenes().
void register_kite_flight(Content& content);
void register_mother_alone(Content& content);

}  // namespace vm

/*
 * Registers both cutscenes by passing the same content to each.
 */
#include "story/cutscenes/cutscenes.h"

#include "story/story.h"

namespace vm {

void register_cutscenes(Content& content) {
    register_kite_flight(content);
    register_mother_alone(content);
}

}  // namespace vm

/*
 * Calls hooks through a member pointer, where an empty one throws std::bad_function_call, and
 * creates higher-layer entities by kind name.
 */
#include "runtime/hooks.h"

#include "runtime/operations/entities.h"

namespace vm {

void run_hook(RuntimeHooks::Hook RuntimeHooks::*hook) { (runtime_hooks().*hook)(); }

void create_standard_entity(LayerOrDepth where, std::string_view kind, Copies copies) {
    if (copies == Copies::one && instance_exists(kind)) return;
    instance_create(off_stage, off_stage, where, kind);
}

}  // namespace vm

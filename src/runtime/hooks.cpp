#include "runtime/hooks.h"

#include "runtime/operations/entities.h"

namespace vm {

// Both pass over what no higher layer has supplied yet.

void run_hook(RuntimeHooks::Hook RuntimeHooks::*hook) {
    if (const RuntimeHooks::Hook& action = runtime_hooks().*hook) action();
}

void create_standard_entity(LayerOrDepth where, std::string_view kind, Copies copies) {
    if (!kind_exists(kind)) return;
    if (copies == Copies::one && instance_exists(kind)) return;
    instance_create(off_stage, off_stage, where, kind);
}

}  // namespace vm

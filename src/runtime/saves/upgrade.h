#pragma once

// For an update that changes the layout of the save files: each file gets the new keys and keeps the old values.

#include "platform/value.h"
#include "runtime/item.h"

namespace vm {

void settings_savefile_version_upgrade_tool();
// All three slots; the chosen one stays chosen.
void savefile_version_upgrade_tool();
// The chosen slot.
void process_savefile_version_upgrade();

// The new map, with the old value for each key that both have.
ValueMap savefile_global_version_copy_values(ValueMap new_map, const ValueMap& old_map);
ValueMap savefile_version_copy_values(ValueMap new_map, const ValueMap& old_map);
// The old map's items, or the new list when it has none.
Inventory savefile_inventory_copy_values(const Inventory& new_list, const ValueMap& old_map);

}  // namespace vm

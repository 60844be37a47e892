#pragma once

#include <array>

namespace vm {

// What Tavi can carry, each named after its text key "item_desc_<name>". The number is the item's frame in the item
// sprite, and is what save files hold, so it never changes.
enum class Item : int {
    none = -1,
    dream_catcher_broken = 0,
    kite = 1,
    water_jug = 2,
    wooden_doll = 3,
    missin_dream_catcher_piece = 4,
    fixed_dream_catcher = 5,
    kettle = 6,
    kettle_with_water = 7,
    window_key = 8,
    kitchen_cloth = 9,
    balloon = 10,
    piece_of_wood = 11,
    raven = 12,
    hypnos_horn = 13,
    izyda_antlers = 14,
    tara_stone = 15,
    grape = 16,
    planet = 17,
    burnt_doll = 18,
    bucket = 19,
    bucket_with_tears = 20,
    well_lever = 21,
    grape_from_raven = 22,
    magic_fish = 23,
    vine = 24,
    star = 25,
    planet_dreamcatcher_piece = 26,
    fish_hook = 27,
    rod_with_no_hook = 28,
    candle = 29,
    flower = 30,
    onieromantie_image = 31,
    piece_of_glass = 32,
    planet_branch = 33,
    planet_apple = 34,
    apple_on_branch = 35,
    sharp_branch = 36,
    arrowhead = 37,
    spike = 38,
    pledge = 39,
    missing_puzzle = 40,
    roof_tops_star = 41,
    feather = 42,
    feather_with_ink = 43,
    chisel = 44,
    fishing_rod = 45,
};

inline constexpr int item_count = 46;
inline constexpr int inventory_size = 8;

// The slots of the item bar, from the left.
using Inventory = std::array<Item, inventory_size>;

inline constexpr Inventory empty_inventory = [] {
    Inventory slots{};
    slots.fill(Item::none);
    return slots;
}();

}  // namespace vm

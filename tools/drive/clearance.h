#pragma once

// Whether the pop-up icons leave their things and Tavi's face in view.

#include <string>
#include <vector>

#include "play/play.h"

namespace vm::drive {

// One pop-up icon that is shown, and how much it hides.
struct IconCover {
    Handle<parent_item> thing;  // that it serves
    Rect icon;                  // as drawn, in the room
    // The largest share of the drawn box of the thing, or of its twin on the planet, that lies under the icon. The
    // thing is its own instance: another of its kind counts as another thing, except for the planet's twins.
    double of_thing = 0;
    // The share of her head, the top third of her drawn box, that lies under it.
    double of_head = 0;
    // Another thing whose icon shows, whose box lies as near the icon's middle as the thing's own, or nearer (inside
    // both, whose box has its middle as near or nearer): a player would take the icon for that one's. Its kind, or
    // "another KIND" for one of the same kind. Empty when there is none.
    std::string nearer_to;
    // The most that it and another thing's icon overlap, as a share of the smaller of the two, and that thing's kind
    // ("another KIND" as above): a player could not tell the two apart. Empty when none overlaps past a sliver.
    double of_icon = 0;
    std::string over_icon;

    static constexpr double most_of_thing = 0.2;
    static constexpr double most_of_icon = 0.1;
    bool clear() const {
        return !greater(of_thing, most_of_thing) && !greater(of_head, 0) && nearer_to.empty() && over_icon.empty();
    }
    // "over 35% of it", "on 4% of her head", "nearer 1_0_kite than its own", "overlaps 3_0_well's icon by 40%": each
    // that holds
    std::vector<std::string> faults() const;
    // "over 35% of it, and on 4% of her head"
    std::string fault() const;
};

// A thing's own box: the pictures that it draws, or its mask where it draws nothing.
Rect drawn_box_of_thing(const Entity& thing);
// Her head, as the game keeps its icons off it.
using vm::tavi_head;

// For each pop-up icon that is shown on the screen: one below it, as on the planet's far side, can be taken for
// nothing.
std::vector<IconCover> icon_covers();

// The strips of paper under the tutorial's captions that show, in the room.
std::vector<Rect> caption_strips();
// The tutorial's arrows that point in the room, as drawn: each one's kind with the box of its picture, and again with
// that of its caption's strip where that shows; of the walk arrow, a mark to stand on, the caption alone.
std::vector<std::pair<std::string, Rect>> tutorial_arrows();

}  // namespace vm::drive

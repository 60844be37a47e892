#pragma once

// The icons that pop up beside a thing within Tavi's reach.

#include <functional>

#include "play/interactive.h"

namespace vm {

// Keeps a picture that stands beside something off Tavi's head. Where the place that its owner gives would put it on
// her head, or where that place does not serve, it takes the least step aside that clears her head and still serves.
// The side it stepped to holds while a step is needed, unless another side would do with a much shorter step, so the
// picture does not swap sides while she and its owner stand still; the step itself follows her and the owner.
class OffHerHead {
public:
    // Whether the picture, drawn in that box, serves where it stands; `strictly` with a little room to spare, as a
    // place to step to must, so that it does not step back and forth at the edge.
    using Serves = std::function<bool(const Rect& box, bool strictly)>;
    // `box`: the picture at full size where its owner puts it, once a frame, when she and its owner have moved.
    // Gives the step to add to the owner's place. A change of step glides over a few frames, moving the picture from
    // its owner at most a glide a frame, whether or not the owner moves. Where the glide would pass over her head or
    // over a place that does not serve, the picture leaves its place instead: it goes out of sight, takes its new
    // place, and comes up there once that place has held for a few frames. `anew` where the picture itself has
    // changed, and it takes its place at once.
    Point step_for(const Rect& box, const Serves& serves, bool anew = false);
    // Whether the picture is to be out of sight this frame, having left its place.
    bool out_of_sight() const { return out_of_sight_ > 0; }

private:
    // The step that the place wants now, before it glides there; `still` where she and the owner stood still since
    // the frame before.
    Point wanted_step(const Rect& box, const Serves& serves, bool still);

    // The side of her head that it stepped to, and the step, once it has stepped.
    struct Held {
        int side = 0;
        Point step;
    };
    std::optional<Held> held_;
    // The step that it wanted in the frame before.
    std::optional<Point> last_wanted_;
    // How far the picture still lags behind the step that it wants, as it glides there.
    Point behind_;
    // Where the picture and her head stood in the frame before.
    struct Last {
        Rect box, head;
    };
    std::optional<Last> last_;
    // The frames that it has been out of sight, and that its place has held since.
    int out_of_sight_ = 0;
    int settled_ = 0;
};

// For a thing's step: keeps its icon up just while the thing can be acted on.
void mobile_interact_icon_update(parent_item& thing);
// The same with two icons, one on either side of the planet.
void mobile_interact_globe_icon_update(parent_item& thing);

// A press on it performs its thing's left press, with the gate held open.
class PopUpIcon : public Entity {
public:
    Handle<parent_item> parent_object_id;

    void create() override;
    void step() override;
    // Once she and its thing have moved in the frame.
    void end_step() override;
    void left_pressed() override;

    // What it covers at its full size, as it grows and while it is out of sight too.
    Rect full_box() const;

protected:
    // Where its thing puts it.
    virtual void follow(const parent_item& thing) = 0;

private:
    // Where its thing puts it, and then off her head.
    void take_place(const parent_item& thing);
    OffHerHead off_her_head_;
    // Its picture when it last took its place.
    const Sprite* placed_as_sprite_ = nullptr;
};

// It keeps to its thing's offsets as they are now: a thing that moves its icon, as it opens or as others pass, moves
// the one that shows.
struct mobile_interact_icon : Kind<"mobile_interact_icon", PopUpIcon> {
    void follow(const parent_item& thing) override {
        move_to(thing.position() + Point{thing.mobile_icon_x_offset, thing.mobile_icon_y_offset});
    }
};

struct GlobeIcon : PopUpIcon {
    double pos_globe_x_icon_set = 0;
    double pos_globe_y_icon_set = 0;
    double pos_on_globe_icon_set = 0;
    double image_angle_align_icon_set = 0;
};

struct mobile_interact_globe_icon : Kind<"mobile_interact_globe_icon", GlobeIcon> {
    void follow(const parent_item& thing) override;
};

struct mobile_interact_globe_icon_second : Kind<"mobile_interact_globe_icon_second", GlobeIcon> {
    void follow(const parent_item& thing) override;
};

// The room's pop-up icons, of all three kinds.
std::vector<const PopUpIcon*> pop_up_icons();

// Icons that a thing shows while Tavi touches it, each a kind of its own. No room of this episode has them.
struct small_icons_master_parent : Kind<"small_icons_master_parent"> {
    void create() override;
    void step() override;
    void left_pressed() override;
    void alarm(int number) override;
};

// Shows the use-item picture while an item is held.
struct interact_icons_parent : Kind<"interact_icons_parent", small_icons_master_parent> {
    void create() override;
    void step() override;

private:
    const Sprite* own_sprite_ = nullptr;
};

struct globe_interact_icons_parent : Kind<"globe_interact_icons_parent", interact_icons_parent> {
    double pos_globe_x = 0;
    double pos_globe_y = 0;
    double pos_on_globe = 0;
    double image_angle_align = 0;

    void step() override;
};

// Where a thing shows such an icon, as thing.attached<IconSpot>().
struct IconSpot {
    double show_interact_at_x = 0;
    double show_interact_at_y = 0;
    std::optional<double> x_parallax_pos;  // takes the place of the x in a room that scrolls
};

// For the caller's step. Gives the icon when it has just made one.
Entity* show_interaction_icon(std::string_view icon_kind, std::string_view layer);

}  // namespace vm

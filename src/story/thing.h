#pragma once

// What the things of every chapter have in common.

#include <span>

#include "play/play.h"

namespace vm {

// The standard press: the click script when the gate is open, and then the base press.
template <class Base>
struct WithClickScript : Base {
    virtual void click() {}
    // A thing that is gone, dark or used up does not even click.
    virtual bool ignores_presses() const { return false; }

    void left_pressed() override {
        if (ignores_presses()) return;
        if (can_player_interact()) click();
        Base::left_pressed();
    }
};

using Thing = WithClickScript<parent_item>;
using PlanetThing = WithClickScript<globe_object_parent>;

// A thing that Tavi only comments on. A row without a kind is a script that nothing in this episode calls.
struct Remark {
    std::string_view kind;
    std::string_view script;
    std::string_view says;
    std::string_view with_item;  // empty for a random remark
};

// The click script of such a row.
void say_remark(const Remark& remark);
// By the script's name; fatal when the table has none.
void say_remark(std::span<const Remark> table, std::string_view script);

// A thing made from its row of such a table, for Content::add_row().
template <class Base = Thing>
struct RemarkThing : Base {
    explicit RemarkThing(const Remark& row) : remark(row) {}
    void click() override { say_remark(remark); }

    Remark remark;
};

// For a create event: removes the caller once the level has that flag, or as long as it has not.
void remove_once(std::string_view flag);
void remove_until(std::string_view flag);

// A thing that Tavi takes. A row of a table names its kind; a kind of its own, which does more, leaves it out.
struct Taken {
    std::string_view kind;
    Item item;
    std::string_view flag;       // of the level: set and saved as she takes it, and the thing is gone from then on
    std::string_view says;       // her line as she takes it; none for a silent take
    std::string_view with_item;  // her line for any item used on it; none for a random remark
    Point icon_offset;
};

// The click script of such a thing: with an item in hand she only remarks on it; else the item goes into the bar, the
// flag is set and saved, she says her line, and every entity of the thing's kind is gone. Whether she took it.
bool take_thing(const Taken& taken);
// The same with a random remark for an item in hand, for a thing that is taken only now and then.
void take_thing(Item item, std::string_view flag, std::string_view says = {});

// A thing made from such a row, for Content::add_row(), or the base of a kind that does more. It removes itself as it
// is made once it has been taken.
template <class Base = Thing>
struct TakenThing : Base {
    explicit TakenThing(const Taken& row) : taken(row) {}

    void create() override {
        Base::create();
        this->cursor_to_use = CursorKind::take;
        if (taken.icon_offset != Point{}) {
            mobile_icon_offset_x_set(taken.icon_offset.x);
            mobile_icon_offset_y_set(taken.icon_offset.y);
        }
        remove_once(taken.flag);
    }
    void click() override { take_thing(taken); }

    Taken taken;
};

// Adds the kinds of a table of such rows, each with the sprite named after it.
template <class Base = Thing>
void add_taken_things(Content& content, std::span<const Taken> table) {
    for (const Taken& row : table) content.add_row<TakenThing<Base>>(row.kind, fmt::format("spr_{}", row.kind), row);
}

// Dust in the light of the bedroom's window, around the entity.
class WindowDust : public Entity {
public:
    // The room opens with that many updates' worth of motes already floating.
    explicit WindowDust(int head_start) : head_start_(head_start) {}

    void create() override;
    void step() override;

private:
    int head_start_;
};

// The one particle system that a room has, whether it is dust or the menu's sparkles.
struct RoomParticles {
    ParticleSystemHandle system;
};
inline ParticleSystemHandle& room_particles() { return game().state<RoomParticles>().system; }

// An invisible area in which a loop is heard, for Content::add_row().
struct AmbientSound : Entity {
    explicit AmbientSound(std::string_view name) : sound(name) {}
    void step() override { audio_effect_mask(sound); }

    std::string_view sound;
};

}  // namespace vm

/*
 * Registers the chapter's kinds and holds the small helpers that its scenes share. The music
 * controller is added here, and the rest comes from one register function per room or puzzle. The
 * click scripts and the icon helper work on self(), the held item and the savefile, and keep no
 * state of their own. Masks of one kind share one icon, which stays until the last of them has
 * lost touch.
 */
#include "story/chapter3/chapter3.h"

#include "story/story.h"

namespace vm {
namespace {

// Made in each of the chapter's four rooms, so the loop runs on from one to the next.
struct level_3_music_controller : Kind<"level_3_music_controller"> {
    void create() override { sound_play_looped("snd_level_3_loop"); }
};

}  // namespace

// Callers change the inventory first, so that this one save holds the item together with its flag.
void save_flag(std::string_view flag) {
    save_set_true(flag);
    savegame();
}

void hold_player() {
    disable_gui();
    disable_cursor();
}

void room_3_0_arrowhead_click() {
    if (selected_item() != Item::none) return player_speak("using_anything_on_arrowhead");
    pickup_item(Item::arrowhead);
    save_flag("arrowhead_taken");
    player_speak("pickup_arrowhead");
}

void room_3_0_feathers_click() {
    if (selected_item() != Item::none) return get_use_sth_on_item_random();
    if (get_savefile_var("feather_taken")) return player_speak("feather_already_taken");
    pickup_item(Item::feather);
    save_flag("feather_taken");
    conversation({{"pickup_feather", Avatar::tavi_dreaming}});
}

Entity* room_3_0_show_globe_interaction_icon(std::string_view mask_kind, std::string_view icon_kind,
                                             std::string_view layer) {
    // Stored before the other masks are asked, so that this mask's own loss of touch already
    // counts.
    const bool touching = self().attached<GlobeIconMask>().collision = instance_meeting_player();
    if (!touching) {
        const auto touches = [](Entity* mask) { return mask->attached<GlobeIconMask>().collision; };
        if (std::ranges::none_of(instances_of(mask_kind), touches)) destroy_instance(icon_kind);
        return nullptr;
    }

    const IconSpot& spot = self().attached<IconSpot>();
    Entity* made = instance_create_layer_single(spot.show_interact_at_x, spot.show_interact_at_y, layer, icon_kind);
    const auto* thing = dynamic_cast<const globe_object_parent*>(&self());
    // A negative radius marks the twin on the far side, so its icon is mirrored too: radius 500
    // and angle 205 become -500 and 385. When no new icon was made the cast gives null, and an
    // icon already mirrored is not flipped back.
    if (auto* icon = dynamic_cast<globe_interact_icons_parent*>(made); icon && thing && thing->pos_globe_x < 0) {
        icon->pos_globe_x = -icon->pos_globe_x;
        icon->pos_globe_y = -icon->pos_globe_y;
        icon->image_angle_align += 180;
    }
    return made;
}

void register_chapter3(Content& content) {
    content.add<level_3_music_controller>();
    register_planet(content);
    register_spawners(content);
    register_tree(content);
    register_creature(content);
    register_well(content);
    register_vine(content);
    register_mystic_stone(content);
    register_oneiromancer(content);
    register_fish_riddle(content);
    register_well_scenes(content);
    register_pledge(content);
}

}  // namespace vm

// The keeper of the doors, lifeless on his bench until he has his star back. Then he hands her the pledge.

#include "story/chapter3/chapter3.h"

namespace vm {
namespace {

bool is_awake() { return get_savefile_var("onieromantie_awaken") == 1; }

void room_3_0_onieromanta_tavi_first_conversation() {
    conversation({{"oniromantie_to_tavi_first_converstation_1", Avatar::oneiromancer},
                  {"tavi_to_oniromantie_first_converstation_2", Avatar::tavi_dreaming},
                  {"oniromantie_to_tavi_first_converstation_3", Avatar::oneiromancer},
                  {"tavi_to_oniromantie_first_converstation_4", Avatar::tavi_dreaming},
                  {"oniromantie_to_tavi_first_converstation_5", Avatar::oneiromancer},
                  {"tavi_to_oniromantie_first_converstation_6", Avatar::tavi_dreaming},
                  {"oniromantie_to_tavi_first_converstation_7", Avatar::oneiromancer},
                  {"tavi_to_oniromantie_first_converstation_8", Avatar::tavi_dreaming}});
}

// His story runs through saved flags, in order: awaken, transformation done, spoken to, pledge
// taken. step() acts on the first one still missing, so a continued game picks up where it
// stopped, and his twin follows the same flags.
struct room_3_0_oniromanta : Kind<"3_0_oniromanta", PlacedThing> {
    enum Alarm { stir_alarm, flash_sound_alarm };
    static constexpr std::string_view transforming = "spr_3_0_oniromanta_transformation";
    static constexpr std::string_view awake = "spr_3_0_oniromanta_idle_1";

    void create() override {
        PlacedThing::create();
        hold_frame(0);
        if (is_awake()) set_sprite(awake);
        // The stir alarm and animation_end() keep him moving in turns: the alarm plays the clip,
        // and its end sets the next alarm.
        set_alarm(stir_alarm, 1);
    }

    void alarm(int number) override {
        // His twin's alarm rings in the same frame.
        number == flash_sound_alarm ? sound_play_once("snd_3_onejeromanta_transform") : play();
    }

    void step() override {
        PlacedThing::step();
        const bool transformed = get_savefile_var("onieromantie_transformation_done") == 1;
        // The star is given to one of the two, but both see the flag here and change together. The
        // sprite check keeps the change from restarting on the next step.
        if (is_awake() && !transformed && !shows(transforming)) transform();
        // The flag is set as soon as the talk opens, so the twin's step does not open it a second
        // time.
        if (transformed && !get_savefile_var("onieromantie_spoken_to")) {
            room_3_0_onieromanta_tavi_first_conversation();
            save_flag("onieromantie_spoken_to");
        }
        // Reached in the same step that opens the talk, so it relies on conversation_check() being
        // true already; otherwise the pledge would come before the first line is read.
        if (get_savefile_var("onieromantie_spoken_to") && !conversation_check() && !get_savefile_var("pledge_taken")) {
            pickup_item(Item::pledge);
            save_flag("pledge_taken");
        }
        cursor_to_use = is_awake() ? CursorKind::talk : CursorKind::look;
    }

    void click() override {
        const Item item = selected_item();
        if (item == Item::star) {
            // Stores which half-turn she was on when she woke him, or -1 when the planet gives no
            // state. It is set before save_flag(), so it goes into that save.
            set_savefile_var("onieromantie_awaken_planet_state", room_3_0_get_planet_state().value_or(-1));
            drop_item(Item::star);
            save_flag("onieromantie_awaken");
            hold_player();
        } else if (item != Item::none) {
            get_use_sth_on_item_random();
        } else if (is_awake()) {
            conversation({{"oniromantie_to_tavi_before_signing_converstation_loop", Avatar::oneiromancer}});
        } else {
            conversation({{"click_on_dead_oniromantie", Avatar::tavi_dreaming}});
        }
    }

    void animation_end() override {
        if (shows(transforming)) {
            // Runs at the end of the transformation and of ordinary stirring alike, so the sprite
            // tells which it was. After either he rests on frame 0 for 50 to 100 before stirring
            // again.
            set_sprite(awake);
            save_flag("onieromantie_transformation_done");
        }
        hold_frame(0);
        set_alarm(stir_alarm, 50 + random_real(50));
    }

    void play() {
        image_index = 0;
        image_speed = 0.7;
    }

    void transform() {
        cancel_alarm(stir_alarm);  // it would start the transformation over
        hold_player();             // also in a game that is continued at this point
        set_alarm(flash_sound_alarm, 200);
        set_screen_shake_effect(2, 240);
        set_sprite(transforming);
        play();
    }
};

}  // namespace

void register_oneiromancer(Content& content) {
    add_with_sprite<room_3_0_oniromanta>(content);
    // The bench needs no type of its own: PlacedThing looks up its place by kind name, and the
    // planet's table has a row for it.
    content.add_row<PlacedThing>("3_0_bench", "spr_3_0_bench");
}

}  // namespace vm

// The main menu with its music and sparkles, the way back to it, and the question before leaving the game.

#include "frontend/screens.h"
#include "story/thing.h"

namespace vm {
namespace {

// An app does not close itself on iOS.
bool may_exit() { return system_type() != SystemType::ios; }
// Fills the present column of LinkRow for buttons that depend on no condition.
bool always() { return true; }

// Used by the presses that leave a screen for another room. The particle system it destroys is the
// one in room_particles, where menu_title_fx puts its sparkles.
void click_away() {
    play_menu_click();
    part_system_destroy(room_particles());
}

// A game can be left in the middle of a scripted sequence. What that had switched off must not reach the next game.
void reset_play_switches() {
    // A freshly built Globals carries the starting values, so they need not be repeated here. Only
    // these four switches are copied back; the other globals keep what they hold.
    const Globals at_start_up;
    globals().g_gui_enabled = at_start_up.g_gui_enabled;
    globals().g_inventory_enabled = at_start_up.g_inventory_enabled;
    globals().g_cursor_enabled = at_start_up.g_cursor_enabled;
    globals().g_cursor_state = at_start_up.g_cursor_state;
}

struct menu_controller : Kind<"menu_controller"> {
    void create() override {
        visible = false;
        reset_play_switches();
        game().services.analytics->screen_view("menu");
        create_standard_entity(0, "mobile_achievement_login", Copies::one);
    }

    // Where may_exit is false the key does nothing, in step with the exit link, which removes
    // itself there.
    void key_pressed(Key key) override {
        if (key != Key::backspace || !may_exit()) return;
        click_away();
        room_goto("exit_game");
    }

    void step() override {
        show_game_pointer();
        if (system_type() == SystemType::ios || system_type() == SystemType::android) {
            create_standard_entity(0, "heyzap_controller", Copies::one);
        }
    }
};

// The opening piece and then the loop. Both play on through the sub-screens, so it first listens for them.
struct menu_music_controller : Kind<"menu_music_controller"> {
    static constexpr std::string_view opening = "snd_menu_start";
    static constexpr std::string_view loop = "snd_menu_loop";

    // play_music is the permission to begin. It comes from the black mask as it ends, from the
    // mask's absence, or from a piece that is already playing. The other two flags record how far
    // the sequence has come: opening started, opening over.
    bool play_music = false;
    bool start_started = false;
    bool start_played = false;

    // The sounds are registered by this alarm and not here, so step checks is_registered before it
    // plays the opening.
    void create() override { set_alarm(0, 1); }

    void alarm(int) override {
        for (const std::string_view piece : {opening, loop}) enter_menu_sound(piece, "global music menu");
        enter_menu_click();
        apply_volume_settings();  // a button can be pressed before the music starts
    }

    void step() override {
        if (!instance_exists("menu_black_mask")) play_music = true;
        // The flags start out false, so a piece that still sounds is the only sign of earlier
        // progress. A sounding opening counts as started and is not played again; a sounding loop
        // marks both stages as passed, so neither branch below runs.
        if (sounds().is_playing(opening)) start_started = play_music = true;
        if (sounds().is_playing(loop)) start_started = start_played = true;
        if (!play_music) return;

        if (!start_started && sounds().is_registered(opening)) {
            apply_volume_settings();
            sounds().play(opening);
            start_started = true;
        }
        // The loop begins on the first step that finds the opening silent after its start. Setting
        // start_played keeps later steps from starting it again.
        if (start_started && !start_played && !sounds().is_playing(opening)) {
            sounds().play(loop, /*loop=*/true);
            start_played = true;
        }
    }
};

struct menu_black_mask : Kind<"menu_black_mask"> {
    // While this is false the mask neither fades nor goes away, and its presence holds back music
    // that is not already playing.
    bool hide = true;

    void step() override {
        if (!hide) return;
        // An image_alpha of 1 falls by 0.025 a step, so the fade lasts about 40 steps. The second
        // test lets the same step that reaches 0 release the music and remove the mask.
        if (greater(image_alpha, 0)) image_alpha -= 0.025;
        if (greater(image_alpha, 0)) return;
        with<menu_music_controller>([](auto& music) { music.play_music = true; });
        destroy();
    }
};

// Sparkles that drift across the title.
struct menu_title_fx : Kind<"menu_title_fx"> {
    // Built once with the instance and shared with each stream call, so the type is not made anew
    // every step.
    std::shared_ptr<const ParticleType> sparkle = std::make_shared<const ParticleType>(ParticleType{
        .sprite = "spr_menu_sparkle",
        .size = {1, 2},
        .orientation = {-44, 39, 1, 2},
        .colors = {{206, 224, 225}, {191, 255, 255}, {213, 255, 255}},
        .alphas = {0.12, 1, 0},
        .life = {50, 180},
        .speed = {1, 1},
        .direction = {-8, 5},
    });

    // The system is kept in room_particles, not in this object, so that click_away can destroy it
    // without knowing this type.
    void create() override { room_particles() = part_system_create(-1); }

    void step() override {
        const ParticleEmitter emitter{Rect::around(position(), 900, 240), ParticleEmitter::Shape::rectangle,
                                      ParticleEmitter::Distribution::gaussian};
        // The handle does not keep the system alive, and click_away may have destroyed it before
        // the room is left. Locking it each step skips the stream once it is gone.
        if (const auto sparkles = room_particles().lock()) sparkles->stream(emitter, sparkle, 1);
    }
};

struct menu_continue_text : Kind<"menu_continue_text", menu_button_parent> {
    std::string current_level;
    std::string previous_level;

    menu_continue_text() : Kind("continue_label") {}

    void create() override {
        // Without a chosen slot there is nothing to continue, so the button leaves before the
        // parent's create or the slot record is touched.
        if (!slot_is_chosen()) return destroy();
        menu_button_parent::create();
        const ValueMap record = read_slot_record(chosen_slot());
        // Both levels are read once and kept, so a press goes by what the slot held when the
        // button was made. An empty current_level is the sign that the record had none, which
        // activate handles apart.
        current_level = value_in(record, "current_level").text();
        previous_level = value_in(record, "previous_level").text();
    }

    void activate() override {
        click_away();
        // The slot's file was lost, and the room has written a fresh one since this button looked.
        if (current_level.empty()) return go_to_room_with_loader(previous_level_get(), current_level_get());
        go_to_room_with_loader(previous_level, current_level);
    }
};

struct LinkRow {
    std::string_view kind;
    std::string_view text_key;
    std::string_view room;
    // Called when the button is created, not when the table is built, so the answer fits the slot
    // and platform at that moment.
    bool (*present)();
};

// Kept out of other_links because it is registered as StartLink, which also corrects its height.
constexpr LinkRow start_link{"menu_start_text", "new_game_label", "savefile_selector", always};
constexpr LinkRow other_links[] = {
    {"menu_load_text", "load_game_label", "savefile_load", slot_is_chosen},
    {"menu_select_level_text", "select_level_label", "level_selector", slot_is_chosen},
    {"menu_settings_text", "settings_label", "settings", always},
    {"menu_exit_text", "exit_game_label", "exit_game", may_exit},
};

struct Link : menu_button_parent {
    explicit Link(const LinkRow& link) : menu_button_parent(link.text_key), row(link) {}

    // A link that is not present destroys itself and skips the parent's create.
    void create() override { row.present() ? menu_button_parent::create() : destroy(); }

    void activate() override {
        click_away();
        room_goto(row.room);
    }

    LinkRow row;
};

// Closes the gap that the buttons of a saved game leave on a first run.
struct StartLink : Link {
    StartLink() : Link(start_link) {}

    void create() override {
        Link::create();
        // With no slot chosen, the continue, load and level select buttons all remove themselves,
        // so this one moves to y 551. Otherwise its y is left alone.
        if (!slot_is_chosen()) y = 551;
    }
};

struct go_to_dev_menu : Kind<"go_to_dev_menu"> {
    void create() override {
        // The kind is registered on every run, so this check is what keeps the button out of a
        // normal game.
        if (!globals().g_development_mode) destroy();
    }

    void left_pressed() override {
        click_away();
        room_goto("dev_menu");
    }
};

// The two ways back from a sub-screen. Only the button brings a newly chosen language in.
struct menu_select_level_controller : Kind<"menu_select_level_controller"> {
    void key_pressed(Key key) override {
        if (key == Key::backspace) room_goto("menu");
    }
};

struct select_level_back : Kind<"select_level_back", menu_button_parent> {
    select_level_back() : Kind("back_label") {}

    void activate() override {
        play_menu_click();
        // Runs before the room change, so that the menu is entered with the new language already
        // loaded.
        translator_init();
        room_goto("menu");
    }
};

struct menu_exit_main_text : Kind<"menu_exit_main_text", menu_titles_parent> {
    void create() override { text = "Do you want to exit?"; }
};

struct ExitAnswer : menu_button_parent {
    explicit ExitAnswer(bool answer) : yes(answer) {}

    void create() override {
        // Asked again here, so that where the game may not close itself the room offers neither
        // answer, however it was reached.
        if (!may_exit()) return destroy();
        text = yes ? "Yes" : "No";
    }

    void activate() override {
        click_away();
        yes ? game_end() : room_goto("menu");
    }

    // Picks both the word shown and the action: true ends the game, false returns to the menu.
    bool yes;
};

}  // namespace

void register_main_menu(Content& content) {
    content.add<menu_controller>("spr_cursor_mask");
    content.add<menu_music_controller>();
    content.add<menu_black_mask>("spr_menu_black_mask");
    content.add<menu_title_fx>();

    content.add<menu_continue_text>();
    // StartLink gets no row here, since its constructor passes start_link itself; the other links
    // each receive theirs.
    content.add_row<StartLink>(start_link.kind);
    for (const LinkRow& row : other_links) content.add_row<Link>(row.kind, {}, row);
    content.add<go_to_dev_menu>("spr_go_to_dev_menu");

    content.add<menu_select_level_controller>();
    content.add<select_level_back>();

    content.add<menu_exit_main_text>();
    content.add_row<ExitAnswer>("menu_exit_yes", {}, true);
    content.add_row<ExitAnswer>("menu_exit_no", {}, false);
}

}  // namespace vm

// The pause menu and its settings screen. Everything here is placed, drawn and pressed in GUI coordinates.

#include "frontend/pause_menu.h"

namespace vm {
namespace {

// Entry n stands at 220 + 90 * n. Resume, entry 0, is at 220; exit is at 400 as entry 2, or at 490
// as entry 3 when achievements are available.
constexpr double first_entry_y = 220;
constexpr double entry_spacing = 90;
constexpr double sound_row_y = 520;
constexpr double music_row_y = 610;
constexpr double arrow_offset = 128;  // from the value

// These are functions so that the GUI width is asked when a piece is placed. A width of 1920 gives
// a centre of 960, labels at 640 and values at 1130.
double centre_x() { return gui_width() / 2; }
double label_x() { return gui_width() / 3; }
double value_x() { return gui_width() / 3 * 2 - 150; }

// The card, the achievements entry and the entries below it each ask this as they are created.
// Their answers have to agree, or the list shows a gap or an overlap.
bool has_achievements() { return game().services.phone->available(); }

// The empty draw keeps a piece out of the room's drawing; the pieces show themselves in draw_gui
// instead. destroy_pause_menu clears the screen through this type, so a new piece has to derive
// from it to be removed on resume.
struct destroy_on_close_pause_obj : Kind<"destroy_on_close_pause_obj"> {
    void draw() override {}
};

struct Caption : destroy_on_close_pause_obj {
    // The column comes as a function, so registration can name it without knowing the GUI width;
    // it is called when the caption is built. The place is only stored here, and create moves the
    // caption there from off stage.
    Caption(std::string_view key, double (*column)(), double row, const TextStyle& look)
        : text(translate(key)), place{column(), row}, style(look) {}

    void create() override { move_to(place); }
    void draw_gui() override { draw_text(x, y, text, style); }

    std::string text;
    Point place;
    TextStyle style;
};

// A screen's title is its first piece, so it lays down the card that keeps the texts readable over any scene.
struct Heading : Caption {
    // The order matters: the value is used as the frame of spr_pause_card, 0 for three entries, 1
    // for four and 2 for settings.
    enum Card { three_entries, four_entries, settings };

    Heading(std::string_view key, double row, Card behind) : Caption(key, centre_x, row, title_style), card(behind) {}

    void create() override {
        Caption::create();
        // Registration always passes three_entries for the pause title. The fourth entry depends
        // on the phone service, so the taller list is recognised only now.
        if (card == three_entries && has_achievements()) card = four_entries;
    }

    void draw_gui() override {
        // Drawn before the caption, or the card would cover the title.
        draw_sprite("spr_pause_card", card, 0, 0);
        Caption::draw_gui();
    }

    Card card;
};

struct pause_title_line : Kind<"pause_title_line", destroy_on_close_pause_obj> {
    void create() override { move_to({0, 0}); }
    void draw_gui() override { draw_self(); }
};

struct pause_button_parent : Kind<"pause_button_parent", destroy_on_close_pause_obj> {
    std::string text;
    bool hover = false;
    double scale = 1;
    Color font_color = c_white;
    // The exit entry turns this off, because its activate flushes the audio and plays its own
    // click afterwards.
    bool clicks_before_acting = true;

    // The press arrives wherever the pointer is, so each button tests its own text box. It does
    // not rely on hover, which is only as fresh as the last step.
    void global_left_pressed() override {
        if (!under_pointer()) return;
        if (clicks_before_acting) sounds().play("snd_click");
        activate();
    }

    void step() override { hover = under_pointer(); }
    void draw_gui() override { draw_text_button(position(), text, hover, scale, font_color); }

protected:
    virtual void activate() = 0;

    // The text and the position together define the box that under_pointer tests, so both the look
    // and the pressable area follow from this call.
    void show(std::string_view key, double at_y) {
        text = translate(key);
        move_to({centre_x(), at_y});
    }

    // As the n-th entry from the top, counted from 0.
    void show_entry(std::string_view key, int n) { show(key, first_entry_y + n * entry_spacing); }

private:
    bool under_pointer() const { return text_button_box(position(), text).contains(pointer_in_gui()); }
};

struct pause_continue_text : Kind<"pause_continue_text", pause_button_parent> {
    void create() override { show_entry("resume_label", 0); }
    // Runs the same alarm that the keys set on pause_game, so both ways end in its resume(). That
    // calls destroy_pause_menu, which removes this button too.
    void activate() override { perform(the<pause_game>(), &Entity::alarm, pause_game::resume_alarm); }
};

struct pause_achievements_text : Kind<"pause_achievements_text", pause_button_parent> {
    void create() override { has_achievements() ? show_entry("achievements_label", 1) : destroy(); }

    void activate() override {
        PhoneGameService& service = *game().services.phone;
        // The service is asked again at the press, since it may have become unavailable after the
        // entry was shown. The press then leads to the login.
        service.available() ? service.show_achievements() : service.login();
    }
};

struct pause_settings_text : Kind<"pause_settings_text", pause_button_parent> {
    // Takes the second place when the achievements entry is missing: y 310 instead of 400.
    void create() override { show_entry("settings_label", has_achievements() ? 2 : 1); }

    void activate() override {
        // This has to come first. The settings pieces derive from destroy_on_close_pause_obj as
        // well, so in the other order the new screen would be removed along with the menu.
        destroy_pause_menu();
        create_pause_settings();
    }
};

// The game was saved when the pause began, and the pause ends with the room.
struct pause_exit_text : Kind<"pause_exit_text", pause_button_parent> {
    void create() override {
        show_entry("exit_to_menu_label", has_achievements() ? 3 : 2);
        clicks_before_acting = false;
    }

    void activate() override {
        // Looked up before audio_flush, while the sound is still registered; the name is needed to
        // register it again below.
        const std::string click = sounds().asset_of("snd_click");
        texture_flush();
        audio_flush();
        // Its click comes after the flush, or it would be cut off at once. The next level's loading flushes it.
        if (!click.empty() && sounds().register_sound("snd_click", click, "global effect")) {
            apply_volume_settings();
            sounds().play("snd_click");
        }
        // Leaving this way does not pass through pause_game::resume, which otherwise clears the
        // flag that opening the menu set.
        globals().g_show_settings = false;
        room_goto("menu");
    }
};

struct pause_settings_back : Kind<"pause_settings_back", pause_button_parent> {
    void create() override { show("back_label", 730); }

    void activate() override {
        destroy_pause_settings();
        create_pause_menu();
    }
};

// One row describes a whole volume line: the global it changes, its height, and the kind names of
// its label, value and two arrows.
struct VolumeRow {
    std::string_view level_key;
    std::string_view text_key;
    double y;
    std::string_view label;
    std::string_view value;
    std::string_view down_arrow;
    std::string_view up_arrow;
};

constexpr VolumeRow volume_rows[] = {
    {"music_level", "music_label", music_row_y, "pause_settings_music_label", "pause_settings_music_value",
     "pause_settings_music_down_arrow", "pause_settings_music_up_arrow"},
    {"sound_level", "sound_label", sound_row_y, "pause_settings_sound_label", "pause_settings_sound_value",
     "pause_settings_sound_down_arrow", "pause_settings_sound_up_arrow"},
};

struct PauseVolumeValue : destroy_on_close_pause_obj {
    explicit PauseVolumeValue(const VolumeRow& volume) : row(volume) {}

    void create() override { move_to({value_x(), row.y}); }
    // The volume is read at each draw, so a press on an arrow shows without any message between
    // the pieces.
    void draw_gui() override { draw_text(x, y, volume_text(row.level_key), label_style); }

    VolumeRow row;
};

struct pause_settings_arrow_parent : Kind<"pause_settings_arrow_parent", destroy_on_close_pause_obj> {
    // The way is -1 or 1 and serves twice, as the side of the value on which the arrow stands and
    // as the direction of the volume step. With the value at 1130, the arrows stand at 1002 and
    // 1258.
    pause_settings_arrow_parent(const VolumeRow& volume, int way) : row(volume), direction(way) {}

    void create() override {
        move_to({value_x() + direction * arrow_offset, row.y});
        hold_frame(0);
    }

    void global_left_pressed() override {
        if (!under_pointer()) return;
        sounds().play("snd_click");
        step_volume(row.level_key, direction);
    }

    // The bool becomes the frame: 0 at rest, 1 under the pointer.
    void step() override { image_index = under_pointer(); }
    void draw_gui() override { draw_self(); }

    // Like a text button's, the box ends a quarter of its height below the middle.
    bool under_pointer() const {
        Rect box = sprite_box(*this);
        // Only the bottom edge is changed. For a sprite 80 high it lies at y + 20.
        box.bottom = y + sprite_height() / 4;
        return box.contains(pointer_in_gui());
    }

    VolumeRow row;
    int direction;
};

// Every piece starts off stage, and its own create moves it into place.
void create_pieces(std::initializer_list<std::string_view> kinds) {
    for (const std::string_view kind : kinds) instance_create(off_stage, off_stage, "GUI", kind);
}

}  // namespace

void create_pause_menu() {
    create_pieces({"pause_title", "pause_title_line", "pause_continue_text", "pause_achievements_text",
                   "pause_exit_text", "pause_settings_text"});
}

// Goes by the common parent type, so it clears the settings screen as well. That lets
// pause_game::resume call it whichever of the two screens is open.
void destroy_pause_menu() { destroy_instance<destroy_on_close_pause_obj>(); }

void create_pause_settings() {
    create_pieces({"pause_settings_title"});
    for (const VolumeRow& row : volume_rows) create_pieces({row.label});
    for (const VolumeRow& row : volume_rows) create_pieces({row.value});
    for (const VolumeRow& row : volume_rows) create_pieces({row.down_arrow, row.up_arrow});
    create_pieces({"pause_settings_back"});
}

void destroy_pause_settings() {
    for (const char* kind : {"pause_settings_title", "pause_title_line", "pause_settings_back"}) destroy_instance(kind);
    for (const VolumeRow& row : volume_rows) {
        destroy_instance(row.label);
        destroy_instance(row.value);
    }
    // Goes by the parent type and so takes the arrows of both rows at once, without naming them.
    destroy_instance<pause_settings_arrow_parent>();
}

void register_pause_menu(Content& content) {
    content.add<destroy_on_close_pause_obj>();
    content.add_row<Heading>("pause_title", {}, "pause_label", 71, Heading::three_entries);
    content.add<pause_title_line>("spr_title_line");
    content.add<pause_button_parent>();
    content.add<pause_continue_text>();
    content.add<pause_achievements_text>();
    content.add<pause_settings_text>();
    content.add<pause_exit_text>();

    content.add_row<Heading>("pause_settings_title", {}, "settings_label", 348, Heading::settings);
    content.add<pause_settings_arrow_parent>();
    content.add<pause_settings_back>();
    for (const VolumeRow& row : volume_rows) {
        content.add_row<Caption>(row.label, {}, row.text_key, label_x, row.y, row_label_style);
        content.add_row<PauseVolumeValue>(row.value, {}, row);
        // The sign is given twice, once to choose the picture and once for the direction. The two
        // must match, or an arrow would point against its effect.
        content.add_row<pause_settings_arrow_parent>(row.down_arrow, arrow_sprite(-1), row, -1);
        content.add_row<pause_settings_arrow_parent>(row.up_arrow, arrow_sprite(1), row, 1);
    }
}

}  // namespace vm

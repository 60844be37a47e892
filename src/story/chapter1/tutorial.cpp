// The tutorial: a question over the paused bedroom, and then one arrow after another.

#include "play/icons.h"
#include "story/chapter1/chapter1.h"

namespace vm {
namespace {

constexpr std::string_view category = "How to play";

int stage() { return get_savefile_global("how_to_play_stage").integer(); }
void set_stage(int number) { savefile_global_set("how_to_play_stage", number); }

struct ArrowRow {
    std::string_view kind;
    std::string_view caption;
    Point place;
    std::string_view room;     // empty for any
    std::string_view done_by;  // the level's flag that ends its stage
    std::string_view sprite = "spr_level_1_how_to_play_arrow_down";
    bool on_gui = false;
    TextStyle style = label_style;
};

// The last caption is a longer one, in three lines beside the diary's icon.
constexpr TextStyle diary_caption_style{
    .font = fnt_menu, .across = Align::centre, .line_height = 38, .wrap_width = 280};

// One for each stage but the last.
constexpr ArrowRow arrows[] = {
    {"level_1_how_to_play_walk_to",
     "tutorial_main_step_move",
     {999, 442},
     "level_1_0",
     {},
     "spr_level_1_how_to_play_walk_to"},
    {"level_1_how_to_play_pickup_diary", "tutorial_main_step_take_diary", {631, 457}, "level_1_0", "diary_taken"},
    {"level_1_how_to_play_pickup_jug", "tutorial_main_step_water_jug", {665, 394}, "level_1_0", "water_jug_taken"},
    {"level_1_how_to_play_go_to_kitchen", "tutorial_main_step_go_to_kitchen", {165, 360}, "level_1_0"},
    {"level_1_how_to_play_pickup_kettle", "tutorial_main_step_kettle", {1017, 400}, "level_1_1", "kettle_taken"},
    {"level_1_how_to_play_add_water_to_kettle",
     "tutorial_main_step_select_jug",
     {180, 165},
     {},
     "kettle_water_added",
     "spr_level_1_how_to_play_arrow_up",
     true},
    {"level_1_how_to_play_put_kettle_on_oven",
     "tutorial_main_step_place_kettle",
     {402, 395},
     {},
     "kettle_placed_on_oven"},
    {"level_1_how_to_play_click_on_dairy_for_help",
     "tutorial_main_step_use_diary",
     {1200, 160},
     {},
     {},
     "spr_level_1_how_to_play_arrow_diary",
     true,
     diary_caption_style},
};
// And one more stage past the last arrow, at which the tutorial is done.
constexpr int last_stage = std::size(arrows);
static_assert(last_stage + 1 == tutorial_stages, "as a save may hold them");

// While the jug is held, the water arrow points at the kettle's slot instead.
constexpr ArrowRow jug_held = {"level_1_how_to_play_add_water_to_kettle",
                               "tutorial_main_step_add_water_to_kettle",
                               {435, 170},
                               {},
                               "kettle_water_added",
                               "spr_level_1_how_to_play_arrow_up_2",
                               true};

// A phone's player taps, and a desktop's clicks: these captions have a wording for each.
struct DesktopWords {
    std::string_view tap;
    std::string_view click;
};

constexpr DesktopWords desktop_words[] = {
    {"tutorial_main_step_move", "tutorial_main_step_move_desktop"},
    {"tutorial_main_step_take_diary", "tutorial_main_step_take_diary_desktop"},
    {"tutorial_main_step_select_jug", "tutorial_main_step_select_jug_desktop"},
    {"tutorial_main_step_add_water_to_kettle", "tutorial_main_step_add_water_to_kettle_desktop"},
    {"tutorial_main_step_place_kettle", "tutorial_main_step_place_kettle_desktop"},
};

std::string_view caption_key(std::string_view key) {
    if (is_phone(system_type())) return key;
    const auto words = std::ranges::find(desktop_words, key, &DesktopWords::tap);
    return words == std::end(desktop_words) ? key : words->click;
}

class Arrow : public Entity {
public:
    explicit Arrow(int own_stage) : stage_(own_stage), row_(arrows[own_stage]) {}

    void create() override { show(row_); }

    void step() override {
        if (!row_.done_by.empty() && get_savefile_var(row_.done_by)) set_stage(stage_ + 1);
    }

    void draw() override {
        if (!row_.on_gui) draw_with_caption(get_camera_x(), get_camera_w());
    }

    void draw_gui() override {
        if (row_.on_gui) draw_with_caption(0, gui_width());
    }

    bool caption_shown = false;
    const std::string& caption() const { return caption_; }

protected:
    void show(const ArrowRow& pose) {
        caption_ = translate(caption_key(pose.caption));
        move_to(pose.place);
        set_sprite(pose.sprite);
    }

private:
    // A remark's bubble lies above the arrows, so a caption that it would cover waits until it has gone.
    bool covered_by_speech(const Rect& strip) const {
        const Rect view = room_view();
        const double to_gui = gui_width() / view.width();
        for (const Entity* entity : instances_of(text::kind_name)) {
            Rect box = static_cast<const text*>(entity)->box_in_view();
            if (row_.on_gui) {
                box = {(box.left - view.left) * to_gui, (box.top - view.top) * to_gui, (box.right - view.left) * to_gui,
                       (box.bottom - view.top) * to_gui};
            }
            if (box.overlaps(strip)) return true;
        }
        return false;
    }

    void draw_with_caption(double view_left, double view_width) {
        const TextStyle& style = row_.style;
        const CaptionLayout layout = lay_out_tutorial_caption(caption_, style, position(), view_left, view_width);
        // In the room the caption, and the arrow under it, step aside from her head as the icons do. The walk
        // arrow's picture is the mark on the floor that she is to stand on: it stays where it is.
        const bool floor_mark = sprite()->name == arrows[0].sprite;
        const Rect pointer = floor_mark || row_.on_gui ? Rect{} : drawn_box();
        const Point step = row_.on_gui ? Point{} : off_her_head_.step_for(layout.strip.joined(pointer), {});
        const Rect strip = layout.strip.moved(step);
        const Point middle = strip.centre();
        const Point at = floor_mark ? position() : position() + step;
        // Where they could not glide to a new place, they are out of sight for a few frames and come up there; the
        // floor mark stays.
        const bool away = off_her_head_.out_of_sight();
        caption_shown = !away && !covered_by_speech(strip);
        attached<CaptionStrip>() = {caption_shown ? strip : Rect{}, row_.on_gui,
                                    away && !floor_mark ? Rect{} : pointer.moved(step)};
        if (away && !floor_mark) return;
        if (caption_shown) {
            draw_sprite("spr_level_1_how_to_play_label", 0, middle.x, middle.y,
                        {.xscale = layout.strip.width() / caption_strip_size.x,
                         .yscale = layout.strip.height() / caption_strip_size.y});
        }
        if (x < view_left + 30) {
            draw_sprite(*sprite(), image_index, middle.x, at.y + 36, {.angle = -75});  // it points the way instead
        } else {
            draw_sprite(*sprite(), image_index, at.x, at.y, {.angle = image_angle, .alpha = image_alpha});
        }
        if (caption_shown) draw_text(middle.x, y + step.y, caption_, style);
    }
    OffHerHead off_her_head_;

    int stage_;
    const ArrowRow& row_;
    std::string caption_;
};

// At this stage a tap on the arrow is the only way to move her.
struct WalkArrow : Arrow {
    WalkArrow() : Arrow(0) {}

    void left_pressed() override {
        debug_log("{} clicked!", kind());
        instance_create_layer_single<mouse_click>(pointer_in_room().x, pointer_in_room().y, "GUI");
    }

    void step() override {
        if (instance_meeting_player() && !player_is_moving_check()) set_stage(1);
    }
};

// Points at the jug's slot, and at the kettle's once the jug is held.
struct WaterArrow : Arrow {
    WaterArrow() : Arrow(5) {}

    void step() override {
        Arrow::step();
        if (stage() != 5) return;
        show(globals().g_selected_item == Item::water_jug ? jug_held : arrows[5]);
    }
};

struct how_to_play_prompt_parent : Kind<"how_to_play_prompt_parent"> {
    std::string label;

    void show(std::string_view key, double at_y) {
        label = translate(key);
        move_to({gui_width() / 2, at_y});
    }
    void draw() override {}
};

struct how_to_play_controller : Kind<"how_to_play_controller">, Pauser {
    static constexpr int close_alarm = 0;
    static constexpr int open_alarm = 1;

    bool how_to_play_show = false;

    void create() override {
        pause_init(question_look);
        pause_add_dont_pause_object(inventory::kind_name);
        hold_frame(0);
    }

    void open() {
        how_to_play_show = true;
        game_pause_how_to_play();
        for (const char* piece : {"how_to_play_main_text", "how_to_play_skip_text", "how_to_play_start_button"}) {
            instance_create_depth_single(0, 0, depth - 1000, piece);
        }
    }

    void alarm(int number) override {
        if (number == open_alarm) {
            open();
            return report_event(category, "How to play started");
        }
        how_to_play_show = false;
        destroy_instance<how_to_play_prompt_parent>();
        game_resume();
    }

    void key_pressed(Key key) override {
        if (globals().g_development_mode && key == Key{'H'}) how_to_play_show ? set_alarm(close_alarm, 1) : open();
    }

    void step() override {
        if (!get_savefile_global("how_to_play_offered") || !onboarding_in_progress_check()) return;
        const int now = std::clamp(stage(), 0, last_stage);
        if (now == 0) {
            disable_cursor();
            disable_gui();
            mouse_disable();
        }
        if (now == 1) enable_gui();
        // Only in the kitchen: had a full disk taken the kitchen's note and refused the room she went to, the bedroom
        // would be at a stage whose door stays shut.
        if (now == 3 && current_level_get() == "level_1_1" && get_savefile_var("player_entered_kitchen")) set_stage(4);
        if (now == last_stage) {
            destroy_instance(arrows[now - 1].kind);
            return savefile_global_set("how_to_play_done", 1);
        }

        const ArrowRow& arrow = arrows[now];
        if (!arrow.room.empty() && arrow.room != current_level_get()) return;
        if (now > 0) destroy_instance(arrows[now - 1].kind);
        instance_create_layer_single(off_stage, off_stage, arrow.on_gui ? "Onboarding_gui" : "Onboarding", arrow.kind);
    }

    void draw_gui() override { pause_draw_background(0, 0); }
};

void close_prompt() {
    with<how_to_play_controller>([](auto& tutorial) { event_run_alarm(tutorial.close_alarm, 1); });
}

struct how_to_play_main_text : Kind<"how_to_play_main_text", how_to_play_prompt_parent> {
    void create() override { show("tutorial_main_text", 300); }
    void draw_gui() override { draw_text(x, y, label, message_style); }
};

struct how_to_play_start_button : Kind<"how_to_play_start_button", how_to_play_prompt_parent> {
    void create() override { show("tutorial_main_start", 550); }
    void draw_gui() override { draw_plate_button(position(), label); }

    void global_left_pressed() override {
        if (!plate_button_box(position(), label).contains(pointer_in_gui())) return;
        close_prompt();
        savefile_global_set("how_to_play_accepted", 1);
        report_event(category, "Learn how to play button clicked");
    }
};

struct how_to_play_skip_text : Kind<"how_to_play_skip_text", how_to_play_prompt_parent> {
    bool hovered() const { return text_button_box(position(), label).contains(pointer_in_gui()); }

    void create() override { show("tutorial_main_skip", 685); }
    void draw_gui() override { draw_text_button(position(), label, hovered(), 0.7); }

    void global_left_pressed() override {
        if (!hovered()) return;
        close_prompt();
        savefile_global_set("how_to_play_done", 1);
        destroy_instance<how_to_play_prompt_parent>();
        report_event(category, "How to play skipped");
    }
};

}  // namespace

CaptionLayout lay_out_tutorial_caption(std::string_view words, const TextStyle& style, Point arrow, double view_left,
                                       double view_width) {
    // The paper is a little wider than the words, and slides along to stay on the screen when its arrow does not.
    constexpr double padding_x = 44;
    constexpr double padding_y = 10;
    // Its stitches run this far out from its middle, as a share of half its width, and of half its height.
    constexpr Point stitches{188.0 / 200, 19.0 / 24};
    // Between the stitches and the glyphs, across and down.
    constexpr Point margin{10, 4};

    const Point size = text_size(words, style);
    // A long caption's stitches come nearer its words than a short one's, so the paper widens to keep them apart.
    const double width =
        std::max(size.x + padding_x, (text_ink(0, 0, words, style).width() + 2 * margin.x) / stitches.x);
    const double reach = width / 2 + 8;
    const double middle_x = std::max(view_left + reach, std::min(arrow.x, view_left + view_width - reach));
    const Rect ink = text_ink(middle_x, arrow.y, words, style);
    // A caption of several lines fills its lines to the brim, so its strip grows with the words' own height.
    const double height = std::max(size.y + padding_y, (ink.height() + 2 * margin.y) / stitches.y);
    const Rect strip = Rect::around({middle_x, ink.centre().y}, width, height);
    return {strip, Rect::around(strip.centre(), width * stitches.x, height * stitches.y), ink};
}

std::vector<TutorialCaption> tutorial_captions() {
    std::vector<TutorialCaption> captions;
    for (const ArrowRow& row : arrows) captions.push_back({row.caption, row.style, row.place, row.on_gui});
    captions.push_back({jug_held.caption, jug_held.style, jug_held.place, jug_held.on_gui});
    for (const DesktopWords& words : desktop_words) {
        const auto tapped = std::ranges::find(captions, words.tap, &TutorialCaption::key);
        captions.push_back({words.click, tapped->style, tapped->place, tapped->on_gui});
    }
    return captions;
}

std::string_view tutorial_caption_words() {
    for (const ArrowRow& row : arrows) {
        if (const auto* arrow = dynamic_cast<const Arrow*>(instance_first(row.kind))) return arrow->caption();
    }
    return {};
}

bool tutorial_caption_shown() {
    for (const ArrowRow& row : arrows) {
        if (const auto* arrow = dynamic_cast<const Arrow*>(instance_first(row.kind))) return arrow->caption_shown;
    }
    return false;
}

bool onboarding_in_progress_check() {
    return get_savefile_global("how_to_play_accepted") && !get_savefile_global("how_to_play_done");
}

void disable_if_onboarding_in_progress() {
    dynamic_cast<parent_item&>(self()).mobile_disable = onboarding_in_progress_check();
}

void offer_tutorial() { the<how_to_play_controller>().set_alarm(how_to_play_controller::open_alarm, 1); }

void register_tutorial(Content& content) {
    content.add<how_to_play_controller>();
    content.add<how_to_play_prompt_parent>();
    content.add<how_to_play_main_text>();
    content.add<how_to_play_start_button>("spr_button_default");
    content.add<how_to_play_skip_text>();

    content.add_row<WalkArrow>(arrows[0].kind);
    for (const int number : {1, 2, 3, 4, 6, 7}) content.add_row<Arrow>(arrows[number].kind, {}, number);
    content.add_row<WaterArrow>(arrows[5].kind);
}

}  // namespace vm

// The three save slots side by side: to start a new game in, or to load one from.

#include "frontend/screens.h"

namespace vm {
namespace {

// Slots count from 1, which leaves 0 free; slot_is_chosen() reads a stored 0 the same way.
constexpr int no_slot = 0;
constexpr double answer_offset = 100;  // from the middle of the box

struct SlotKinds {
    std::string_view box;
    std::string_view date;
    std::string_view caption;
};

// Indexed by slot - 1, so slot 1 is the first row.
constexpr SlotKinds slot_kinds[slot_count] = {
    {"savefile_box_1", "savefile_box_1_datetime_text", "savefile_box_1_slot_text"},
    {"savefile_box_2", "savefile_box_2_datetime_text", "savefile_box_2_slot_text"},
    {"savefile_box_3", "savefile_box_3_datetime_text", "savefile_box_3_slot_text"},
};

bool on_load_screen() { return room_name() == "savefile_load"; }

void choose_slot(int slot) {
    set_savefile_settings("current_savefile", slot);
    savegame_settings();
}

void start_new_game(int slot) {
    // The slot is chosen first because the calls that follow take no slot number and work on the
    // chosen one.
    choose_slot(slot);
    clear_chosen_slot();
    create_and_load_savefile();
    go_to_room_with_loader("menu", "prologue");
}

void load_game(int slot) {
    choose_slot(slot);
    create_and_load_savefile();
    // Both levels are read only after the savefile has been loaded, so they are those of the
    // chosen slot.
    go_to_room_with_loader(previous_level_get(), current_level_get());
}

void destroy_answers() {
    destroy_instance("savefile_yes");
    destroy_instance("savefile_no");
}

// Asks before a new game replaces a saved one.
struct savefile_controller : Kind<"savefile_controller"> {
    // The slot whose replacement is being asked about. A box sets it, savefile_no clears it,
    // savefile_yes reads it, and every SlotPiece compares itself with it.
    int slot_selected = no_slot;

    void step() override {
        // Runs each step, so the answers follow slot_selected: they vanish on the step after it is
        // cleared, and the single creation below keeps them from piling up while it stays set.
        if (slot_selected == no_slot) return destroy_answers();
        const Entity& box = the(slot_kinds[slot_selected - 1].box);
        instance_create_layer_single(box.x - answer_offset, box.y, "yes_no", "savefile_yes");
        instance_create_layer_single(box.x + answer_offset, box.y, "yes_no", "savefile_no");
    }
};

struct savefile_yes : Kind<"savefile_yes"> {
    void left_pressed() override {
        play_menu_click();
        start_new_game(the<savefile_controller>().slot_selected);
    }
};

struct savefile_no : Kind<"savefile_no"> {
    void left_pressed() override {
        play_menu_click();
        // Clearing the selection is enough: the controller's step removes both answers, and the
        // box and its pieces show themselves again.
        the<savefile_controller>().slot_selected = no_slot;
    }
};

// Anything that shows one slot.
struct SlotPiece : Entity {
    // The default slot serves pieces that learn their real one in create(). The key names the
    // setting that is 1 while the slot holds a game.
    explicit SlotPiece(int slot = 1) : savefile_slot(slot), savefile_var(slot_busy_keys.at(slot - 1)) {}

    int savefile_slot;
    std::string savefile_var;
    std::string text;

    bool in_use() const { return get_savefile_settings(savefile_var) == 1; }
    bool has_nothing_to_load() const { return on_load_screen() && !in_use(); }

    bool awaits_confirmation() const {
        const auto* controller = instance_first<savefile_controller>();
        // A room without a controller has nothing to confirm, so this is false there.
        return controller && controller->slot_selected == savefile_slot;
    }

    void draw_line(Color color, double scale) const {
        if (text.empty()) return;
        draw_text(x, y, text,
                  {.font = fnt_menu,
                   .color = color,
                   .alpha = 0.7,
                   .down = Align::centre,
                   .line_height = 1,
                   .wrap_width = 1920,
                   .scale = scale});
    }
};

struct savefile_box_parent : Kind<"savefile_box_parent", SlotPiece> {
    using Kind::Kind;

    // On the load screen an unused slot's box removes itself. Elsewhere the box stays, with frame
    // 1 for a used slot and frame 0 for a free one.
    void create() override { has_nothing_to_load() ? destroy() : hold_frame(in_use()); }

    void step() override {
        set_sprite(awaits_confirmation() ? "spr_savefile_box_inactive" : "spr_savefile_box");
        hold_frame(in_use() && !awaits_confirmation());
    }

    void left_pressed() override {
        // The answers stand 100 to either side of the box's middle, so a press on one of them may
        // reach the box too. It must not ask again.
        if (awaits_confirmation()) return;
        play_menu_click();
        if (!in_use()) {
            // Marked before start_new_game(), whose choose_slot() saves the settings, so the mark
            // and the choice are written together.
            set_savefile_settings(savefile_var, 1);
            start_new_game(savefile_slot);
        } else if (on_load_screen()) {
            load_game(savefile_slot);
        } else {
            // If another slot was being asked about, its answers still stand at that box, and a
            // single creation would not make new ones here. With them gone, the controller's next
            // step places a pair at this box.
            destroy_answers();
            the<savefile_controller>().slot_selected = savefile_slot;
        }
    }
};

// The map says which slot each one shows.
struct savefile_level_thumb_parent : Kind<"savefile_level_thumb_parent", SlotPiece> {
    void create() override {
        // Both fields must be read before has_nothing_to_load(), which looks up savefile_var;
        // until then they hold the values for slot 1.
        savefile_slot = static_cast<int>(properties().number("savefile_slot"));
        savefile_var = properties().text("savefile_var");
        if (has_nothing_to_load()) return destroy();

        hold_frame(0);
        image_alpha = in_use();
        if (!in_use()) return;
        // Read from the slot's file, since showing a slot does not choose it. The stored room name
        // is turned into a level index, and that into a thumbnail frame.
        const std::string room = value_in(read_slot_record(savefile_slot), "current_level").text();
        hold_frame(get_thumbnail_from_level_index(return_index_based_on_room_id(room)));
    }

    void step() override { image_alpha = in_use() && !awaits_confirmation(); }
};

struct savefile_box_datetime_text_parent : Kind<"savefile_box_datetime_text_parent", SlotPiece> {
    using Kind::Kind;

    void create() override {
        if (has_nothing_to_load()) return destroy();
        image_alpha = in_use();
        if (!in_use()) return;
        const Value saved = value_in(read_slot_record(savefile_slot), "last_saved_time");
        // Without a numeric time the text stays empty, and draw_line() then draws nothing.
        if (saved.is_number()) text = get_datetime_in_readable_format(saved.number());
    }

    void draw() override {
        // The date gives way to the answers while the box asks for confirmation.
        if (!awaits_confirmation()) draw_line(c_black, 0.5);
    }
};

struct savefile_box_slot_text_parent : Kind<"savefile_box_slot_text_parent", SlotPiece> {
    using Kind::Kind;

    void create() override {
        if (on_load_screen()) return destroy();
        // draw_line() has an alpha of its own and ignores this one. What keeps the caption off a
        // used slot is that its text is left empty.
        image_alpha = !in_use();
        if (!in_use()) text = translate("save_file_slot");
    }

    void draw() override { draw_line(c_white, 0.7); }
};

}  // namespace

void register_slot_screens(Content& content) {
    content.add_row<menu_titles_parent>("select_savefile_title", {}, "new_game_label");
    content.add_row<menu_titles_parent>("load_savefile_title", {}, "load_game_label");
    content.add<savefile_controller>();
    content.add<savefile_yes>("spr_savefile_yes");
    content.add<savefile_no>("spr_savefile_no");

    content.add<savefile_box_parent>("spr_savefile_box");
    content.add<savefile_level_thumb_parent>("spr_savefile_level_thumb");
    content.add<savefile_box_datetime_text_parent>();
    content.add<savefile_box_slot_text_parent>();
    for (int slot = 1; slot <= slot_count; ++slot) {
        const SlotKinds& kinds = slot_kinds[slot - 1];
        // The slot number goes to each piece's constructor. The thumbnails get no rows here, as
        // they take their slot from the map.
        content.add_row<savefile_box_parent>(kinds.box, {}, slot);
        content.add_row<savefile_box_datetime_text_parent>(kinds.date, {}, slot);
        content.add_row<savefile_box_slot_text_parent>(kinds.caption, {}, slot);
    }
}

}  // namespace vm

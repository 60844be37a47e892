// Four stars on strings. Woken in the order of the chart below them, they let the gold one down to be taken.

#include "story/chapter2/chapter2.h"

namespace vm {
namespace {

// The values of a star's state key, and the height at which it hangs in each.
enum StarState { star_wrong, star_waiting, star_right, star_lowered };
// Indexed by StarState. A larger y hangs lower: from 2165 a right star sinks 75 to 2240, a wrong
// one is drawn up 75 to 2090, and 2400 brings the gold one down to be taken.
constexpr double star_heights[] = {2090, 2165, 2240, 2400};
static_assert(std::size(star_heights) == star_states, "as a save may hold them");

struct Star {
    std::string_view name;
    std::string_view star_kind;
    std::string_view picture;
    std::string_view string_kind;
    std::string_view state_var;
    std::string_view clicked_var;
    int turn;  // in the right order
};

constexpr Star stars[] = {
    {"one", "2_0_star_one", "spr_2_0_star_one", "2_0_special_star_one_string", "star_one_state", "star_one_clicked", 2},
    {"two", "2_0_star_two", "spr_2_0_star_two", "2_0_special_star_two_string", "star_two_state", "star_two_clicked", 0},
    {"three", "2_0_star_three", "spr_2_0_star_three", "2_0_special_star_three_string", "star_three_state",
     "star_three_clicked", 3},
    {"four", "2_0_star_four", "spr_2_0_star_four", "2_0_special_star_four_string", "star_four_state",
     "star_four_clicked", 1},
};
// A reference into the table and not a copy, because register_stars() recognises this row by its
// address.
constexpr const Star& gold_star = stars[2];

int state_of(const Star& star) { return get_savefile_var(star.state_var).integer(); }
bool is_right(const Star& star) { return state_of(star) == star_right; }
bool is_wrong(const Star& star) { return state_of(star) == star_wrong; }
bool is_clicked(const Star& star) { return get_savefile_var(star.clicked_var) == 1; }
bool riddle_resolved() { return get_savefile_var("star_riddle_resolved") == 1; }

// The turns give the order two, four, one, three. Star one, with turn 2, is right if two and four
// are right already. For turn 0 there is no earlier star, and all_of would hold whatever had been
// pressed, so that case asks instead that no star be clicked yet.
bool is_turn_of(const Star& star) {
    if (star.turn == 0) return std::ranges::none_of(stars, is_clicked);
    return std::ranges::all_of(stars, [&](const Star& other) { return other.turn >= star.turn || is_right(other); });
}

struct room_2_0_star_riddle_controller : Kind<"2_0_star_riddle_controller"> {
    enum Alarm { verdict_alarm, log_alarm };

    bool reset_riddle = false;  // the stars wait for the verdict

    void create() override { set_alarm(log_alarm, 60); }

    void step() override {
        if (reset_riddle || riddle_resolved()) return;
        // One wrong star is enough for a verdict, without waiting for the others. The states are
        // read from the save, so a riddle left before its verdict is judged after loading.
        if (std::ranges::any_of(stars, is_wrong) || std::ranges::all_of(stars, is_clicked)) {
            reset_riddle = true;
            set_alarm(verdict_alarm, 35);
        }
    }

    void alarm(int number) override {
        if (number == verdict_alarm) return give_verdict();
        for (const Star& star : stars) debug_log("{:d}", is_clicked(star));
    }

    void give_verdict() {
        for (const Star& star : stars) debug_log("{} = {}", star.name, state_of(star));
        if (std::ranges::all_of(stars, is_right)) {
            set_savefile_var("star_riddle_resolved", 1);
            set_savefile_var(gold_star.state_var, int{star_lowered});
        } else {
            for (const Star& star : stars) {
                set_savefile_var(star.state_var, int{star_waiting});
                set_savefile_var(star.clicked_var, 0);
            }
            reset_riddle = false;
        }
        savegame();
    }
};

struct room_2_0_star_parent : Kind<"2_0_star_parent", parent_item>, Star {
    explicit room_2_0_star_parent(const Star& row) : Star(row) {}

    void create() override {
        parent_item::create();
        y = 2100;
        cursor_to_use = CursorKind::use;
        interact_distance = 300;
        mobile_icon_offset_y_set(88);  // its shape and colour are the riddle, so the icon must not cover them
        hold_frame(0);
    }

    void step() override {
        image_index = is_clicked(*this) ? 1 : 0;
        // Each step closes a tenth of the gap, so a star starts fast and slows down: from 2165
        // towards 2240 the first step gives 2172.5, rounded to 2172. The clamp keeps the index
        // within the table even if the save holds another number.
        y = round_even(mix(y, star_heights[std::clamp(state_of(*this), 0, int{star_lowered})], 0.1));
        active = offers_press();
        parent_item::step();
    }

    // A tap on the star itself counts too, from any distance.
    void left_pressed() override {
        if (!globals().g_gui_enabled || !is_asleep()) return;
        // Judged before the star is marked as clicked: star two is right only while no star is
        // clicked, and would otherwise find its own mark and be wrong.
        set_savefile_var(state_var, int{is_turn_of(*this) ? star_right : star_wrong});
        set_savefile_var(clicked_var, 1);
        savegame();
        parent_item::left_pressed();
    }

    bool is_asleep() const {
        return !is_clicked(*this) && !riddle_resolved() && !the<room_2_0_star_riddle_controller>().reset_riddle;
    }
    // Virtual so that the gold star can stay active after the riddle, when it is no longer asleep
    // but can be taken.
    virtual bool offers_press() const { return is_asleep(); }
};

struct room_2_0_star_three : Kind<"2_0_star_three", room_2_0_star_parent> {
    room_2_0_star_three() : Kind(gold_star) {}

    void create() override {
        room_2_0_star_parent::create();
        remove_once("star_taken");
    }
    void step() override {
        if (riddle_resolved()) cursor_to_use = CursorKind::take;
        room_2_0_star_parent::step();
    }
    // Until the riddle is solved it is woken like the others, from any distance. After that a
    // press takes it, and this also needs can_player_interact().
    void left_pressed() override {
        if (!riddle_resolved()) return room_2_0_star_parent::left_pressed();
        if (!globals().g_gui_enabled) return;
        if (can_player_interact()) take();
        parent_item::left_pressed();
    }
    bool offers_press() const override { return riddle_resolved() || is_asleep(); }

    // Once the riddle is solved, the gold star comes down with its string.
    static void take() {
        if (selected_item() != Item::none) return get_use_sth_on_item_random();
        pickup_item(Item::roof_tops_star);
        set_savefile_var("star_taken", 1);
        savegame();
        // The string has to go too, since it reads the star's y in each end_step().
        destroy_instance(gold_star.string_kind);
        destroy_instance(gold_star.star_kind);
    }
};

struct room_2_0_special_star_string_parent : Kind<"2_0_special_star_string_parent", middle_parent_parallaxa> {
    explicit room_2_0_special_star_string_parent(std::string_view star) : star_obj(star) {}

    std::string_view star_obj;

    void create() override {
        hold_frame(0);
        if (star_obj == gold_star.star_kind) remove_once("star_taken");
    }
    // Done after the step, in which the star moves, so that the string follows to the new height
    // in the same frame.
    void end_step() override { y = the(star_obj).y; }
};

}  // namespace

void register_stars(Content& content) {
    content.add<room_2_0_star_riddle_controller>();
    content.add<room_2_0_star_parent>();
    content.add<room_2_0_star_three>(gold_star.picture);
    content.add<room_2_0_special_star_string_parent>("spr_2_0_special_star_string");
    for (const Star& star : stars) {
        // The gold star has a type of its own, registered above under the same kind name, so a row
        // here would register that name a second time.
        if (&star != &gold_star) content.add_row<room_2_0_star_parent>(star.star_kind, star.picture, star);
        content.add_row<room_2_0_special_star_string_parent>(star.string_kind, {}, star.star_kind);
    }
}

}  // namespace vm

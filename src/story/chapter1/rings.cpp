// The ring riddle. Three rings hang one below the other, and each flips those below it too; two more hang at the
// sides, and change places when the big one flips. Each ring's state lives in the level's map.

#include <array>
#include <ranges>

#include "story/chapter1/chapter1.h"
#include "story/chapter1/side_ring_moves.h"

namespace vm {
namespace {

enum FaceState { flip_asked, turning_to_first, turning_to_second, on_first_side, on_second_side, face_state_count };

struct FaceLook {
    FaceState state;
    std::string_view sprite;  // of each ring, by its kind; a flip asked for picks its way first, and shows nothing new
    bool turns;               // played through once, and then the ring rests on the side it turned to
};

// By state.
constexpr FaceLook face_looks[] = {
    {flip_asked, {}, false},
    {turning_to_first, "spr_{}_move_to_first_side", true},
    {turning_to_second, "spr_{}_move_to_second_side", true},
    {on_first_side, "spr_{}_first_side", false},
    {on_second_side, "spr_{}_second_side", false},
};
static_assert(std::size(face_looks) == face_state_count && face_state_count == face_ring_states,
              "as a save may hold them");
static_assert(std::ranges::all_of(std::views::iota(0, face_ring_states),
                                  [](int state) { return face_looks[state].state == state; }),
              "each look stands at its state");

// From the top down.
enum FaceRingIndex { big, middle, bottom };

struct FaceRingRow {
    std::string_view kind;
    std::string_view state_var;
    FaceState solved;
};

constexpr FaceRingRow face_rings[] = {
    {"1_0_2_ring_big", "dreamcatcher_big_ring_state", on_second_side},
    {"1_0_2_ring_middle", "dreamcatcher_middle_ring_state", on_second_side},
    {"1_0_2_ring_bottom", "dreamcatcher_bottom_ring_state", on_first_side},
};

struct SideRingRow {
    std::string_view kind;
    std::string_view script;
    std::string_view state_var;
    SideState solved;
    SideRingFrames frames;
};

constexpr SideRingRow side_rings[] = {
    {"1_0_2_ring_left", "1_0_2_ring_left_click", "dreamcatcher_left_ring_state", left_back, left_ring_frames},
    {"1_0_2_ring_right", "1_0_2_ring_right_click", "dreamcatcher_right_ring_state", right_front, right_ring_frames},
};

// By moving state.
constexpr SideState ends_in[] = {right_front, right_back, left_front, left_back,
                                 left_back,   right_back, left_front, right_front};

struct Rest {
    SideState turn;      // when it is pressed
    SideState cross;     // when the big ring is
    SideState shown_by;  // the move whose last frame shows it
    std::string_view mask;
};

// By resting state.
constexpr Rest rests[] = {
    {front_to_back_on_left_side, front_moving_to_right, back_to_front_on_left_side, "spr_1_0_2_ring_mask_left"},
    {back_to_front_on_left_side, back_moving_to_right, front_to_back_on_left_side, "spr_1_0_2_ring_mask_left"},
    {front_to_back_on_right_side, front_moving_to_left, back_to_front_on_right_side, "spr_1_0_2_ring_mask_right"},
    {back_to_front_on_right_side, back_moving_to_left, front_to_back_on_right_side, "spr_1_0_2_ring_mask_right"},
};
// A side ring's state is a move or a rest.
static_assert(std::size(ends_in) == left_front && std::size(ends_in) + std::size(rests) == side_state_count &&
                  side_state_count == side_ring_states,
              "as a save may hold them");

int state_of(const auto& row) { return get_savefile_var(row.state_var).integer(); }

bool piece_is_fitted() { return get_savefile_var("missing_dream_catcher_piece_installed") == 1; }

bool all_rings_rest() {
    return std::ranges::all_of(face_rings, [](const auto& row) { return state_of(row) >= on_first_side; }) &&
           std::ranges::all_of(side_rings, [](const auto& row) { return state_of(row) >= left_front; });
}

void room_1_0_2_dreamcatcher_piece_on_dreamcatcher() {
    drop_item(Item::missin_dream_catcher_piece);
    set_savefile_var("missing_dream_catcher_piece_installed", 1);
    savegame();
    instance_show(face_rings[bottom].kind);
    destroy_instance("1_0_2_ring_bottom_spot_mask");
    clear_selected_item();
}

// What all five have in common.
struct Ring : Thing {
    // Changes the states, and leaves the saving to click().
    virtual void set_going() = 0;
    virtual bool takes_piece() const { return true; }

    void create() override {
        Thing::create();
        cursor_to_use = CursorKind::use;
        hold_frame(0);
        if (!dream_catcher_hangs() || riddle_is_cracked()) destroy();
    }

    bool ignores_presses() const override { return !active || riddle_is_cracked(); }

    void click() override {
        const Item item = selected_item();
        if (item == Item::missin_dream_catcher_piece && takes_piece()) {
            room_1_0_2_dreamcatcher_piece_on_dreamcatcher();
        } else if (item != Item::none) {
            get_use_sth_on_item_random();
        } else if (all_rings_rest()) {
            set_going();
            savegame();
        }
    }
};

class SideRing : public Kind<"1_0_2_dream_catcher_side_parent", Ring> {
public:
    explicit SideRing(const SideRingRow& row) : row_(row) {}

    void create() override {
        Ring::create();
        if (!exists()) return;
        if (is_moving()) return finish_move();
        hold_frame(row_.frames.of(rest().shown_by).end_frame);
    }

    void step() override {
        Ring::step();
        if (!is_moving()) return set_mask(rest().mask);
        image_speed = 1;
        const int move = state_of(row_);
        if (less(image_index, row_.frames.of(move).end_frame)) return;
        finish_move();
        if (move != back_to_front_on_left_side && move != front_to_back_on_left_side) debug_log("{}", image_index);
    }

    void set_going() override { start_move(rest().turn); }
    void cross_over() { start_move(rest().cross); }

private:
    bool is_moving() const { return state_of(row_) < left_front; }
    const Rest& rest() const { return rests[state_of(row_) - left_front]; }

    void start_move(SideState move) {
        set_savefile_var(row_.state_var, int{move});
        image_index = row_.frames.of(move).start_frame;
    }

    void finish_move() {
        const int move = state_of(row_);
        hold_frame(row_.frames.of(move).end_frame);
        savefile_set(row_.state_var, int{ends_in[move]});
    }

    SideRingRow row_;
};

class FaceRing : public Kind<"1_0_2_dream_catcher_elements_parent", Ring> {
public:
    explicit FaceRing(FaceRingIndex index) : index_(index), row_(face_rings[index]) {}

    void create() override {
        Ring::create();
        if (!exists()) return;
        finish_turn();
        set_sprite(picture_of(state_of(row_) == on_second_side ? on_second_side : on_first_side));
        if (is_missing()) image_alpha = 0;
    }

    void step() override {
        Ring::step();
        active = !is_missing();
        set_scale(active ? 1 : 0);
        const FaceLook& look = look_of(state_of(row_));
        if (look.state == flip_asked) {  // a save file may hold it
            return go_to(shows(picture_of(on_first_side)) || shows(picture_of(turning_to_second)) ? turning_to_second
                                                                                                  : turning_to_first);
        }
        look.turns ? play_turn(picture_of(look.state)) : sprite_play(picture_of(look.state));
    }

    // The way to turn is settled here, from the state: the sprite lags a frame behind it, and is not saved. One wrong
    // turn of the big ring would leave the side rings swapped for good.
    void set_going() override {
        for (const FaceRingRow& ring : std::span(face_rings).subspan(index_)) {
            set_savefile_var(ring.state_var,
                             int{state_of(ring) == on_first_side ? turning_to_second : turning_to_first});
        }
        if (index_ == big) with<SideRing>([](SideRing& ring) { ring.cross_over(); });
    }

    bool takes_piece() const override { return index_ != bottom; }

private:
    // Until the piece from the cat clock is in, the bottom ring turns unseen.
    bool is_missing() const { return index_ == bottom && !piece_is_fitted(); }
    void go_to(FaceState next) { savefile_set(row_.state_var, int{next}); }

    // Any state beyond the table shows the second side.
    static const FaceLook& look_of(int face) {
        return face >= 0 && face < face_ring_states ? face_looks[face] : face_looks[on_second_side];
    }
    const std::string& picture_of(FaceState face) const { return sprites_[face]; }

    void play_turn(std::string_view turn) {
        sprite_play(turn);
        image_speed = 1.1;
        if (!on_last_frame()) return;
        image_speed = 0;  // or it would wrap round before the face is shown
        finish_turn();
    }

    void finish_turn() {
        if (state_of(row_) == turning_to_first) go_to(on_first_side);
        if (state_of(row_) == turning_to_second) go_to(on_second_side);
    }

    FaceRingIndex index_;
    const FaceRingRow& row_;
    const std::array<std::string, face_ring_states> sprites_ = [this] {
        std::array<std::string, face_ring_states> names;
        for (const FaceLook& look : face_looks) {
            if (!look.sprite.empty()) names[look.state] = fmt::format(fmt::runtime(look.sprite), row_.kind);
        }
        return names;
    }();
};

// The bottom ring's empty place.
struct room_1_0_2_ring_bottom_spot_mask : Kind<"1_0_2_ring_bottom_spot_mask", Thing> {
    void create() override {
        Thing::create();
        remove_once("missing_dream_catcher_piece_installed");
    }
    void step() override {
        Thing::step();
        active = dream_catcher_hangs() && !piece_is_fitted();
        set_scale(active ? 2.25 : 0);
    }
    bool ignores_presses() const override { return !active; }
    void click() override {
        const Item item = selected_item();
        if (item == Item::missin_dream_catcher_piece) return room_1_0_2_dreamcatcher_piece_on_dreamcatcher();
        player_speak(item == Item::none ? "click_on_bottom_dream_catcher_spot"
                                        : "using_anything_on_bottom_dream_catcher_spot");
    }
};

}  // namespace

void create_rings() {
    const auto hang = [](const auto& row) { instance_create(678, 429, "Dream_catcher", row.kind); };
    std::ranges::for_each(face_rings, hang);
    std::ranges::for_each(side_rings, hang);
}

void destroy_rings() {
    destroy_instance<FaceRing>();
    destroy_instance<SideRing>();
}

bool rings_match_drawing() {
    const auto matches = [](const auto& row) { return state_of(row) == row.solved; };
    return std::ranges::all_of(face_rings, matches) && std::ranges::all_of(side_rings, matches);
}

void register_rings(Content& content) {
    content.add<FaceRing>();
    for (const FaceRingIndex index : {big, middle, bottom}) {
        const std::string_view kind = face_rings[index].kind;
        content.add_row<FaceRing>(kind, fmt::format("spr_{}_first_side", kind), index);
    }
    content.add<SideRing>();
    for (const SideRingRow& row : side_rings) content.add_row<SideRing>(row.kind, fmt::format("spr_{}", row.kind), row);
    content.add<room_1_0_2_ring_bottom_spot_mask>("spr_1_0_2_ring_bottom_spot_mask");
}

}  // namespace vm

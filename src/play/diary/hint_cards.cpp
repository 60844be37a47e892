// From a masked card to its picture: the countdown, the label, the question and the reveal.

#include "play/diary/hint_cards.h"

#include "play/buttons.h"
#include "play/diary/diary.h"
#include "play/inventory.h"
#include "play/taps.h"

namespace vm {
namespace {

constexpr std::string_view mask_sprite = "spr_hint_hidden_mask";
constexpr std::string_view timer_key = "next_hint_timer";
constexpr double cool_down = 150;
// Multiplied by the room's speed and the microseconds passed. At 60 steps a second, one real
// second takes off 0.036 × 60 = 2.16 units, so a cool_down of 150 lasts about 69 seconds.
constexpr double timer_units_a_microsecond = 0.000000036;  // times the room's speed
constexpr double reveal_step = 0.1;
constexpr double dismiss_step = 0.2;
constexpr double offer_depth = 11;
constexpr double colon_drop = 10;  // levels this font's colon with its digits

double time_to_next_hint() { return get_savefile_global(timer_key).number(); }
bool hint_is_ready() { return at_most(time_to_next_hint(), 0); }

void draw_offer_text(Point at, std::string_view words, double scale, double alpha = 1) {
    TextStyle style = label_style;
    style.color = {190, 159, 117};
    style.alpha = alpha;
    style.scale = scale;
    style.line_height = 1;
    style.wrap_width = 1000;
    draw_text(at.x, at.y, words, style);
}

// Inherited, beside its Kind<>, by what a locked card shows.
struct Offer {
    // Only a view, so the name behind it has to outlive the offer.
    std::string_view hint_obj;  // the card's kind

    void run_card_alarm(hint_parent::Alarm alarm) const {
        // Reaches the card by its kind and runs the alarm's code at once. If the card is gone,
        // nothing happens.
        with(hint_obj, [&](Entity& card) { card.alarm(alarm); });
    }
};

template <class T>
T& create_offer(Point at, std::string_view card_kind) {
    // At 11 an offer lies one step in front of its card, which is at 10.
    T& offer = instance_create<T>(at.x, at.y, diary_depth(offer_depth));
    offer.hint_obj = card_kind;
    offer.image_alpha = 0;
    return offer;
}

struct hint_available_timer : Kind<"hint_available_timer">, Offer {
    void step() override {
        if (!hint_is_ready()) return fade_with_page(*this);
        // When the wait is over the card's offer alarm is set again, and as the hint is now ready,
        // that alarm puts the label where this countdown stood.
        with(hint_obj, [](Entity&) { event_run_alarm(hint_parent::offer_alarm, 1); });
        destroy();
    }

    void draw() override {
        // Fractions are cut off, so 150 shows as 02:30 and 61.9 as 01:01. The lower bound keeps a
        // value just below zero from printing a minus sign.
        const int seconds = static_cast<int>(std::max(0.0, time_to_next_hint()));
        draw_offer_text({x - 40, y - 50}, fmt::format("{:02}", seconds / 60), 1);
        draw_offer_text({x, y - 63 + colon_drop}, ":", 1);
        draw_offer_text({x + 40, y - 50}, fmt::format("{:02}", seconds % 60), 1);
    }
};

struct unlock_hint_text : Kind<"unlock_hint_text">, Offer {
    std::string words;

    void create() override { words = translate("unlock_hint_label"); }

    void draw() override {
        // The question keeps no fade of its own and borrows that of the yes button, so without one
        // it is not drawn.
        if (const Entity* yes = instance_first("unlock_hint_yes"))
            draw_offer_text(position(), words, 0.75, yes->image_alpha);
    }
};

// Yes or no. The first press on either settles the question, and the pressed one then fades all of it away.
struct Answer : parent_item, Offer {
    Handle<Answer> partner;
    Handle<> question;

    void create() override {
        parent_item::create();
        cursor_to_use = CursorKind::use;
        highlight_enabled = false;
    }

    virtual bool chosen() const = 0;
    bool settled() const { return chosen() || (partner && partner.get()->chosen()); }

    // Unsettled answers, and any during a page turn, fade with the page. After a choice the chosen
    // one loses 0.2 a step, copies its alpha to its partner and is destroyed after about five
    // steps; the other one just waits.
    void step() override {
        if (!settled() || diary_page_is_turning()) {
            fade_with_page(*this);
        } else if (chosen()) {
            image_alpha -= dismiss_step;
            if (Answer* other = partner.get()) other->image_alpha = image_alpha;
            if (at_most(image_alpha, 0)) destroy();
        }
    }

    // Whichever answer goes first, by choice or by a page turn, takes the question and its partner
    // along, so no half of the dialogue is left behind.
    void destroyed() override {
        destroy_instance(question);
        destroy_instance(partner);
    }
};

struct unlock_hint_yes : Kind<"unlock_hint_yes", Answer> {
    bool go_to_unlock = false;

    bool chosen() const override { return go_to_unlock; }

    // The unlocking alarm runs within this press, and the wait for the next hint starts again at
    // 150. The flag then makes settled() true for both answers, so neither takes another press.
    void left_pressed() override {
        if (settled()) return;
        run_card_alarm(hint_parent::unlock_alarm);
        go_to_unlock = true;
        parent_item::left_pressed();
        savefile_global_set(timer_key, cool_down);
    }
};

struct unlock_hint_no : Kind<"unlock_hint_no", Answer> {
    bool go_to_coin = false;

    bool chosen() const override { return go_to_coin; }

    void left_pressed() override {
        if (settled()) return;
        // The card makes a new offer straight away, which fades in while this question fades out.
        // The timer is left as it was, so declining costs no wait.
        run_card_alarm(hint_parent::offer_alarm);
        go_to_coin = true;
        parent_item::left_pressed();
    }
};

// The label that says a hint can be had.
struct unlock_hint_coin : Kind<"unlock_hint_coin">, Offer {
    std::string words;
    bool go_to_decision = false;

    void create() override { words = translate("diary_unlock_hint"); }

    void left_pressed() override {
        if (go_to_decision) return;
        debug_log("coin icon clicked!");
        const auto& question = create_offer<unlock_hint_text>({x, y - 100}, hint_obj);
        Answer& yes = create_offer<unlock_hint_yes>({x - 65, y - 10}, hint_obj);
        Answer& no = create_offer<unlock_hint_no>({x + 65, y}, hint_obj);
        // The answers need each other for settled() and for leaving together, so the links go both
        // ways.
        yes.partner = no;
        no.partner = yes;
        yes.question = no.question = question;
        go_to_decision = true;
    }

    void step() override {
        if (!go_to_decision || diary_page_is_turning()) return fade_with_page(*this);
        image_alpha -= dismiss_step;
        if (at_most(image_alpha, 0)) destroy();
    }

    void draw() override { draw_offer_text({x, y - 40}, words, 0.7); }
};

class ChainCard : public hint_parent {
public:
    explicit ChainCard(const HintRow* row) : row_(*row) {}

    void create() override {
        // Has to come before lock(), because it notes the card's own sprite, which lock() then
        // replaces with the mask.
        hint_parent::create();
        this_obj = row_.kind;
        savefile_var = row_.bought_key;
        if (!row_.is_unlocked()) lock(row_.is_next());
    }

private:
    // A reference to the row handed over at registration, so the rows have to stay in place for as
    // long as cards can be made.
    const HintRow& row_;
};

// Counts the wait for the next hint down in real time, through every pause.
struct hint_timer_calculator : Kind<"hint_timer_calculator", parent_dont_pause> {
    void step() override {
        if (!has_diary()) return;
        if (!hint_is_ready()) {
            const double passed = game().delta_time() * timer_units_a_microsecond * room_speed();
            set_savefile_global(timer_key, time_to_next_hint() - passed);
        }
        // The last subtraction usually overshoots, and this brings the stored value back to
        // exactly 0.
        if (less(time_to_next_hint(), 0)) savefile_global_set(timer_key, 0);
    }
};

// A tag under the bar that shows how many erasers she has.
struct eraser : Kind<"eraser"> {
    void create() override { show_count(); }
    void right_pressed() override { destroy_instance<mouse_click_parent>(); }

    void step() override {
        follow_bar(*this, {1700, 95}, 1920);
        show_count();
    }

    // The count picks the frame and stops at the last one: with four frames, seven erasers show
    // frame 3.
    void show_count() { hold_frame(std::clamp(get_savefile_global("erasers_count").integer(), 0, image_number() - 1)); }
};

hint_parent& calling_card() {
    auto* card = dynamic_cast<hint_parent*>(&self());
    if (!card) fatal("\"{}\" is no hint card.", self().kind());
    return *card;
}

// A key's value in the level goes first, and the global one is used only where the level has none.
// An empty list gives true.
bool none_is_zero(const std::vector<std::string>& keys) {
    return std::ranges::none_of(keys, [](const std::string& key) {
        const Value& in_level = get_savefile_var(key);
        return (in_level.is_nothing() ? get_savefile_global(key) : in_level) == 0;
    });
}

}  // namespace

void hint_parent::create() {
    image_alpha = 0;
    orginal_sprite = sprite();
}

void hint_parent::lock(bool with_offer) {
    set_sprite(mask_sprite);
    unlock_hint = unlock_done = false;
    if (with_offer) set_alarm(offer_alarm, 1);
}

void hint_parent::alarm(int number) {
    if (number == unlock_alarm) {
        // Bought and saved before the reveal begins, so a page turned halfway through it does not
        // lose the hint. Any alarm number other than unlock_alarm makes an offer.
        set_savefile_global(savefile_var, 1);
        savegame_global();
        unlock_hint = true;
    } else if (hint_is_ready()) {
        create_offer<unlock_hint_coin>(position(), this_obj);
    } else {
        create_offer<hint_available_timer>(position(), this_obj);
    }
}

// The reveal takes the mask down by 0.1 a step, swaps in the card's own sprite at alpha 0, lifts
// it to 0.1 and leaves the rest to fade_with_page(). At full alpha unlock_done ends it. The swap
// waits for alpha 0 so that the change is not seen.
void hint_parent::step() {
    const bool revealing = unlock_hint && !unlock_done;
    const bool unseen = at_most(image_alpha, 0);
    if (revealing && shows(mask_sprite)) {
        if (unseen) return set_sprite(orginal_sprite->name);
        image_alpha -= reveal_step;
    } else if (revealing && at_least(image_alpha, 1)) {
        unlock_done = true;
    } else if (revealing && unseen) {
        image_alpha += reveal_step;
    } else {
        fade_with_page(*this);
    }
}

void hint_parent_v2::create() {
    hint_parent::create();
    // Offers find their card through this name, so it has to be the kind of the card itself.
    this_obj = kind();
}

void hint_init(std::string_view bought_key) { calling_card().savefile_var = bought_key; }
void hint_done_vars(std::vector<std::string> keys) { calling_card().done_vars = std::move(keys); }
void hint_activate_var(std::vector<std::string> keys) { calling_card().activate_vars = std::move(keys); }

// Comes after the three calls that fill in the card. A bought card, or one whose done_vars hold no
// zero, stays open, and so does one with an empty done_vars list. An empty activate_vars list, on
// the other hand, locks the card with an offer.
void hint_run() {
    hint_parent& card = calling_card();
    if (get_savefile_global(card.savefile_var) || none_is_zero(card.done_vars)) return;
    card.lock(none_is_zero(card.activate_vars));
}

void remove_hints() {
    destroy_instance<hint_parent>();
    destroy_instance<unlock_hint_coin>();
    destroy_instance<unlock_hint_text>();
    destroy_instance<unlock_hint_no>();
    destroy_instance<unlock_hint_yes>();
    destroy_instance<hint_available_timer>();
}

void register_hint_cards(Content& content) {
    content.add<hint_parent>();
    content.add<hint_parent_v2>();
    // The sprite's name follows from the kind, so a new row needs a sprite called "spr_" plus that
    // kind.
    for (const HintRow& row : hint_rows()) content.add_row<ChainCard>(row.kind, fmt::format("spr_{}", row.kind), &row);

    content.add<hint_available_timer>();
    content.add<unlock_hint_coin>("spr_unlock_hint_coin");
    content.add<unlock_hint_text>();
    content.add<unlock_hint_yes>("spr_unlock_hint_yes");
    content.add<unlock_hint_no>("spr_unlock_hint_no");
    content.add<hint_timer_calculator>();
    content.add<eraser>("spr_eraser");
}

}  // namespace vm

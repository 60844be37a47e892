// The call to action: after a while with a hint waiting, a pointer shows the way to the diary. This episode never
// switches it on.

#include "play/diary/hint_chain.h"
#include "services/ads.h"
#include "story/chapter1/chapter1.h"

namespace vm {
namespace {

// Stays until the diary icon is pressed.
struct ads_cta_pointer : Kind<"ads_cta_pointer"> {
    static constexpr TextStyle style{.font = fnt_menu, .across = Align::centre, .line_height = 38, .wrap_width = 280};

    std::string text;

    void create() override {
        text = translate("get_hint_call_to_action");
        move_to({1200, 160});
    }

    void draw() override {}

    void draw_gui() override {
        if (!globals().g_gui_enabled) return;
        draw_self();
        draw_text(x, y, text, style);
    }
};

struct ads_cta_controller : Kind<"ads_cta_controller"> {
    static constexpr int cta_appear_timer = 700;

    int cta_appear_counter = cta_appear_timer;

    void step() override {
        if (onboarding_in_progress_check()) return;
        if (get_current_level_index() == "1" && !savefile_get("diary_taken")) return;
        if (!get_savefile_settings("ads_cta_enabled")) return;
        if (!globals().g_gui_enabled || !diary_hint_is_any_active() || instance_exists<ads_cta_pointer>()) return;
        if (--cta_appear_counter > 0) return;
        instance_create<ads_cta_pointer>(off_stage, off_stage, "ads_cta");
        cta_appear_counter = cta_appear_timer;
    }
};

}  // namespace

void register_hint_pointer(Content& content) {
    content.add<ads_cta_controller>();
    content.add<ads_cta_pointer>("spr_ads_cta_pointer");
}

}  // namespace vm

// The call to action: after a while with a hint waiting, a pointer shows the way to the diary. This episode never
// switches it on.

#include "play/buttons.h"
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

}  // namespace

void register_hint_pointer(Content& content) { content.add<ads_cta_pointer>("spr_ads_cta_pointer"); }

}  // namespace vm

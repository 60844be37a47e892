/*
 * Runs a list of keyed texts as a chain of pages in one window. A conversation_controller holds
 * the list, and in its step, once no page is left, it turns the next unshown entry into a stack of
 * conversation_dialog pages. A press removes the front page, and when the entries have run out the
 * controller destroys itself, which turns the GUI back on. An entity can also collect entries in
 * its own Speaker and then play them.
 */
#include "play/conversation.h"

#include <ranges>

#include "play/gui.h"

namespace vm {
namespace {

constexpr double window_y = 140;
constexpr std::string_view ellipsis = "…";
constexpr std::string_view already_shown = "null";  // takes the place of an entry's key

TextStyle page_style() {
    return {.font = fnt_default,
            .color = c_black,
            .line_height = globals().g_conversation_text_line_break_height,
            .wrap_width = globals().g_conversation_text_width};
}

// Positive when the words are lower than the page's height limit, zero when they just reach it.
// conversation_pages() accepts zero for a whole text, while a trimmed beginning has to stay above
// zero.
double spare_height(std::string_view words) {
    return globals().g_break_to_next_dialog_height - text_size(words, page_style()).y;
}

void log_creation(std::string_view kind) {
    debug_log("instance_create: {}. Instance number: {}", kind, instance_number(kind));
}

}  // namespace

void conversation(Conversation list) {
    auto* controller = instance_create_layer_single<conversation_controller>(off_stage, off_stage, "Globals");
    if (!controller) return;
    controller->list = std::move(list);
    if (Entity* caller = self_or_null()) caller->attached<Speaker>().dialog_controller = controller;
}

bool conversation_check() { return instance_exists<conversation_controller>(); }

void conversation_init() { self().attached<Speaker>().conversation_holding_var.clear(); }

void conversation_add(std::string_view key, Avatar avatar) {
    self().attached<Speaker>().conversation_holding_var.push_back({std::string(key), avatar});
}

// The list is passed by value, so the caller's own copy stays. Without a conversation_init()
// before the next round, new entries would be added behind the old ones.
void conversation_play() { conversation(self().attached<Speaker>().conversation_holding_var); }

// The offset and scale grow with the view, so the window keeps its place on the screen. A view
// half its original width gives a zoom of 0.5 and an offset of 70 instead of 140.
void conversation_parent::follow_view() {
    const double zoom = get_camera_w() / get_camera_org_w();
    move_to({get_camera_origin_x(), get_camera_y() + window_y * zoom});
    set_scale(zoom);
}

void conversation_controller::create() {
    log_creation(kind_name);
    disable_gui();
    enable_cursor();
}

void conversation_controller::destroyed() {
    debug_log("Enabled GUI from {}", kind_name);
    enable_gui();
}

void conversation_controller::left_pressed() {
    destroy_instance(front_conversation_page());
    sounds().play("snd_click");
}

void conversation_controller::step() {
    follow_view();
    if (instance_exists<conversation_dialog>()) return;
    // Shown entries stay in the list with their key overwritten, so the search always lands on the
    // first one still waiting.
    const auto next = std::ranges::find_if(list, [](const auto& entry) { return entry.key != already_shown; });
    if (next == list.end()) return destroy();
    create_conversation_dialog(translate(next->key), next->avatar);
    next->key = already_shown;
}

void conversation_dialog::create() {
    log_creation(kind_name);
    hold_frame(0);
    // The count rises as pages are stacked, so a page created later gets a smaller depth and lies
    // in front of the earlier ones.
    depth -= instance_number(kind_name);
}

void conversation_dialog::draw_gui() {
    const double middle = gui_width() / 2;
    draw_sprite("spr_conversation_window", 0, middle, window_y);
    if (avatar_id) {
        draw_sprite("spr_avatars_bg", 0, middle - 290, window_y);
        draw_sprite("spr_avatars", static_cast<int>(*avatar_id), middle - 290, window_y);
        draw_sprite("spr_avatars_frame", 0, middle - 290, window_y);
    }
    draw_text(middle - 190, 40, text, page_style());
}

conversation_dialog* front_conversation_page() {
    const auto pages = instances_of(conversation_dialog::kind_name);
    return pages.empty() ? nullptr : static_cast<conversation_dialog*>(pages.back());
}

std::string_view trim_to_conversation_window_size(std::string_view words) {
    // Each candidate is the length of a beginning; the more letters, the taller, so the fitting ones come first.
    // A page, like a line, does not end in a word that is kept with the next.
    std::vector<std::size_t> after_spaces, after_characters;
    std::size_t word_start = 0;
    for (std::size_t length = 1; length <= words.size(); ++length) {
        // True where the next byte does not continue a UTF-8 character. After the first byte of a
        // two-byte letter it is false, so a cut there is not offered.
        const bool whole = length == words.size() || (words[length] & 0xC0) != 0x80;
        if (words[length - 1] == ' ') {
            if (!text_kept_with_next(words.substr(word_start, length - 1 - word_start))) after_spaces.push_back(length);
            word_start = length;
        }
        if (whole) after_characters.push_back(length);
    }
    for (const auto& lengths : {after_spaces, after_characters}) {
        // A binary search, which relies on the height not shrinking as the beginning grows. The
        // element before the boundary is the longest beginning that fits; if the boundary is the
        // very first element, none does.
        const auto too_tall = std::ranges::partition_point(
            lengths, [&](std::size_t length) { return spare_height(words.substr(0, length)) > 0; });
        if (too_tall != lengths.begin()) return words.substr(0, too_tall[-1]);
    }
    return {};
}

// If "one two " is the longest beginning of "one two three" that fits, the pages are "one two…"
// and "…three". The space at the break is dropped from both.
std::vector<std::string> conversation_pages(std::string_view words) {
    std::vector<std::string> pages;
    std::string rest(words);
    while (spare_height(rest) < 0) {
        std::string_view head = trim_to_conversation_window_size(rest);
        // Bytes that are no characters at all offer no cut that gets anywhere.
        if (!head.ends_with(' ') && head.size() <= ellipsis.size()) break;
        // Copied out before rest is assigned again, because head is only a view into rest.
        const std::string tail = rest.substr(head.size());
        if (head.ends_with(' ')) head.remove_suffix(1);
        pages.push_back(std::string(head).append(ellipsis));
        rest = std::string(ellipsis) + tail;
    }
    pages.push_back(rest);
    return pages;
}

void create_conversation_dialog(std::string_view words, Avatar avatar) {
    const std::vector<std::string> pages = conversation_pages(words);
    // Made last page first, so that the opening page is created last and lies in front. With three
    // pages, presses uncover them in the order 1, 2, 3.
    for (const std::string& page_text : std::views::reverse(pages)) {
        auto& page = instance_create<conversation_dialog>(gui_width() / 2, window_y, "GUI_buttons_top");
        page.text = page_text;
        page.avatar_id = avatar;
    }
}

}  // namespace vm

/*
 * Writes rooms, language files and scripts into the test's scratch folder as plain text, and runs
 * drive scripts on the stage that works there. Object strings from point() and area() pass through
 * add_room() into the map as they stand. A file must be written before the game reads it.
 */
#include "support/game_test.h"

#include "drive/script.h"
#include "runtime/translation.h"

namespace vm {

// The scratch folder is a base listed before Stage, so it is there when its path is handed over,
// and goes only after the stage has.
GameTest::GameTest() : Stage(ScratchFolder::path()) { allow_late_textures = true; }

void GameTest::add_room(const TestRoom& room) {
    const auto layer = [](std::string_view name, int depth, std::string_view objects = {}) {
        return fmt::format(
            R"(<objectgroup name="{}"><properties><property name="depth" value="{}"/></properties>{}</objectgroup>)",
            name, depth, objects);
    };
    // The given objects all go into "Things"; the other layers made here stay empty, from depth
    // 500 down to -5000.
    const std::string layers = layer("Things", 600, room.objects) + layer("Player", 500) + layer("Globals", -3000) +
                               layer("GUI_buttons_bottom", -3500) + layer("Dialogs", -4000) +
                               layer("GUI_inventory_box", -4100) + layer("GUI_inventory_items", -4200) +
                               layer("GUI_buttons_top", -4300) + layer("ads_cta", -4400) + layer("GUI", -4500) +
                               layer("GUI_modal", -5000) + room.more_layers;
    // With tiles of 1 by 1, the map's size in tiles is its size in pixels.
    write_file(fmt::format("rooms/{}.tmx", room.name),
               fmt::format(R"(<map width="{}" height="{}" tilewidth="1" tileheight="1"><properties>
                              <property name="creation_code" value="{}"/><property name="follow" value="{}"/>
                              </properties>{}</map>)",
                           room.width, room.height, room.creation_code, room.follow, layers));
}

std::string GameTest::point(std::string_view kind, double x, double y) { return area(kind, {x, y, x, y}); }

// The box {600, 650, 766, 768} becomes x 600, y 650, width 166 and height 118; a point comes out
// with no size.
std::string GameTest::area(std::string_view kind, const Rect& box) {
    return fmt::format(R"(<object type="{}" x="{}" y="{}" width="{}" height="{}"/>)", kind, box.left, box.top,
                       box.width(), box.height());
}

void GameTest::play(std::string_view script) {
    // Later calls in a test go on in the same game.
    if (!running()) start();
    drive::run_script(*this, script, VELLAMORE_SCRIPTS_DIR "/(in the test)");
}

void GameTest::write_file(std::string_view name, std::string_view bytes) {
    Disk plain;
    if (Files(plain, folder(), {}).write(name, bytes)) fatal("Cannot write {}.", name);
}

std::string GameTest::language_file(std::string_view lines) {
    std::string file;
    for (const std::string_view key : keys_of_every_language()) file += fmt::format("{}={}\n", key, key);
    return file + std::string(lines);
}

std::string GameTest::read_file(std::string_view name) {
    std::string bytes;
    // A file that cannot be read gives an empty string, just as an empty file does.
    return Disk().read_at_most(Files::join(folder(), name), 1 << 30, bytes) ? "" : bytes;
}

}  // namespace vm

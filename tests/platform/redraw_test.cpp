#include <random>

#include "platform/graphics/damage.h"
#include "platform/graphics/graphics.h"
#include "support/game_test.h"

namespace vm {
namespace {

// A frame may draw again only the parts of the picture that change, over what the frame before left: the picture
// must come out as the same work drawn whole gives it, pixel for pixel, whatever the screen does.
class RedrawTest : public GameTest {
protected:
    RedrawTest() {
        pixels = true;
        after_frame = [this] { compare(); };
    }

    void compare() {
        Graphics& graphics = game().graphics();
        const Image kept = graphics.renderer().read(graphics.finished_picture());
        const bool in_parts = graphics.parts_redrawn() > 0;
        const std::optional<Image> whole = graphics.drawn_whole();
        if (!whole) return;
        ++compared;
        drawn_in_parts[room_name()] += in_parts;
        if (kept.pixels == whole->pixels) return;
        const auto differs = std::ranges::mismatch(kept.pixels, whole->pixels).in1 - kept.pixels.begin();
        ADD_FAILURE() << fmt::format("{}, frame {}, drawn in {} parts: pixel {} {} differs", room_name(),
                                     frames_played(), graphics.parts_redrawn(), differs % kept.width,
                                     differs / kept.width);
    }

    int compared = 0;
    std::map<std::string, int> drawn_in_parts;  // frames, by room
};

TEST_F(RedrawTest, ScreensDrawnInPartsEqualThemDrawnWhole) {
    // The title, its settings and a change of language, then the level select and the end screen, each with their
    // twinkles and gears.
    play("until room menu");
    play("frames 90\npress menu_settings_text\nframes 45\npress lang_down_arrow\nframes 30");
    game().graphics().set_pixel_size(1000, 563);
    play("frames 20\npress lang_up_arrow\nframes 10\nkey backspace\nframes 30");
    // Each start makes a game anew, with a picture of the game's own size.
    play(
        "start level_1_0 room_start_dialog_played=1 global.how_to_play_offered=1 global.how_to_play_done=1 "
        "global.level_1_done=1 global.level_2_unlocked=1 global.level_reached=2\nuntil free");
    game().graphics().set_pixel_size(1920, 1080);
    play(R"(frames 20
key escape
frames 40
press pause_exit_text
until room menu
frames 30
press menu_select_level_text
frames 60
start end_of_ep
frames 90
)");
    // A room coming out of its fade, as she walks, and the pause fading in over it.
    play(R"(start level_1_1 from=level_1_0 global.how_to_play_offered=1
frames 40
walk 500
key escape
frames 40
)");
    EXPECT_GT(compared, 600);
    for (const char* room : {"menu", "settings", "level_selector", "end_of_ep"}) {
        EXPECT_GT(drawn_in_parts[room], 20) << room;
    }
}

// The parts found must hold every piece that differs, where it was and where it is, whether it moved, came or went,
// even among pieces that stay; and no more than a few parts are drawn.
TEST(ChangedParts, HoldWhatMovedCameOrWentAndNoMore) {
    struct Piece {
        int id;
        Rect box;
    };
    const auto same = [](const Piece& one, const Piece& other) {
        return one.id == other.id && one.box.left == other.box.left && one.box.top == other.box.top;
    };
    const auto changed = [&](std::vector<Piece> before, std::vector<Piece> now) {
        return changed_boxes(
                   std::span<const Piece>(before), std::span<const Piece>(now), same,
                   [](const Piece& piece) { return piece.box; }, 100)
            .value();
    };
    const auto holds = [](const Rect& outer, const Rect& inner) {
        return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
               outer.bottom >= inner.bottom;
    };
    const Piece back{0, {0, 0, 100, 100}};
    const Piece star{1, {10, 10, 12, 12}};
    const Piece moved{1, {50, 50, 52, 52}};
    const Piece gear{2, {80, 0, 90, 10}};
    const Piece turned{2, {81, 0, 91, 10}};
    const Piece text{3, {0, 90, 40, 100}};

    struct Case {
        const char* what;
        std::vector<Piece> before, now;
        std::vector<Rect> wanted;
    };
    const Case cases[] = {
        {"nothing changed", {back, star, gear}, {back, star, gear}, {}},
        {"one moved", {back, star, gear, text}, {back, moved, gear, text}, {star.box, moved.box}},
        {"two changed far apart",
         {back, star, text, gear},
         {back, moved, text, turned},
         {star.box, moved.box, gear.box, turned.box}},
        {"one came", {back, star, gear}, {back, star, text, gear}, {text.box}},
        {"one went", {back, star, text, gear}, {back, star, gear}, {text.box}},
        {"the order changed", {back, star, gear}, {back, gear, star}, {gear.box}},
        {"the last went", {back, star}, {back}, {star.box}},
    };
    for (const Case& c : cases) {
        const std::vector<Rect> found = changed(c.before, c.now);
        const auto one_of = [&](const std::vector<Rect>& boxes, const Rect& box) {
            return std::ranges::any_of(boxes,
                                       [&](const Rect& other) { return holds(other, box) && holds(box, other); });
        };
        for (const Rect& wanted : c.wanted) EXPECT_TRUE(one_of(found, wanted)) << c.what;
        for (const Rect& box : found) EXPECT_TRUE(one_of(c.wanted, box)) << c.what << ": no more than what changed";
    }

    // Too many changes are not looked into.
    EXPECT_FALSE(changed_boxes(
        std::span<const Piece>(std::vector{back, star}), std::span<const Piece>(std::vector{back, moved}), same,
        [](const Piece& piece) { return piece.box; }, 1));

    // Near boxes are joined, far ones kept apart, and a few at most are left, each holding what it was made of.
    const std::vector<Rect> boxes{{0, 0, 10, 10},    {12, 0, 20, 10},   {500, 500, 510, 510},
                                  {900, 0, 910, 10}, {0, 900, 10, 910}, {900, 900, 910, 910}};
    EXPECT_EQ(gathered(boxes, 4, 10).size(), 5);
    const std::vector<Rect> few = gathered(boxes, 4, 3);
    ASSERT_EQ(few.size(), 3);
    for (const Rect& box : boxes) {
        EXPECT_TRUE(std::ranges::any_of(few, [&](const Rect& part) { return holds(part, box); }));
    }

    // Parts set apart cover what they covered, and none overlaps another, so that no pixel is drawn over twice.
    std::mt19937 random(7);
    // On whole cells of the area's count, which is then exact.
    std::uniform_int_distribution<int> place(0, 225), side(1, 75);
    const Rect whole{0, 0, 1200, 1200};
    for (int round = 0; round < 100; ++round) {
        std::vector<Rect> scattered;
        for (int i = 0; i < 8; ++i)
            scattered.push_back(Rect::sized(4 * place(random), 4 * place(random), 4 * side(random), 4 * side(random)));
        const std::vector<Rect> set_apart = apart(scattered);
        int overlaps = 0;
        for (std::size_t i = 0; i < set_apart.size(); ++i) {
            for (std::size_t j = i + 1; j < set_apart.size(); ++j) overlaps += set_apart[i].overlaps(set_apart[j]);
        }
        EXPECT_EQ(overlaps, 0);
        double area = 0, in_whole_cells = 0;
        for (const Rect& box : set_apart) area += box.area();
        for (const Rect& box : in_cells(scattered, whole, 4)) in_whole_cells += box.area();
        EXPECT_EQ(area, in_whole_cells) << "round " << round;
    }
}

// What a mask over changed boxes covers, in whole cells: never less than their union, and no pixel twice.
TEST(InCells, CoversWhatTheBoxesCoverTogetherOnce) {
    const Rect whole{0, 0, 400, 300};
    const auto area = [&](std::initializer_list<Rect> boxes, double cell = 4) {
        const std::vector<Rect> cells = in_cells(std::vector(boxes), whole, cell);
        double total = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            total += cells[i].area();
            for (std::size_t j = i + 1; j < cells.size(); ++j) EXPECT_FALSE(cells[i].overlaps(cells[j]));
        }
        return total;
    };
    const Rect one{8, 8, 48, 48};
    const Rect over{28, 28, 68, 68};  // shares 20 by 20 with the first
    EXPECT_EQ(area({one, over}), 2 * 1600 - 400);
    EXPECT_EQ(area({one, one}), 1600);
    EXPECT_EQ(in_cells(std::vector{one}, whole, 4).size(), 1) << "a box on whole cells stays one";
    // Edges between whole cells count the cells that they touch.
    EXPECT_EQ(area({Rect{10, 10, 50, 50}}), 44 * 44);
    EXPECT_EQ(area({Rect{10, 10, 50, 50}}, 16), 64 * 64);
    // Outside the whole counts for nothing, and the cells end at its edges.
    EXPECT_EQ(area({Rect{500, 500, 600, 600}}), 0);
    EXPECT_EQ(area({Rect{-100, -100, 1000, 1000}}, 16), whole.area());
    // A ring of boxes leaves its middle out.
    EXPECT_EQ(area({Rect{0, 0, 40, 8}, Rect{0, 32, 40, 40}, Rect{0, 8, 8, 32}, Rect{32, 8, 40, 32}}), 1600 - 576);
}

// A turned picture's triangles touch only the cells along them, and every point of them lies in one.
TEST(InCells, KeepsToTheCellsThatATriangleReaches) {
    const Rect whole{0, 0, 400, 300};
    const std::vector<Triangle> triangles{
        {Point{10, 10}, Point{390, 280}, Point{380, 290}},         // a sliver across the whole
        {Point{200, 20}, Point{260, 80}, Point{140, 80}},          // upright, within a row of cells and across many
        {Point{50.5, 250.5}, Point{50.5, 250.5}, Point{51, 251}},  // all but a point
        {Point{-50, 100}, Point{30, 140}, Point{-50, 180}},        // partly off the whole
    };
    std::mt19937 random(11);
    std::uniform_real_distribution<double> share(0, 1);
    for (const Triangle& corners : triangles) {
        const std::vector<Rect> cells = in_cells({}, whole, 4, std::span(&corners, 1));
        ASSERT_FALSE(cells.empty());
        for (int i = 0; i < 500; ++i) {
            double a = share(random), b = share(random);
            if (a + b > 1) a = 1 - a, b = 1 - b;
            const Point inside = corners[0] + (corners[1] - corners[0]) * a + (corners[2] - corners[0]) * b;
            // With the pixel round it, which filtering may reach.
            for (const Point near : {Point{-0.99, -0.99}, Point{0.99, -0.99}, Point{-0.99, 0.99}, Point{0.99, 0.99}}) {
                const Point point = inside + near;
                if (!whole.contains(point)) continue;
                EXPECT_TRUE(std::ranges::any_of(cells, [&](const Rect& cell) { return cell.contains(point); }))
                    << point.x << " " << point.y;
            }
        }
    }
    double sliver = 0;
    for (const Rect& cell : in_cells({}, whole, 4, std::span(triangles).first(1))) sliver += cell.area();
    EXPECT_LT(sliver, 0.2 * whole.area()) << "its box would be nearly all of it";
}

// A window shows only the parts of the picture that changed: every window pixel whose scaled value reads a changed
// pixel of the picture must lie in what it shows anew, and nothing outside the picture's area.
TEST(ShownPart, HoldsEveryWindowPixelThatReadsThePart) {
    struct Case {
        const char* what;
        Point picture;
        Rect area;
        Rect part;
    };
    const Case cases[] = {
        {"the same size", {1366, 768}, {0, 0, 1366, 768}, {100, 200, 131, 215}},
        {"scaled up", {1920, 1080}, {0, 0, 2560, 1440}, {917, 3, 918, 40}},
        {"scaled by an odd step, with bars", {1000, 563}, {11, 219, 811, 669}, {333, 101, 340, 102}},
        {"at the picture's edges", {1920, 1080}, {0, 0, 2560, 1440}, {0, 1070, 8, 1080}},
        {"the whole picture", {1000, 563}, {11, 219, 811, 669}, {0, 0, 1000, 563}},
    };
    for (const Case& c : cases) {
        const Rect shown = shown_part(c.part, c.picture, c.area);
        EXPECT_TRUE(shown.left >= c.area.left && shown.top >= c.area.top && shown.right <= c.area.right &&
                    shown.bottom <= c.area.bottom)
            << c.what;
        // A scaling filter reads the two pixels on either side of where a window pixel's middle falls.
        const auto reads = [](int pixel, double from, double span, double count, double low, double high) {
            const double at = (pixel - from + 0.5) * count / span - 0.5;
            const double first = std::clamp(std::floor(at), 0.0, count - 1);
            const double second = std::clamp(std::floor(at) + 1, 0.0, count - 1);
            return (first >= low && first < high) || (second >= low && second < high);
        };
        int missed = 0;
        for (int x = static_cast<int>(c.area.left); x < c.area.right; ++x) {
            if (!reads(x, c.area.left, c.area.width(), c.picture.x, c.part.left, c.part.right)) continue;
            for (int y = static_cast<int>(c.area.top); y < c.area.bottom; ++y) {
                if (!reads(y, c.area.top, c.area.height(), c.picture.y, c.part.top, c.part.bottom)) continue;
                missed += !shown.contains({x + 0.5, y + 0.5});
            }
        }
        EXPECT_EQ(missed, 0) << c.what;
        // And not much more than that.
        const double scale = c.area.width() / c.picture.x;
        EXPECT_LE(shown.width(), (c.part.width() + 2) * scale + 4) << c.what;
    }
}

}  // namespace
}  // namespace vm

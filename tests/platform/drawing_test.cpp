#include <epoxy/gl.h>
#include <malloc.h>

#include <random>

#include "platform/graphics/damage.h"
#include "platform/graphics/gl_renderer.h"
#include "platform/graphics/graphics.h"
#include "support/game_test.h"

namespace vm {
namespace {

constexpr std::string_view tile = "spr_white_screen_tile";
constexpr Color red{255, 0, 0};

class DrawingTest : public GameTest {
protected:
    struct Painter : Entity {
        explicit Painter(DrawingTest* owner) : test(owner) {}
        void draw() override { test->in_room(); }
        void draw_gui() override { test->in_gui(); }
        DrawingTest* test;
    };

    DrawingTest() {
        pixels = true;
        content.add_row<Painter>("painter", {}, this);
        add_room({.name = "easel", .objects = point("painter", 0, 0)});
        start("easel");
    }

    void paint(std::function<void()> drawing) {
        in_room = std::move(drawing);
        frames();
        picture = screenshot();
    }

    testing::AssertionResult has(int x, int y, Color wanted) const {
        const Pixel p = std::as_const(picture).at(x, y);
        if (std::max({std::abs(p.r - wanted.r), std::abs(p.g - wanted.g), std::abs(p.b - wanted.b)}) <= 2) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << fmt::format("found {} {} {}", p.r, p.g, p.b);
    }

    static std::vector<std::string_view> lines_of(std::string_view text, double width) {
        std::vector<std::string_view> lines;
        for (const auto& line : game().graphics().fonts.wrap(text, {.font = "fnt_menu", .wrap_width = width})) {
            lines.push_back(line.text);
        }
        return lines;
    }

    std::function<void()> in_room = [] {};
    std::function<void()> in_gui = [] {};
    Image picture;
};

TEST_F(DrawingTest, BlendModes) {
    const std::pair<Blend, Color> over_grey[] = {{Blend::normal, {178, 50, 50}},
                                                 {Blend::add, {228, 100, 100}},
                                                 {Blend::multiply, {100, 50, 50}},
                                                 {Blend::off, {128, 0, 0}}};
    for (const auto& [blend, result] : over_grey) {
        paint([mode = blend] {
            draw_clear({100, 100, 100});
            set_blend(mode);
            draw_sprite(tile, 0, 0, 0, {.xscale = 50, .yscale = 50, .color = red, .alpha = 0.5});
            set_blend(Blend::normal);
        });
        EXPECT_TRUE(has(0, 49, result)) << static_cast<int>(blend);
        EXPECT_TRUE(has(50, 49, {100, 100, 100}));
    }
}

TEST_F(DrawingTest, TheRoomGoesThroughTheViewAndTheGuiDoesNot) {
    set_room_view(Rect::sized(1000, 0, 683, 384));
    in_gui = [] { draw_rounded_rectangle({500, 500, 700, 600}, 60, 20, red); };
    paint([] { draw_sprite(tile, 0, 1100, 100, {.xscale = 50, .yscale = 10, .angle = 90}); });
    EXPECT_TRUE(has(210, 110, c_white));
    EXPECT_TRUE(has(230, 190, c_black));
    EXPECT_TRUE(has(502, 550, red));
    EXPECT_TRUE(has(520, 502, c_black)) << "the corner is cut";

    ASSERT_TRUE(screen_save("screen.png"));
    EXPECT_EQ(decode_png(read_file("screen.png"), "").pixels, picture.pixels);
}

TEST_F(DrawingTest, ASurfaceKeepsTheLastFrameAndItsProtectedAlpha) {
    in_room = [] { draw_rectangle({0, 0, 40, 40}, red); };
    frames();
    const Surface snapshot = surface_create(100, 100);
    draw_into(snapshot, [] { draw_surface(screen_surface(), 0, 0); });
    const Surface clear = surface_create(100, 100);
    draw_into(clear, [] {
        set_alpha_protected(true);
        draw_rectangle({0, 0, 100, 100}, {0, 0, 255});
        set_alpha_protected(false);
    });

    paint([&] {
        draw_surface(snapshot, 200, 0, {.xscale = 2, .yscale = 2});
        draw_surface(clear, 200, 0, {.xscale = 0.2, .yscale = 0.2});
    });
    EXPECT_TRUE(has(270, 70, red));
    EXPECT_TRUE(has(290, 70, c_black));
    EXPECT_TRUE(has(210, 10, {255, 0, 255})) << "with its alpha still 0, it hides nothing";
}

// The GUI goes onto the room's own picture, yet whoever asks for the room gets it without the GUI: in the next frame's
// step (a pause's snapshot), and in the GUI pass itself (the planets show), whether the GUI has reached the picture
// yet or not.
TEST_F(DrawingTest, TheRoomIsSeenWithoutTheGuiThatCoversIt) {
    const Color blue{0, 0, 255};
    const auto room_at_200 = [] { draw_surface(screen_surface(), 200, 0, {.xscale = 0.1, .yscale = 0.1}); };
    const std::pair<std::string_view, std::function<void()>> gui_passes[] = {
        {"before the GUI is drawn",
         [&] {
             room_at_200();
             draw_rectangle({0, 0, 100, 100}, blue);
         }},
        {"after the GUI is drawn",
         [&] {
             draw_rectangle({0, 0, 100, 100}, blue);
             room_at_200();
         }},
        {"after the GUI has reached the picture",
         [&] {
             draw_rectangle({0, 0, 100, 100}, blue);
             draw_into(surface_create(10, 10), [] { draw_clear(c_black); });
             room_at_200();
         }},
    };
    in_room = [] { draw_rectangle({0, 0, 400, 768}, red); };
    for (const auto& [when, gui] : gui_passes) {
        in_gui = gui;
        paint(in_room);
        EXPECT_TRUE(has(220, 20, red)) << when;
        EXPECT_TRUE(has(50, 50, blue)) << when;
    }

    in_gui = [&] { draw_rectangle({0, 0, 1366, 768}, blue); };
    frames();
    for (const bool shown : {false, true}) {
        if (shown) game().graphics().finished_picture();
        const Surface snapshot = surface_create(1366, 768);
        draw_into(snapshot, [] { draw_surface(screen_surface(), 0, 0); });
        in_gui = [&] { draw_surface(snapshot, 0, 0); };
        paint([] {});
        EXPECT_TRUE(has(300, 300, red)) << (shown ? "shown" : "not shown yet");
        EXPECT_TRUE(has(500, 300, c_black)) << (shown ? "shown" : "not shown yet");
        in_room = [] { draw_rectangle({0, 0, 400, 768}, red); };
        in_gui = [&] { draw_rectangle({0, 0, 1366, 768}, blue); };
        frames();
    }
}

// However large the window, the picture has no more pixels than the art, and a surface no more than the GUI has units.
TEST_F(DrawingTest, PicturesAndSurfacesStopGrowingWithTheWindow) {
    struct Case {
        Point window;
        Point picture;
        Point surface;  // of the GUI's size
    };
    const Case cases[] = {
        {{683, 384}, {683, 384}, {683, 384}},      {{1366, 768}, {1366, 768}, {1366, 768}},
        {{1920, 1080}, {1920, 1080}, {1366, 768}}, {{2560, 1440}, {1920, 1080}, {1366, 768}},
        {{3840, 1600}, {1920, 800}, {1366, 768}},
    };
    Graphics& graphics = game().graphics();
    for (const Case& each : cases) {
        graphics.set_pixel_size(static_cast<int>(each.window.x), static_cast<int>(each.window.y));
        frames();
        const Texture& shown = graphics.finished_picture();
        EXPECT_EQ(Point(shown.width, shown.height), each.picture) << each.window.x;
        const Surface surface = surface_create(1366, 768);
        EXPECT_EQ(Point(surface.texture->width, surface.texture->height), each.surface) << each.window.x;
        const Surface room = screen_surface();
        EXPECT_EQ(Point(room.texture->width, room.texture->height), each.surface) << each.window.x;
    }
}

// A picture laid over all of the frame without blending, shaded or not, makes the room below it needless: a frozen
// room under a pause is not drawn at all.
TEST_F(DrawingTest, APictureOverAllOfTheFrameLeavesTheRoomUndrawn) {
    write_file("shaders/darker.frag", "void main() { color = vec4(texture(picture, uv).rgb * 0.5, 1.0); }");
    const Surface still = surface_create(1366, 768);
    draw_into(still, [] { draw_clear({0, 200, 0}); });
    in_room = [] {
        draw_sprite("spr_items", 2, 100, 100);
        draw_rectangle({0, 0, 400, 768}, red);
    };
    for (const bool shaded : {false, true}) {
        in_gui = [&] {
            set_blend(Blend::off);
            if (shaded) shader_set("darker");
            draw_surface(still, 0, 0);
            shader_reset();
            set_blend(Blend::normal);
        };
        paint(in_room);
        EXPECT_EQ(game().graphics().draw_calls(), 1) << shaded;
        EXPECT_TRUE(has(300, 300, shaded ? Color{0, 100, 0} : Color{0, 200, 0})) << shaded;
    }

    // Unless a copy of the room, asked for before, still has to be made from it.
    in_gui = [&] {
        const Surface room = screen_surface();
        set_blend(Blend::off);
        draw_surface(still, 0, 0);
        set_blend(Blend::normal);
        draw_surface(room, 200, 0, {.xscale = 0.1, .yscale = 0.1});
    };
    for (int frame = 0; frame < 2; ++frame) paint(in_room);
    EXPECT_TRUE(has(220, 20, red));
    EXPECT_TRUE(has(300, 300, {0, 200, 0}));
}

// A frame that asks for the same work as the one that last finished the picture, from pictures that have not changed
// since, leaves the picture as it is. Whatever differs is drawn in that very frame.
TEST_F(DrawingTest, AStillPictureIsNotDrawnAgainAndAChangeIsDrawnAtOnce) {
    Graphics& graphics = game().graphics();
    const Surface card = surface_create(100, 100);
    draw_into(card, [] { draw_clear(red); });
    double x = 100;
    in_room = [] { draw_rectangle({0, 0, 50, 50}, c_white); };
    in_gui = [&] { draw_surface(card, x, 0); };
    const auto draws = [&] {
        frames();
        graphics.finished_picture();
        picture = screenshot();
        return graphics.draw_calls();
    };
    EXPECT_EQ(draws(), 2);
    EXPECT_EQ(draws(), 0) << "nothing has changed";
    EXPECT_TRUE(has(25, 25, c_white));
    EXPECT_TRUE(has(150, 50, red));

    x = 300;
    EXPECT_EQ(draws(), 1) << "the card has moved: it alone is drawn again, where it lies now";
    EXPECT_TRUE(has(350, 50, red));
    EXPECT_TRUE(has(150, 50, c_black));
    EXPECT_EQ(draws(), 0);

    draw_into(card, [] { draw_clear({0, 0, 255}); });
    // The back has now been the same for two frames drawn in parts, and is kept as a picture from now on.
    EXPECT_EQ(draws(), 2) << "the same work, from a card that has changed; and the back";
    EXPECT_TRUE(has(350, 50, {0, 0, 255}));

    graphics.set_pixel_size(683, 384);
    EXPECT_EQ(draws(), 2) << "the window has changed its size";
    EXPECT_TRUE(has(175, 25, {0, 0, 255}));
    EXPECT_EQ(draws(), 0);
}

// Where only a few things move over a still back, the back is kept as a picture of its own, and the parts drawn
// again start from a copy of it: until the back itself changes, which the next frame must show.
TEST_F(DrawingTest, PartsDrawnOverAKeptBackFollowAChangeOfTheBack) {
    Graphics& graphics = game().graphics();
    Color patch = red;
    double x = 150;
    in_room = [&] {
        draw_rectangle({0, 0, 1366, 768}, {40, 60, 80});
        draw_rectangle({200, 0, 300, 100}, patch);
    };
    in_gui = [&] { draw_rectangle({x, 20, x + 30, 50}, c_white); };
    const auto draws = [&] {
        frames();
        const Image kept = graphics.renderer().read(graphics.finished_picture());
        EXPECT_TRUE(kept.pixels == graphics.drawn_whole().value().pixels) << "drawn in parts, at x " << x;
        return graphics.draw_calls();
    };
    draws();
    for (int step = 0; step < 3; ++step) x += 10, draws();
    x += 10;
    EXPECT_EQ(draws(), 1) << "the card alone is drawn again, over a copy of the back";

    patch = {0, 0, 255};
    x += 10;
    EXPECT_EQ(draws(), 2) << "the back changed: the parts are drawn from the start";
    picture = screenshot();
    EXPECT_TRUE(has(250, 80, {0, 0, 255}));
    for (int step = 0; step < 4; ++step) x += 10, draws();
    EXPECT_EQ(draws(), 0);
}

// A window that shows anew only where the picture changed shows what showing all of it again would: scaled up or
// down or not at all, with bars, wherever the changes fall between the window's pixels.
TEST_F(DrawingTest, AWindowShownInPartsShowsWhatShowingTheWholeWould) {
    auto& gl = dynamic_cast<GlRenderer&>(game().graphics().renderer());
    constexpr int side = 64;  // the test window's
    const auto on_screen = [] {
        Image image(side, side);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
        return image;
    };
    std::mt19937 random(3);
    const auto noise = [&](int width, int height) {
        Image image(width, height);
        for (Pixel& pixel : image.pixels) {
            const auto bits = random();
            pixel = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                     static_cast<std::uint8_t>(bits >> 16), 255};
        }
        return image;
    };
    struct Case {
        const char* what;
        int width, height;
        Rect area;
    };
    const Case cases[] = {
        {"scaled up, with bars", 40, 23, {2, 9, 62, 44}},
        {"at its own size", 40, 23, {12, 20, 52, 43}},
        {"scaled down", 80, 50, {0, 12, 64, 52}},
    };
    for (const Case& c : cases) {
        const TexturePtr shown = gl.create_texture(c.width, c.height);
        gl.write(*shown, 0, 0, noise(c.width, c.height));
        gl.show(*shown, c.area, side, side);
        for (int change = 0; change < 20; ++change) {
            const int width = 1 + static_cast<int>(random() % 6), height = 1 + static_cast<int>(random() % 6);
            const int x = static_cast<int>(random() % (c.width - width + 1));
            const int y = static_cast<int>(random() % (c.height - height + 1));
            gl.write(*shown, x, y, noise(width, height));
            const Rect part = Rect::sized(x, y, width, height);
            gl.show(*shown, c.area, side, side,
                    shown_anew(std::array{part}, {1.0 * c.width, 1.0 * c.height}, c.area, {side, side}));
            const Image in_parts = on_screen();
            gl.show(*shown, c.area, side, side);
            EXPECT_TRUE(in_parts.pixels == on_screen().pixels) << c.what << ", change " << change;
        }
    }
}

// The back of a room, opaque and over the whole view, replaces the background colour instead of being blended over
// it, which costs less and must show the same: wherever the view lies on it, however large it is drawn, and only
// for a picture that has no clear pixel.
TEST_F(DrawingTest, AnOpaqueBackGivesTheSamePixelsAsOneBlendedOverTheBackground) {
    // Blended over black, a clear pixel would add nothing anyway.
    std::string map = read_file("rooms/easel.tmx");
    map.replace(map.find("<map "), 5, R"(<map backgroundcolor="#ff0000" )");
    write_file("rooms/red_easel.tmx", map);
    start("red_easel");
    const auto same_either_way = [&](const std::function<void()>& back) {
        paint(back);
        const Image alone = picture;
        // Once something lies on the picture, the back is blended as any other picture is. This lies under it.
        paint([&] {
            draw_rectangle(Rect::around(room_view().centre(), 1, 1), c_black, 0.01);
            back();
        });
        return alone.pixels == picture.pixels;
    };
    const Sprite& room_back = sprite_named("spr_level_1_0_2_bg");
    for (const auto& [zoom, inset] : {std::pair{1.0, 0.0}, {1.0, 3.3}, {0.71, 0.0}, {1.37, 0.0}, {3.0, 0.1}}) {
        set_room_view(
            Rect::sized(room_back.canvas.left + inset, room_back.canvas.top + inset, 1366 / zoom, 768 / zoom));
        EXPECT_TRUE(same_either_way([&] { draw_sprite(room_back, 0, 0, 0); })) << zoom;
    }

    // Its round edge is clear, and lies in the view.
    const Sprite& icon = sprite_named("spr_talk_to_icon");
    set_room_view({0, 0, 1366, 768});
    const double scale = std::max(1366 / icon.width(), 768 / icon.height()) * 1.2;
    const Point at = room_view().centre() - icon.canvas.centre() * scale;
    EXPECT_TRUE(same_either_way([&] { draw_sprite(icon, 0, at.x, at.y, {.xscale = scale, .yscale = scale}); }));
}

TEST_F(DrawingTest, ShadersAndSilhouettes) {
    write_file("shaders/swap.frag", "uniform float green; void main() { color = vec4(0.0, green, tint.r, 1.0); }");
    paint([] {
        shader_set("swap");
        for (const int i : {0, 1}) {
            shader_uniform("green", {i * 1.0});
            draw_rectangle(Rect::sized(10 * i, 0, 10, 10), red);
        }
        shader_reset();
        set_silhouette(red);
        draw_sprite("spr_talk_to_icon", 0, 100, 100);
        set_silhouette({});
    });
    EXPECT_TRUE(has(5, 5, {0, 0, 255}));
    EXPECT_TRUE(has(15, 5, {0, 255, 255}));
    EXPECT_TRUE(has(100, 100, red));
    EXPECT_TRUE(has(62, 62, c_black));
}

TEST_F(DrawingTest, SpritesShareADrawCallAndComeBackAfterAFlush) {
    const auto drawing = [] {
        for (int i = 0; i < 40; ++i) draw_sprite("spr_items", 2, 30 * i, 100);
    };
    paint(drawing);
    const Image before = picture;
    EXPECT_EQ(game().graphics().draw_calls(), 1);
    texture_flush();
    paint(drawing);
    EXPECT_EQ(picture.pixels, before.pixels);
    allow_late_textures = false;
    texture_flush();
    EXPECT_THROW(frames(), FatalError);
}

double heap_mb() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

// A dropped group uploaded again takes its own pages back as they are. A page of another size frees the spares
// instead, and so does the game when it says that none are wanted; their memory is then free again.
TEST_F(DrawingTest, ADroppedGroupComesBackWholeOrIsFreed) {
    const Sprite& items = sprite_named("spr_items");
    const auto page_in_use = [&] { return game().graphics().page(items, items.frames[2]); };
    const auto draw_items = [] { draw_sprite("spr_items", 2, 100, 100); };
    paint(draw_items);
    const Image before = picture;
    const std::weak_ptr<Texture> first = page_in_use();

    texture_flush();
    paint(draw_items);
    EXPECT_EQ(page_in_use(), first.lock());
    EXPECT_EQ(picture.pixels, before.pixels);

    texture_flush();
    paint([] { draw_sprite("spr_loader_picture", 0, 0, 0); });
    EXPECT_TRUE(first.expired());

    paint(draw_items);
    const std::weak_ptr<Texture> second = page_in_use();
    const double held = heap_mb();
    texture_flush_group(items.group);
    texture_free_dropped();
    EXPECT_TRUE(second.expired());
    // The page is 4094 by 2529. Only a software renderer keeps it in this process, where its freeing is seen.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer && std::string_view(renderer).find("llvmpipe") != std::string_view::npos) {
        EXPECT_LT(heap_mb(), held - 30);
    }
}

TEST_F(DrawingTest, TextWrapsBetweenWordsAndNeverInsideACharacter) {
    using Lines = std::vector<std::string_view>;
    const auto width = [](std::string_view text) { return text_size(text, {.font = "fnt_menu"}).x + 1; };
    EXPECT_EQ(lines_of("one two  three\n\nfour", width("one two")), (Lines{"one two", "three", "", "four"}));
    EXPECT_EQ(lines_of("жжжжж", width("жж")), (Lines{"жж", "жж", "ж"}));
    EXPECT_EQ(lines_of("ab", 1), (Lines{"a", "b"}));
    EXPECT_EQ(text_size("a\nb\nc", {.font = "fnt_menu", .line_height = 10}).y, 30);

    // A word kept with the next goes down with it, unless nothing else on the line can end it.
    text_keep_with_next({"z", "w"});
    EXPECT_EQ(lines_of("kot z psem", width("kot z ps")), (Lines{"kot", "z psem"}));
    EXPECT_EQ(lines_of("kot w z psem", width("kot w z ps")), (Lines{"kot", "w z psem"}));
    EXPECT_EQ(lines_of("z psem", width("z psem") - 2), (Lines{"z", "psem"}));
    EXPECT_EQ(lines_of("kotz psem", width("kotz ps")), (Lines{"kotz", "psem"}));
}

// The book face's own figures are old-style, and its "1" is as low as an "ı" beside a capital.
TEST_F(DrawingTest, LiningFiguresStandAsTallAsCapitals) {
    constexpr TextStyle book{.font = "fnt_default"};
    constexpr TextStyle lining{.font = "fnt_default", .lining_figures = true};
    const double capital = text_ink(0, 0, "H", book).height();
    EXPECT_LT(text_ink(0, 0, "1", book).height(), capital * 0.8);
    for (const char* figures : {"1", "0", "2", "7"}) EXPECT_NEAR(text_ink(0, 0, figures, lining).height(), capital, 1);
    EXPECT_EQ(text_size("Hız", lining).x, text_size("Hız", book).x) << "other letters stay as they are";
}

TEST_F(DrawingTest, TextIsDrawnWhereItIsMeasuredEvenWhenItIsBroken) {
    constexpr TextStyle style{.font = "fnt_menu", .across = Align::centre, .down = Align::centre};
    const std::string_view text = "Hż\xFF\xE2\x82ЖH\xC3";
    paint([&] { draw_text(300, 200, text, style); });
    Rect ink;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y).r > 100) ink = ink.joined(Rect::sized(x, y, 1, 1));
        }
    }
    EXPECT_NEAR(ink.centre().x, 300, 8);
    EXPECT_NEAR(ink.centre().y, 200, 5);
    EXPECT_NEAR(ink.width(), text_size(text, style).x, 16);
}

}  // namespace
}  // namespace vm

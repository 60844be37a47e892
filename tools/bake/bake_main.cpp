// vellamore-bake: turns one folder of art into texture pages, or checks and copies one room.

#include <map>
#include <numeric>
#include <set>

#include "bake/sprite_baker.h"
#include "platform/fatal.h"
#include "platform/formats/room_map.h"

namespace vm::bake {
namespace {

// Each side is tried with each measure, 15 layouts in all, and bake_group keeps the cheapest. A
// side is only the least size of a page: a larger picture gets a page as large as it needs.
constexpr int page_sides[] = {2048, 2560, 3072, 3584, 4096};
// One page with 1,150,000 used pixels costs 1,350,000 and beats two pages that use 1,000,000
// together, which cost 1,400,000.
constexpr long cost_of_a_page = 200'000;  // in pixels: what is worth wasting to have one page fewer
constexpr int largest_in_a_lot = 512;
constexpr int padding = 2;  // repeats a picture's edge, so that filtering never reaches its neighbour

// The corner of the padded box; the picture itself starts `padding` pixels further right and down.
struct Spot {
    int page = 0, x = 0, y = 0;
};

// Fills a page from the top, keeping for each column how far down it is taken.
class PageSpace {
public:
    PageSpace(int width, int height) : taken_(width), height_(height) {}

    // Puts the box as high as it can go, then as far left as that allows. A failed call leaves the
    // space as it was but may have changed spot.x, so the spot counts only after true.
    bool take(int w, int h, Spot& spot) {
        int best_y = height_;
        for (int x = 0; x + w <= std::ssize(taken_); ++x) {
            // Where a column is as deep as the one to its left, a box starting here cannot lie
            // higher than one starting a column earlier, so only the steps in the outline are
            // tried.
            if (x > 0 && taken_[x] == taken_[x - 1]) continue;
            const int y = *std::max_element(taken_.begin() + x, taken_.begin() + x + w);
            if (y < best_y) best_y = y, spot.x = x;
        }
        if (best_y + h > height_) return false;
        spot.y = best_y;
        std::fill_n(taken_.begin() + spot.x, w, best_y + h);
        return true;
    }

    // Counting gives the right edge because the taken columns run from the left without a hole:
    // take starts a box at column 0 or where the depth changes.
    int used_width() const {
        return static_cast<int>(std::ranges::count_if(taken_, [](int depth) { return depth > 0; }));
    }
    int used_height() const { return std::ranges::max(taken_); }

    // As small as its content allows.
    Image blank() const { return {used_width(), used_height()}; }

private:
    std::vector<int> taken_;
    int height_;
};

// No one way of telling the largest packs every group best.
using Measure = int (*)(const Image&);
constexpr Measure measures[] = {
    [](const Image& image) { return std::max(image.width, image.height); },
    [](const Image& image) { return image.height; },
    [](const Image& image) { return image.width * image.height; },
};

// The images in lots that should share a page, largest first. Each change of page costs a draw call, so a rig's
// parts make one lot, unless they are too large for that.
std::vector<std::vector<int>> make_lots(LooseSprites& loose, Measure measure) {
    const auto size = [&](int i) { return measure(loose.images[i]); };
    const auto side = [&](int i) { return std::max(loose.images[i].width, loose.images[i].height); };
    std::vector<std::vector<int>> lots;
    std::set<int> seen;
    for (Sprite& sprite : loose.sprites) {
        std::vector<int> small;
        change_pictures(sprite, [&](const Picture& picture) {
            // Here `page` is still an index into loose.images. A picture used by several sprites
            // goes into the lot of the first one.
            if (picture.page < 0 || !seen.insert(picture.page).second) return;
            (side(picture.page) > largest_in_a_lot ? lots.emplace_back() : small).push_back(picture.page);
        });
        std::ranges::stable_sort(small, std::greater{}, size);
        if (!small.empty()) lots.push_back(std::move(small));
    }
    // The front of a lot is its largest, as `small` was sorted above and empty lots were left out.
    std::ranges::stable_sort(lots, std::greater{}, [&](const std::vector<int>& lot) { return size(lot.front()); });
    return lots;
}

struct Layout {
    std::vector<PageSpace> pages;
    std::vector<Spot> spots;

    long cost() const {
        long sum = 0;
        for (const PageSpace& page : pages) sum += cost_of_a_page + long{page.used_width()} * page.used_height();
        return sum;
    }
};

// Gives each lot to the first page that holds the whole of it, and spreads it over new pages only
// when none does.
Layout lay_out(LooseSprites& loose, int page_side, Measure measure) {
    std::vector<PageSpace> pages;
    std::vector<Spot> spots(loose.images.size());
    const auto place = [&](int i, PageSpace& space, int page) {
        spots[i].page = page;
        return space.take(loose.images[i].width + 2 * padding, loose.images[i].height + 2 * padding, spots[i]);
    };
    const auto place_all = [&](const std::vector<int>& lot, int page) {
        // Tried on a copy, since a lot may fail halfway and must then leave the page untouched.
        // The spots such a try has written are overwritten by the one that succeeds.
        PageSpace trial = pages[page];
        if (!std::ranges::all_of(lot, [&](int i) { return place(i, trial, page); })) return false;
        pages[page] = std::move(trial);
        return true;
    };
    for (const std::vector<int>& lot : make_lots(loose, measure)) {
        int page = 0;
        while (page < std::ssize(pages) && !place_all(lot, page)) ++page;
        if (page < std::ssize(pages)) continue;
        for (const int i : lot) {
            // `page` is one past the last here, so the first round opens a page. The rest of the
            // lot follows onto it until a picture does not fit, which opens another.
            while (page == std::ssize(pages) || !place(i, pages[page], page)) {
                page = static_cast<int>(pages.size());
                // A new page holds at least the padded picture, so placing it there succeeds and
                // the loop ends. With a side of 2048, a picture 3000 wide gets a page 3004 wide.
                pages.emplace_back(std::max(loose.images[i].width + 2 * padding, page_side),
                                   std::max(loose.images[i].height + 2 * padding, page_side));
            }
        }
    }
    return {std::move(pages), std::move(spots)};
}

// Fills the whole reserved box, border included. With the spot at (10, 20), pixel (0, 0) of the
// picture lands at (12, 22) and is repeated out to the corner of the box.
void paste(const Image& image, Image& page, const Spot& spot) {
    for (int y = -padding; y < image.height + padding; ++y) {
        for (int x = -padding; x < image.width + padding; ++x) {
            page.at(spot.x + padding + x, spot.y + padding + y) =
                image.at(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
        }
    }
}

// Covers what shows of a big picture with a few boxes, so that its empty parts cost no drawing.
std::vector<Rect> find_pieces(const Image& image) {
    constexpr int cell = 64;
    // The limit is 65,536 pixels: a picture of 256 by 256 is searched, one of 256 by 255 gets no
    // pieces.
    if (image.width * image.height < 16 * cell * cell) return {};
    // Looks one pixel past the cell on each side, so content that ends right at a border keeps the
    // neighbouring cell too, where filtering can still spread it.
    const auto holds_anything = [&](int left, int top) {
        for (int y = std::max(top - 1, 0); y < std::min(top + cell + 1, image.height); ++y) {
            for (int x = std::max(left - 1, 0); x < std::min(left + cell + 1, image.width); ++x) {
                if (image.at(x, y).a > 0) return true;
            }
        }
        return false;
    };

    std::vector<Rect> pieces;
    for (int top = 0; top < image.height; top += cell) {
        for (int left = 0; left < image.width; left += cell) {
            int right = left;
            while (right < image.width && holds_anything(right, top)) right += cell;
            if (right == left) continue;
            const Rect run = Rect::sized(left, top, right - left, cell);
            // A run as wide as the box that ends right above it lengthens that box, so a picture
            // without gaps comes out as a single piece.
            const auto above = std::ranges::find_if(pieces, [&](const Rect& piece) {
                return piece.bottom == run.top && piece.left == run.left && piece.right == run.right;
            });
            (above == pieces.end() ? pieces.emplace_back(run) : *above).bottom = run.bottom;
            // The cell at `right` is empty or past the edge, so the loop may step over it.
            left = right;
        }
    }
    // Pieces are fractions of the picture. Cells may reach past its edge: at a width of 300 the
    // fifth ends at 320, which is cut back to 1.
    const Transform to_fractions = Transform::placing({}, 1.0 / image.width, 1.0 / image.height);
    for (Rect& piece : pieces) piece = to_fractions(piece).clipped({0, 0, 1, 1});
    return pieces;
}

// A band is named after its content, so one that has not changed is left alone.
std::string write_band(const Image& page, int top, const fs::path& folder, const fs::path& cache) {
    Image band(page.width, std::min(Page::band_height, page.height - top));
    std::copy_n(page.pixels.begin() + top * page.width, band.pixels.size(), band.pixels.begin());
    const std::string_view bytes(reinterpret_cast<const char*>(band.pixels.data()), band.pixels.size() * sizeof(Pixel));
    // The hash covers the pixels alone, so the width is added to tell apart bands with the same
    // bytes in another shape.
    const std::string name = fmt::format("{}-{}.png", content_hash(bytes), band.width);
    if (fs::exists(folder / name)) return name;
    const fs::path cached = cache / "bands" / name;
    if (!fs::exists(cached)) write_file(cached, encode_png(band));
    write_file(folder / name, read_file(cached));
    return name;
}

Page write_page(const Image& image, const fs::path& folder, const fs::path& cache) {
    Page page{image.width, image.height};
    page.bands.resize((image.height + Page::band_height - 1) / Page::band_height);
    // The list has its full size before the work starts, and each call fills only its own entry.
    in_parallel(page.bands.size(), [&](std::size_t band) {
        page.bands[band] = write_band(image, static_cast<int>(band) * Page::band_height, folder, cache);
    });
    return page;
}

// Ninja reads a path there only up to a character such as an apostrophe, so the paths are relative to the build
// folder, where the bake runs, and keep the name of the checkout's folder, whatever it holds, out of it.
void write_depfile(const fs::path& depfile, const fs::path& output, const std::vector<fs::path>& sources) {
    const auto escaped = [](const fs::path& path) {
        std::string text;
        for (const char c : fs::proximate(path).generic_string()) {
            if (c == ' ' || c == '#') text += '\\';
            if (c == '$') text += '$';
            text += c;
        }
        return text;
    };
    std::string rule = escaped(output) + ":";
    for (const fs::path& source : std::set(sources.begin(), sources.end())) rule += " " + escaped(source);
    write_file(depfile, rule + "\n");
}

void bake_group(const fs::path& folder, const fs::path& output, const fs::path& cache, const fs::path& depfile) {
    LooseSprites loose = bake_sprites(find_files(folder, "spr_", ".svg"), cache);
    std::vector<Layout> layouts;
    for (const int side : page_sides) {
        for (const Measure measure : measures) layouts.push_back(lay_out(loose, side, measure));
    }
    // On equal cost the first layout wins, which is the one with the smaller side. Both names
    // refer into `layouts`.
    const auto& [spaces, spots] = *std::ranges::min_element(layouts, {}, &Layout::cost);

    const fs::path page_folder = fs::path(output).replace_extension();
    fs::create_directories(page_folder);
    SpriteGroup group{.sprites = std::move(loose.sprites)};
    std::set<std::string> in_use;
    for (int index = 0; index < std::ssize(spaces); ++index) {
        Image image = spaces[index].blank();
        for (std::size_t i = 0; i < spots.size(); ++i) {
            if (spots[i].page == index) paste(loose.images[i], image, spots[i]);
        }
        const Page& page = group.pages.emplace_back(write_page(image, page_folder, cache));
        in_use.insert(page.bands.begin(), page.bands.end());
    }
    // Clears out bands that an earlier bake left. This has to wait until the pages are written,
    // when in_use is complete.
    for (const fs::path& file : find_files(page_folder, "", ".png")) {
        if (!in_use.contains(file.filename())) fs::remove(file);
    }

    for (Sprite& sprite : group.sprites) {
        change_pictures(sprite, [&](Picture& picture) {
            if (picture.page < 0) return;
            // Up to here `page` is the index of an image, and below it becomes the number of a
            // page, so image and spot are looked up before it is overwritten.
            const Image& image = loose.images[picture.page];
            const Spot& spot = spots[picture.page];
            picture.source = Rect::sized(spot.x + padding, spot.y + padding, image.width, image.height);
            picture.pieces = find_pieces(image);
            picture.page = spot.page;
        });
    }
    write_file(output, write_sprite_group(group));
    write_depfile(depfile, output, loose.sources);
}

void run(const std::vector<std::string>& words) {
    if (words.size() == 5 && words[0] == "art") {
        bake_group(words[1], words[2], words[3], words[4]);
    } else if (words.size() == 3 && words[0] == "room") {
        const std::string tmx = read_file(words[1]);
        // The result is dropped: the map is read before anything is written, so that one it fails
        // on leaves no output.
        read_room_map(tmx, fs::path(words[1]).stem().string());
        write_file(words[2], tmx);
    } else {
        fatal("usage: vellamore-bake art FOLDER OUT.sprites CACHE DEPFILE | room IN.tmx OUT.tmx");
    }
}

}  // namespace
}  // namespace vm::bake

int main(int argc, char** argv) {
    return vm::bake::run_tool([&] { vm::bake::run({argv + 1, argv + argc}); });
}

/*
 * Turns lists of rectangles into shorter or disjoint lists that cover at least the same area. One
 * way joins neighbouring boxes, one cuts later boxes around earlier ones, and one marks the cells
 * of a grid that boxes and triangles touch and reads rectangles back from it. The last step of the
 * path maps parts of a picture to window pixels, flips them to count from the bottom, and sends
 * them through the grid so that overlaps disappear. Nothing is shared between calls; each works on
 * its arguments and local lists.
 */
#include "platform/graphics/damage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vm {
namespace {

// The gap is tested on each axis by itself and the limits count as near, so with `near` 0 two
// boxes that share only an edge or a corner still pass.
bool near_each_other(const Rect& one, const Rect& other, double near) {
    return one.left <= other.right + near && other.left <= one.right + near && one.top <= other.bottom + near &&
           other.top <= one.bottom + near;
}

}  // namespace

// Works in two passes: the first joins by distance, the second by cost in area until the count
// fits. The second does not test distances again, so a box joined there may overlap others in the
// result.
std::vector<Rect> gathered(std::span<const Rect> boxes, double near, std::size_t most) {
    std::vector<Rect> kept;
    for (Rect box : boxes) {
        if (box.empty()) continue;
        // A box that grows may reach others that it did not.
        for (bool grew = true; grew;) {
            const auto reached =
                std::ranges::find_if(kept, [&](const Rect& other) { return near_each_other(box, other, near); });
            grew = reached != kept.end();
            // The join has to come before the erase, which ends the life of what `reached` points
            // to. The grown box is then compared with all the kept ones again, so after this pass
            // no two kept boxes are near each other.
            if (grew) box = box.joined(*reached), kept.erase(reached);
        }
        kept.push_back(box);
    }
    // A `most` of 0 counts as 1. The loop therefore runs only with two boxes or more, which the
    // reads of `kept[0]` and `kept[1]` rely on.
    while (kept.size() > std::max<std::size_t>(most, 1)) {
        std::size_t first = 0, second = 1;
        // The cost of a pair is the area that its joined box adds. Two 10 by 10 boxes side by side
        // with a gap of 10 join to 30 by 10, which adds 300 - 100 - 100 = 100.
        double least = kept[0].joined(kept[1]).area() - kept[0].area() - kept[1].area();
        for (std::size_t i = 0; i < kept.size(); ++i) {
            for (std::size_t j = i + 1; j < kept.size(); ++j) {
                const double added = kept[i].joined(kept[j]).area() - kept[i].area() - kept[j].area();
                if (added < least) least = added, first = i, second = j;
            }
        }
        kept[first] = kept[first].joined(kept[second]);
        // `second` is always greater than `first`, so erasing it leaves the joined box in its
        // place.
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(second));
    }
    return kept;
}

std::vector<Rect> apart(std::span<const Rect> boxes) {
    std::vector<Rect> kept;
    std::vector<Rect> left, rest;
    for (const Rect& box : boxes) {
        // `left` holds what remains of this box; every kept box in turn cuts its share out of it.
        left.assign(1, box);
        for (const Rect& before : kept) {
            rest.clear();
            for (const Rect& piece : left) {
                if (!piece.overlaps(before)) {
                    rest.push_back(piece);
                    continue;
                }
                // What lies above, below, and to either side of the box before.
                const Rect shared = piece.clipped(before);
                // The strips above and below take the full width, and those at the sides only the
                // shared height, so the four never overlap. Cutting 4,4 to 6,6 out of 0,0 to 10,10
                // leaves areas of 40, 40, 8 and 8, which is 100 less the 4 shared.
                for (const Rect& side : {Rect{piece.left, piece.top, piece.right, shared.top},
                                         Rect{piece.left, shared.bottom, piece.right, piece.bottom},
                                         Rect{piece.left, shared.top, shared.left, shared.bottom},
                                         Rect{shared.right, shared.top, piece.right, shared.bottom}}) {
                    if (!side.empty()) rest.push_back(side);
                }
            }
            std::swap(left, rest);
        }
        kept.insert(kept.end(), left.begin(), left.end());
    }
    return kept;
}

std::vector<Rect> in_cells(std::span<const Rect> boxes, const Rect& whole, double cell,
                           std::span<const Triangle> triangles) {
    // Rounded up, so a width of 10 in cells of 4 gives three cells, the last of which reaches past
    // the edge.
    const auto across = static_cast<int>(std::ceil(whole.width() / cell));
    const auto down = static_cast<int>(std::ceil(whole.height() / cell));
    // Gives a half-open range of cells: with cells of 4 from 0, the span 5 to 9 gives 1 to 3,
    // which is cells 1 and 2. Clamping makes a span wholly outside come out empty.
    const auto cells = [&](double low, double high, double from, int count) {
        return std::pair{std::clamp(static_cast<int>(std::floor((low - from) / cell)), 0, count),
                         std::clamp(static_cast<int>(std::ceil((high - from) / cell)), 0, count)};
    };
    // The cells that each box touches, and those of all of them, which alone are looked through.
    struct Cells {
        int left, top, right, bottom;
    };
    std::vector<Cells> touching;
    // Starts inside out, so that the first box touched sets all four sides.
    Cells all{across, down, 0, 0};
    const auto touch = [&](const Rect& box) {
        const auto [left, right] = cells(box.left, box.right, whole.left, across);
        const auto [top, bottom] = cells(box.top, box.bottom, whole.top, down);
        if (left >= right || top >= bottom) return;
        touching.push_back({left, top, right, bottom});
        all = {std::min(all.left, left), std::min(all.top, top), std::max(all.right, right),
               std::max(all.bottom, bottom)};
    };
    for (const Rect& box : boxes) touch(box);
    // A triangle touches, in each row of cells, what lies between the ends of its part within the row, or within a
    // pixel of it: a turned picture leaves much of its box untouched.
    constexpr double near = 1;
    for (const Triangle& corners : triangles) {
        const auto [top, bottom] = cells(std::min({corners[0].y, corners[1].y, corners[2].y}) - near,
                                         std::max({corners[0].y, corners[1].y, corners[2].y}) + near, whole.top, down);
        for (int row = top; row < bottom; ++row) {
            // `high` is the smaller y, since y grows downwards here. The row is widened by `near`
            // at both ends.
            const double high = whole.top + row * cell - near, low = whole.top + (row + 1) * cell + near;
            double left = std::numeric_limits<double>::infinity(), right = -left;
            const auto reach = [&](double x) { left = std::min(left, x), right = std::max(right, x); };
            for (int i = 0; i < 3; ++i) {
                const Point a = corners[i], b = corners[(i + 1) % 3];
                if (a.y >= high && a.y <= low) reach(a.x);
                for (const double y : {high, low}) {
                    // The product is negative only when the edge's ends lie strictly on opposite
                    // sides of y, so the divisor is never 0. An end exactly on the line is caught
                    // by the corner test above. From (0, 0) to (10, 20), the line y = 5 is crossed
                    // at x = 2.5.
                    if ((a.y - y) * (b.y - y) < 0) reach(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
                }
            }
            if (left <= right) touch({left - near, whole.top + row * cell, right + near, whole.top + (row + 1) * cell});
        }
    }
    // `all` is still inside out here and would give the grid a negative size.
    if (touching.empty()) return {};
    const int width = all.right - all.left;
    std::vector<std::uint8_t> touched(static_cast<std::size_t>(width) * (all.bottom - all.top));
    const auto at = [&](int row, int column) {
        return touched.begin() + static_cast<std::ptrdiff_t>(row - all.top) * width + (column - all.left);
    };
    for (const Cells& box : touching) {
        for (int row = box.top; row < box.bottom; ++row) std::fill(at(row, box.left), at(row, box.right), 1);
    }
    // Each row's runs of touched cells. A run that the row above had as well carries its box down; one that it did
    // not have ends it.
    struct Run {
        int left, right, top;
    };
    std::vector<Run> above, here;
    std::vector<Rect> found;
    // Goes one row past the last: that pass finds no runs, and so closes those still open.
    for (int row = all.top; row <= all.bottom; ++row) {
        here.clear();
        for (int column = all.left; row < all.bottom && column < all.right;) {
            column = static_cast<int>(std::find(at(row, column), at(row, all.right), 1) - at(row, all.left)) + all.left;
            if (column == all.right) break;
            const int left = column;
            column = static_cast<int>(std::find(at(row, column), at(row, all.right), 0) - at(row, all.left)) + all.left;
            // Both ends must match. A run that widens or narrows by one cell starts a new box.
            const auto same =
                std::ranges::find_if(above, [&](const Run& run) { return run.left == left && run.right == column; });
            here.push_back({left, column, same != above.end() ? same->top : row});
            // A real run ends at 1 or more, so -1 cannot be mistaken for one.
            if (same != above.end()) same->right = -1;  // carried on
        }
        for (const Run& run : above) {
            if (run.right < 0) continue;
            found.push_back(Rect{whole.left + run.left * cell, whole.top + run.top * cell,
                                 whole.left + run.right * cell, whole.top + row * cell}
                                .clipped(whole));
        }
        std::swap(above, here);
    }
    return found;
}

// With 100 pixels shown over 200 from 0, the scale is 2, and the part 10 to 20 gives floor(9 * 2)
// - 1 = 17 to ceil(21 * 2) + 1 = 43. The result is held within the area, counted from its floored
// corner. The picture's size must not be 0, as it is divided by.
Rect shown_part(const Rect& part, Point picture_size, const Rect& area) {
    // A window pixel reads the picture's pixels within one of the point where it falls; the scaler's own rounding is
    // given a window pixel more.
    const auto along = [](double low, double high, double pixels, double from, double span) {
        const double scale = span / pixels;
        return std::pair{std::max(from, std::floor(from + (low - 1) * scale) - 1),
                         std::min(from + span, std::ceil(from + (high + 1) * scale) + 1)};
    };
    const auto [left, right] = along(part.left, part.right, picture_size.x, std::floor(area.left), area.width());
    const auto [top, bottom] = along(part.top, part.bottom, picture_size.y, std::floor(area.top), area.height());
    return {left, top, right, bottom};
}

}  // namespace vm

namespace vm {

std::vector<Rect> shown_anew(std::span<const Rect> parts, Point picture_size, const Rect& area, Point window_size) {
    // The picture's first row is shown at the top of its area.
    const double flip = std::floor(area.top) + std::floor(area.bottom);
    std::vector<Rect> in_window;
    for (const Rect& part : parts) {
        const Rect shown = shown_part(part, picture_size, area);
        // Top and bottom change places so that the box stays the right way up. With an area from
        // 10 to 110, `flip` is 120, and rows 10 to 20 become 100 to 110.
        in_window.push_back({shown.left, flip - shown.bottom, shown.right, flip - shown.top});
    }
    // The filtered edges of neighbouring parts overlap.
    return in_cells(in_window, {0, 0, window_size.x, window_size.y}, 4);
}

}  // namespace vm

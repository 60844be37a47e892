#pragma once

#include <array>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/geometry.h"

namespace vm {

// Where a picture made by one list of pieces, each laid over what lies there in turn and within its box, differs
// from the same picture made by another. The pieces that both lists have in the same order are matched up; a pixel
// that no other piece of either list covers gets the same pieces in the same order, and so the same value. The boxes
// of all the others are returned; none once there are more than `most`, which would be quicker drawn whole.
template <class Piece, class Same, class BoxOf, class Box = std::invoke_result_t<BoxOf, const Piece&>>
std::optional<std::vector<Box>> changed_boxes(std::span<const Piece> before, std::span<const Piece> now, Same same,
                                              BoxOf box_of, std::size_t most) {
    // How far ahead a piece is looked for in the other list, once the two have parted: far enough for a few pieces
    // that come or go.
    constexpr std::size_t look_ahead = 32;
    std::vector<Box> boxes;
    std::size_t b = 0;
    std::size_t n = 0;
    const auto skip = [&](std::span<const Piece> list, std::size_t& at, std::size_t count) {
        for (const std::size_t end = at + count; at < end; ++at) boxes.push_back(box_of(list[at]));
    };
    while (b < before.size() && n < now.size()) {
        if (boxes.size() > most) return {};
        if (same(before[b], now[n])) {
            ++b, ++n;
            continue;
        }
        std::size_t ahead = 1;
        for (; ahead <= look_ahead; ++ahead) {
            if (n + ahead < now.size() && same(before[b], now[n + ahead])) {
                skip(now, n, ahead);  // these came
                break;
            }
            if (b + ahead < before.size() && same(before[b + ahead], now[n])) {
                skip(before, b, ahead);  // these went
                break;
            }
        }
        if (ahead > look_ahead) skip(before, b, 1), skip(now, n, 1);  // this one changed
    }
    skip(before, b, before.size() - b);
    skip(now, n, now.size() - n);
    if (boxes.size() > most) return {};
    return boxes;
}

// Joins the boxes that lie within `near` of each other, and then those that add the least to the area, until no
// more than `most` are left. Each returned box holds all of those it was made of.
std::vector<Rect> gathered(std::span<const Rect> boxes, double near, std::size_t most);

// The same area as the boxes cover together, in boxes of which none overlaps another: each keeps what no box before
// it covers.
std::vector<Rect> apart(std::span<const Rect> boxes);

using Triangle = std::array<Point, 3>;

// What the boxes and the triangles cover together within the whole, in cells so many pixels wide: boxes of which none
// overlaps another, and which hold every cell that one of them touches, or that a triangle passes within a pixel of;
// so never less than they do.
std::vector<Rect> in_cells(std::span<const Rect> boxes, const Rect& whole, double cell,
                           std::span<const Triangle> triangles = {});

// The window's pixels, in whole pixels from its top left, whose value may change when that part of a picture of that
// size changes, and the picture is shown scaled over that area of the window: those that it covers, and those whose
// filtering reads a pixel of it.
Rect shown_part(const Rect& part, Point picture_size, const Rect& area);
// All the window's pixels that those parts of the picture change, so shown: in boxes that do not overlap, a few pixels
// wide, in the window's pixels from its bottom left, as a window counts them.
std::vector<Rect> shown_anew(std::span<const Rect> parts, Point picture_size, const Rect& area, Point window_size);

}  // namespace vm

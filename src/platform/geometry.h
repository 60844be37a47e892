#pragma once

// y grows downward, and angles are degrees counter-clockwise.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace vm {

// Comparisons that take two numbers closer than `epsilon` as equal, so that ten steps of 0.1 arrive at 1.
inline constexpr double epsilon = 0.00001;
constexpr bool less(double a, double b) { return a < b - epsilon; }
constexpr bool greater(double a, double b) { return less(b, a); }
constexpr bool at_most(double a, double b) { return !greater(a, b); }
constexpr bool at_least(double a, double b) { return !less(a, b); }
constexpr bool equal(double a, double b) { return at_most(a, b) && at_least(a, b); }

constexpr double sign(double value) { return greater(value, 0) ? 1 : less(value, 0) ? -1 : 0; }
constexpr double mix(double from, double to, double amount) { return from + (to - from) * amount; }
constexpr double smoothstep(double t) { return t * t * (3 - 2 * t); }
constexpr double radians(double degrees) { return degrees * std::numbers::pi / 180; }
// To the nearest whole number; halves go to the even one, so that easing has no drift.
inline double round_even(double value) { return std::nearbyint(value); }

struct Point {
    double x = 0;
    double y = 0;

    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point operator*(Point a, double factor) { return {a.x * factor, a.y * factor}; }
    friend constexpr bool operator==(Point, Point) = default;
};

inline double point_distance(Point from, Point to) { return std::hypot(to.x - from.x, to.y - from.y); }

// From 0 up to 360.
inline double point_direction(Point from, Point to) {
    const double degrees = std::atan2(from.y - to.y, to.x - from.x) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

// The offset of that length in that direction; exact along the axes.
inline Point lengthdir(double length, double direction) {
    const auto snap = [](double value) { return std::abs(value) < 1e-12 ? 0.0 : value; };
    return {length * snap(std::cos(radians(direction))), length * snap(-std::sin(radians(direction)))};
}

struct Rect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    static constexpr Rect sized(double x, double y, double w, double h) { return {x, y, x + w, y + h}; }
    static constexpr Rect around(Point centre, double w, double h) {
        return sized(centre.x - w / 2, centre.y - h / 2, w, h);
    }

    constexpr double width() const { return right - left; }
    constexpr double height() const { return bottom - top; }
    constexpr Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr bool empty() const { return right <= left || bottom <= top; }
    constexpr double area() const { return empty() ? 0 : width() * height(); }
    // Edges included.
    constexpr bool contains(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    constexpr Rect clipped(const Rect& to) const {
        return {std::max(left, to.left), std::max(top, to.top), std::min(right, to.right), std::min(bottom, to.bottom)};
    }
    // Boxes that only touch do not overlap.
    constexpr bool overlaps(const Rect& other) const {
        const Rect shared = clipped(other);
        return greater(shared.width(), 0) && greater(shared.height(), 0);
    }
    constexpr Rect moved(Point by) const { return {left + by.x, top + by.y, right + by.x, bottom + by.y}; }
    // Grown by that much on every side.
    constexpr Rect widened(double by) const { return {left - by, top - by, right + by, bottom + by}; }
    // The share of this box that lies under `cover`; none of an empty box.
    constexpr double share_under(const Rect& cover) const { return empty() ? 0 : cover.clipped(*this).area() / area(); }
    constexpr Rect joined(const Rect& other) const {
        if (empty()) return other;
        if (other.empty()) return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
    double gap_to(const Rect& other) const {
        const Rect shared = clipped(other);
        return std::hypot(std::max(0.0, -shared.width()), std::max(0.0, -shared.height()));
    }
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Transform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales, then turns, then moves.
    static Transform placing(Point position, double xscale = 1, double yscale = 1, double angle = 0) {
        const Point turn = angle == 0 ? Point{1, 0} : lengthdir(1, angle);
        return {turn.x * xscale, turn.y * xscale, -turn.y * yscale, turn.x * yscale, position.x, position.y};
    }

    constexpr Point operator()(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The box around the mapped corners.
    constexpr Rect operator()(const Rect& r) const {
        const Point p = (*this)(Point{r.left, r.top});
        const Point across{a * r.width(), b * r.width()};
        const Point down{c * r.height(), d * r.height()};
        return {p.x + std::min(across.x, 0.0) + std::min(down.x, 0.0),
                p.y + std::min(across.y, 0.0) + std::min(down.y, 0.0),
                p.x + std::max(across.x, 0.0) + std::max(down.x, 0.0),
                p.y + std::max(across.y, 0.0) + std::max(down.y, 0.0)};
    }
    // `inner` first, then this.
    constexpr Transform operator*(const Transform& inner) const {
        const Point moved = (*this)(Point{inner.tx, inner.ty});
        return {a * inner.a + c * inner.b,
                b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,
                b * inner.c + d * inner.d,
                moved.x,
                moved.y};
    }
    constexpr double determinant() const { return a * d - b * c; }
    constexpr bool upright() const { return b == 0 && c == 0; }
    constexpr Transform inverse() const {
        const double k = 1 / determinant();
        return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
    }
};

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color c_white{255, 255, 255};
inline constexpr Color c_black{0, 0, 0};

// Rounds each channel and keeps it within 0 to 255.
constexpr Color rgb(double r, double g, double b) {
    const auto channel = [](double value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0) + 0.5); };
    return {channel(r), channel(g), channel(b)};
}

}  // namespace vm

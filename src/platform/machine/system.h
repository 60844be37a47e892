#pragma once

#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace vm {

enum class SystemType { windows, macos, linux_desktop, android, ios, windows_phone, unknown };

constexpr bool is_phone(SystemType type) {
    return type == SystemType::android || type == SystemType::ios || type == SystemType::windows_phone;
}

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

// Of a time in seconds since 1970, in the machine's time zone.
LocalTime local_time(double time);

// The machine and the window that the game runs in.
class System {
public:
    virtual ~System() = default;

    virtual SystemType type() const = 0;
    // Two lower-case letters, such as "en".
    virtual std::string language() const = 0;
    // Two capitals, such as "PL"; empty when not known.
    virtual std::string region() const = 0;
    // Seconds since 1970.
    virtual double now() const = 0;

    virtual void log(std::string_view line) = 0;
    // Shows a web page in a new window of the player's browser. No shell is involved.
    virtual void open_url(const std::string& url) = 0;
    virtual bool ask_yes_no(const std::string& question) = 0;

    virtual Point window_size() const = 0;
    // Has no effect once the player has sized the window.
    virtual void set_window_size(Point size) = 0;
    virtual void show_system_pointer(bool shown) = 0;
};

}  // namespace vm

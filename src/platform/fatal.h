#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace vm {

// Ends the program: whoever runs the loop shows the message and exits non-zero.
struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class... Args>
[[noreturn]] void fatal(fmt::format_string<Args...> format, Args&&... args) {
    throw FatalError(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace vm

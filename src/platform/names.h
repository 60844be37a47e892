#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vm {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// A table by name that is searched without making a string.
template <class T>
using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

}  // namespace vm

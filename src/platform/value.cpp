/*
 * Compares, prints and looks up values that may each be of a different sort.
 */
#include "platform/value.h"

#include <fmt/format.h>

#include "platform/geometry.h"

namespace vm {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int Value::integer() const { return static_cast<int>(std::lround(number())); }

bool Value::operator==(const Value& other) const {
    // Only two plain numbers get the tolerance; lists must match exactly, and different sorts are
    // never equal.
    return is_number() && other.is_number() ? equal(number(), other.number()) : data_ == other.data_;
}

std::string Value::to_string() const {
    if (is_number()) return fmt::format("{:.10g}", number());
    if (is_list()) return fmt::format("[{}]", fmt::join(list(), ", "));
    return is_text() ? text() : "undefined";
}

const Value& value_in(const ValueMap& map, std::string_view key) {
    // Static, so that the returned reference outlives the call.
    static const Value nothing;
    const auto found = map.find(key);
    return found == map.end() ? nothing : found->second;
}

}  // namespace vm

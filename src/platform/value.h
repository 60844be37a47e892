#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vm {

// Nothing, a number, a text or a list of numbers. Nothing equals no number and no text.
class Value {
public:
    using List = std::vector<double>;

    Value() = default;
    template <class Number>
    requires std::is_arithmetic_v<Number> Value(Number number) : data_(static_cast<double>(number)) {}
    Value(const char* text) : data_(std::string(text)) {}
    Value(std::string_view text) : data_(std::string(text)) {}
    Value(std::string text) : data_(std::move(text)) {}
    Value(List list) : data_(std::move(list)) {}

    bool is_nothing() const { return std::holds_alternative<std::monostate>(data_); }
    bool is_number() const { return std::holds_alternative<double>(data_); }
    bool is_text() const { return std::holds_alternative<std::string>(data_); }
    bool is_list() const { return std::holds_alternative<List>(data_); }

    // Each is 0 or empty for a value of another sort.
    double number() const { return is_number() ? std::get<double>(data_) : 0; }
    int integer() const;
    std::string text() const { return is_text() ? std::get<std::string>(data_) : std::string(); }
    List list() const { return is_list() ? std::get<List>(data_) : List(); }

    // True for a number above 0.5.
    explicit operator bool() const { return number() > 0.5; }
    // Numbers closer than `epsilon` are equal.
    bool operator==(const Value& other) const;

    // For the log.
    std::string to_string() const;

private:
    std::variant<std::monostate, double, std::string, List> data_;
};

using ValueMap = std::map<std::string, Value, std::less<>>;

// Nothing when the key is missing.
const Value& value_in(const ValueMap& map, std::string_view key);

}  // namespace vm

#pragma once

#include <span>
#include <string>
#include <vector>

#include "drive/stage.h"
#include "runtime/item.h"

namespace vm::drive {

// The words of one line of a script, from some point on.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}

    bool done() const { return rest_.find_first_not_of(' ') == std::string_view::npos; }
    // Each is fatal when the word is missing or of the wrong sort.
    std::string next();
    double number();
    std::string kind();
    Item item();
    std::string rest();
    // Fatal when any are left.
    void finish() const;

private:
    std::string_view rest_;
};

// A number when it reads as one, and otherwise a text.
Value value_of(std::string_view word);
// "1,2,4" or "none".
Inventory inventory_of(std::string_view word);

struct Finding {
    bool holds;
    std::string found;
};

// Reads a condition. The result may be asked again and again. An unknown name is fatal.
std::function<Finding()> read_condition(const Stage& stage, Words& words);

}  // namespace vm::drive

/*
 * Counts down waits and remembers fired ids in records attached to the calling entity, so the same
 * id used by two entities runs separately. A wait moves only when it is called, and a reset erases
 * the named entry, which the next call makes anew.
 */
#include "runtime/operations/timing.h"

#include <set>

#include "platform/names.h"
#include "platform/world/instances.h"

namespace vm {
namespace {

// Each count is the number of calls still to come, and goes on falling below 0.
struct Waits {
    ByName<double> named;
    std::optional<double> unnamed;
    std::optional<std::string> last_finished;
};

struct Triggers {
    std::set<std::string, std::less<>> fired;
};

Waits& callers_waits() { return self().attached<Waits>(); }

Triggers& callers_triggers() { return self().attached<Triggers>(); }

}  // namespace

bool wait(double frames, std::string_view id) {
    Waits& waits = callers_waits();
    auto entry = waits.named.find(id);
    if (entry == waits.named.end()) entry = waits.named.emplace(id, frames).first;

    const double remaining = --entry->second;
    // Only the call that lands on 0 is noted, as later ones go below it. With `frames` 3 the calls
    // leave 2, 1 and 0: false, false, true.
    if (equal(remaining, 0)) waits.last_finished = id;
    return at_most(remaining, 0);
}

bool wait(double frames) {
    std::optional<double>& remaining = callers_waits().unnamed;
    remaining = remaining.value_or(frames) - 1;
    return at_most(*remaining, 0);
}

void wait_reset(std::string_view id) { callers_waits().named.erase(std::string(id)); }

std::optional<std::string> wait_get_state() { return callers_waits().last_finished; }

bool trigger_once(std::string_view id) {
    Triggers& triggers = callers_triggers();
    if (triggers.fired.contains(id)) return false;
    triggers.fired.emplace(id);
    return true;
}

void trigger_reset(std::string_view id) { callers_triggers().fired.erase(std::string(id)); }

}  // namespace vm

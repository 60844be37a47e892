#pragma once

#include <memory>
#include <vector>

namespace vm {

// Holds one object of each type that is asked for, made on first use. This is how higher layers keep their state in
// a game or an entity that knows nothing of them.
class Slots {
public:
    template <class T>
    T& get() {
        for (const Slot& slot : slots_) {
            if (slot.type == &tag<T>) return *static_cast<T*>(slot.object.get());
        }
        auto object = std::make_shared<T>();
        slots_.push_back({&tag<T>, object});
        return *object;
    }

private:
    template <class T>
    static constexpr char tag = 0;

    struct Slot {
        const char* type;
        std::shared_ptr<void> object;
    };
    std::vector<Slot> slots_;
};

}  // namespace vm

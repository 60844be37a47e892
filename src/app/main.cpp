#include "app/content.h"
#include "platform/machine/desktop.h"

int main() {
    vm::set_up_process();
    return vm::run_on_desktop(vm::game_content(), "Vellamore", "splash");
}

#include "app/content.h"
#include "platform/machine/desktop.h"

int main(int /*count*/, char** arguments) {
    vm::set_up_process();
    vm::restart_with_large_pages(arguments);
    return vm::run_on_desktop(vm::game_content(), "Vellamore", "splash");
}

#include "app/content.h"
#include "platform/machine/desktop.h"

// vellamore [FOLDER]: plays with the saves and the debug log in that folder, the current one unless told.
int main(int argc, char** argv) {
    vm::set_up_process();
    return vm::run_on_desktop(vm::game_content(), "Vellamore", "splash", argc > 1 ? argv[1] : ".");
}

#include "app/content.h"
#include "platform/machine/desktop.h"

int main() { return vm::run_on_desktop(vm::game_content(), "Vellamore", "splash"); }

/*
 * Builds one Content by handing it to each layer's register function in turn, runtime and play
 * first, then returns it by value for main to pass to run_on_desktop.
 */
#include "app/content.h"

#include "frontend/frontend.h"
#include "play/play.h"
#include "services/services.h"
#include "story/story.h"

namespace vm {

Content game_content() {
    Content content;
    register_runtime(content);
    register_play(content);

    register_prologue(content);
    register_chapter1(content);
    register_cutscenes(content);
    register_chapter2(content);
    register_chapter3(content);
    register_chapter4(content);

    register_frontend(content);
    register_rating(content);
    register_services(content);
    return content;
}

}  // namespace vm

/*
 * Declares two registration functions that game_content calls after the chapters'.
 */
#pragma once

#include "platform/world/content.h"

namespace vm {

void register_frontend(Content& content);
void register_rating(Content& content);

}  // namespace vm

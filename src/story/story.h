#pragma once

#include "platform/world/content.h"

namespace vm {

// Each adds its kinds and its item-on-item scripts.
void register_prologue(Content& content);
void register_chapter1(Content& content);
void register_cutscenes(Content& content);
void register_chapter2(Content& content);
void register_chapter3(Content& content);
void register_chapter4(Content& content);

}  // namespace vm

#pragma once

#include "platform/world/content.h"

namespace vm {

// Adds the kinds that talk to the outside services, and connects report_event() to the analytics.
void register_services(Content& content);

}  // namespace vm

#pragma once

#include <string>

#include "platform/world/content.h"

namespace vm {

// Makes report_event() send its event to both analytics services. One that is not in the catalogue is fatal.
void register_analytics(Content& content);

// This installation's identifier: a random UUID, made on first use and kept in the settings.
std::string device_get_id();

}  // namespace vm

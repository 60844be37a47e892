/*
 * Splits a time into calendar fields with the C library's reentrant conversion.
 */
#include "platform/machine/system.h"

#include <ctime>

namespace vm {

LocalTime local_time(double time) {
    const auto seconds = static_cast<std::time_t>(time);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    // The library counts years from 1900 and months from 0, so 124 and 0 become January 2024.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min};
}

}  // namespace vm

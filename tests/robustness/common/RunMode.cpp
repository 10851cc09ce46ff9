/*
 * Reads the environment once; any set value other than an empty string or "0" selects the heavy
 * mode.
 */
#include "common/RunMode.h"

#include <cstdlib>
#include <cstring>

bool runMode::isLong()
{
    static const bool heavy = []
    {
        const char* value = std::getenv ("ZPEDALS_ROBUSTNESS_LONG");
        return value != nullptr && *value != 0 && std::strcmp (value, "0") != 0;
    }();
    return heavy;
}

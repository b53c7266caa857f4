/*
 * Converts attribute text without reporting errors.
 */
#include "archetype/numbers.h"

#include <climits>
#include <cstdlib>

int read_int(const char *text)
{
    const long value = std::strtol(text, nullptr, 10);
    // strtol saturates at the limits of long, so even longer digit strings end up clamped.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

float read_real(const char *text)
{
    return static_cast<float>(std::atof(text));
}

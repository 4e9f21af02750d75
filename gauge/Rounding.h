#pragma once
// The one rounding rule of the gadget: every number shown and every colour band takes the usage
// value rounded to the nearest integer, ties to even.
#include <cmath>

#include "sampling/CoreCounters.h"

inline long long RoundHalfEven(Percentage x)
{
    // nearbyint honours the current rounding mode, which is to-nearest-even by default.
    return static_cast<long long>(std::nearbyint(x));
}

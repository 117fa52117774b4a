// The three rounding kinds of the program: ties away from zero on the shortest decimal text,
// ties to even on the binary value, and truncation toward zero. They are never interchanged.
#pragma once

namespace kiv::core {

// Rounds the shortest decimal text that reproduces n to `digit` places, ties away from zero
// (2.675 -> 2.68, -2.5 -> -3). A negative digit rounds to a whole number.
double roundDecimal(double n, int digit = 0);

// Rounds the exact binary value to `digit` places, ties to even (2.5 -> 2, 2.675 -> 2.67).
double roundHalfEven(double n, int digit = 0);

// Truncation toward zero, as an integer.
long long truncate(double n);

} // namespace kiv::core

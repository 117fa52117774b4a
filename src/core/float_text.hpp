// Shortest round-trip text of a double, laid out the way Python's float repr does.
#pragma once

#include <string>

namespace kiv::core {

// 0.0, 1.0, 0.025, 0.3333333333333333, 1e-05, 1e+16, 1000000000000000.0, -2.5, inf, nan.
std::string pythonFloatRepr(double value);

// The same text appended to `out`, for writers of many numbers.
void appendPythonFloatRepr(std::string &out, double value);

} // namespace kiv::core

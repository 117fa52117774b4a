// Python-style float repr on top of std::to_chars' shortest form.
#include "core/float_text.hpp"

#include <charconv>
#include <cmath>

namespace kiv::core {

void appendPythonFloatRepr(std::string &out, double value)
{
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
        return;
    }
    // The sign bit is tested, not value < 0, so negative zero keeps its sign and gives "-0.0".
    if (std::signbit(value))
        out += '-';
    // The shortest digits that read back as the value, "d.ddde+XX".
    char sci[32];
    const char *end = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific).ptr;
    const char *e = sci;
    while (*e != 'e')
        ++e;
    // A double's shortest form has at most 17 significant digits, so 24 places are enough.
    char digits[24];
    int count = 0;
    for (const char *p = sci; p < e; ++p)
        if (*p != '.')
            digits[count++] = *p;
    int exponent = 0;
    // from_chars refuses a leading '+' but reads '-', so only the plus is skipped: "e-05" gives
    // -5.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);

    // Python uses the positional form when -4 <= exponent < 16.
    if (exponent >= -4 && exponent < 16) {
        if (exponent < 0) {
            out += "0.";
            // 0.025 is 2.5e-02: digits "25" and exponent -2, so one zero goes between "0." and the
            // digits.
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out.append(digits, static_cast<std::size_t>(count));
        } else if (count <= exponent + 1) {
            // All digits lie before the point: 1e+15 has one digit and gets 15 zeros, and zero
            // itself becomes "0.0".
            out.append(digits, static_cast<std::size_t>(count));
            out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
            out += ".0";
        } else {
            // 12.5 has digits "125" and exponent 1, so two digits go before the point.
            out.append(digits, static_cast<std::size_t>(exponent + 1));
            out += '.';
            out.append(digits + exponent + 1, static_cast<std::size_t>(count - exponent - 1));
        }
        return;
    }
    out += digits[0];
    if (count > 1) {
        out += '.';
        out.append(digits + 1, static_cast<std::size_t>(count - 1));
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    out += exponent < 0 ? "e-" : "e+";
    // The exponent has at least two digits, as in 1e-05.
    if (magnitude < 10)
        out += '0';
    out += std::to_string(magnitude);
}

std::string pythonFloatRepr(double value)
{
    std::string out;
    appendPythonFloatRepr(out, value);
    return out;
}

} // namespace kiv::core

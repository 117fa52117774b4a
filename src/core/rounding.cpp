// Decimal rounding helpers.
#include "core/rounding.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace kiv::core {

namespace {

// Text that does not parse leaves v at 0. The callers pass only digits with an optional point.
double parse(const std::string &text)
{
    double v = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

} // namespace

// Works on the decimal digits as text, because scaling by a power of ten would bring in binary
// errors. For 2.675 and two places the digits kept are "267", the next one is 5, so they become
// "268" and then 2.68.
double roundDecimal(double n, int digit)
{
    if (!std::isfinite(n))
        return n;
    if (digit < 0)
        digit = 0;
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed);
    if (res.ec != std::errc())
        return n;
    std::string text(buf, res.ptr);
    // The sign is taken off before rounding and put back at the end, so raising the last digit
    // moves negative numbers away from zero as well.
    bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.erase(0, 1);
    auto dot = text.find('.');
    std::string intPart = dot == std::string::npos ? text : text.substr(0, dot);
    std::string frac = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    // With no digit beyond the wanted places there is nothing to round. This also guarantees that
    // frac[digit] below exists.
    if (static_cast<int>(frac.size()) <= digit)
        return n;
    bool up = frac[static_cast<size_t>(digit)] >= '5';
    std::string digits = intPart + frac.substr(0, static_cast<size_t>(digit));
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        // The carry runs left through the nines: 9.995 to two places has "999", which turns into
        // "000", gets a 1 in front and is split again as "10.00".
        while (i >= 0 && digits[static_cast<size_t>(i)] == '9') {
            digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[static_cast<size_t>(i)];
    }
    std::string out = digits.substr(0, digits.size() - static_cast<size_t>(digit));
    if (digit > 0)
        out += "." + digits.substr(digits.size() - static_cast<size_t>(digit));
    double v = parse(out);
    return negative ? -v : v;
}

double roundHalfEven(double n, int digit)
{
    if (!std::isfinite(n))
        return n;
    if (digit < 0)
        digit = 0;
    char buf[512];
    // Fixed precision output is the exact binary value correctly rounded, ties to even.
    auto res = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed, digit);
    // A result longer than the buffer is reported as an error, and n goes back unrounded.
    if (res.ec != std::errc())
        return n;
    double v = 0.0;
    std::from_chars(buf, res.ptr, v);
    return v;
}

// n must be finite and its whole part must fit long long, because the cast is undefined outside
// that range.
long long truncate(double n)
{
    return static_cast<long long>(std::trunc(n));
}

} // namespace kiv::core

// A loosely typed argument value, so that the log component can check argument types at run time.
#pragma once

#include <QString>

#include <cstddef>
#include <variant>

namespace kiv::log {

// None, text, whole number, floating number or truth value. The log factories take their
// arguments in this form and refuse the kinds they cannot use with their own error messages.
class LogArgument
{
public:
    LogArgument() = default;
    LogArgument(std::nullptr_t) {}
    LogArgument(const char *utf8) : mValue(QString::fromUtf8(utf8)) {}
    LogArgument(const QString &text) : mValue(text) {}
    LogArgument(int value) : mValue(static_cast<long long>(value)) {}
    LogArgument(long value) : mValue(static_cast<long long>(value)) {}
    LogArgument(long long value) : mValue(value) {}
    LogArgument(double value) : mValue(value) {}
    LogArgument(bool value) : mValue(value) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(mValue); }
    bool isText() const { return std::holds_alternative<QString>(mValue); }
    bool isWhole() const { return std::holds_alternative<long long>(mValue); }
    bool isFloating() const { return std::holds_alternative<double>(mValue); }
    bool isBool() const { return std::holds_alternative<bool>(mValue); }
    // Whole or floating; a truth value is not a number here.
    bool isNumber() const { return isWhole() || isFloating(); }

    // Each accessor expects the matching kind (checked with the is* functions first).
    const QString &text() const { return std::get<QString>(mValue); }
    long long whole() const { return std::get<long long>(mValue); }
    double number() const { return isWhole() ? static_cast<double>(whole()) : std::get<double>(mValue); }

private:
    std::variant<std::monostate, QString, long long, double, bool> mValue;
};

} // namespace kiv::log

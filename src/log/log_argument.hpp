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
    LogArgument(const char *utf8) : m_value(QString::fromUtf8(utf8)) {}
    LogArgument(const QString &text) : m_value(text) {}
    LogArgument(int value) : m_value(static_cast<long long>(value)) {}
    LogArgument(long value) : m_value(static_cast<long long>(value)) {}
    LogArgument(long long value) : m_value(value) {}
    LogArgument(double value) : m_value(value) {}
    LogArgument(bool value) : m_value(value) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isText() const { return std::holds_alternative<QString>(m_value); }
    bool isWhole() const { return std::holds_alternative<long long>(m_value); }
    bool isFloating() const { return std::holds_alternative<double>(m_value); }
    bool isBool() const { return std::holds_alternative<bool>(m_value); }
    // Whole or floating; a truth value is not a number here.
    bool isNumber() const { return isWhole() || isFloating(); }

    // Each accessor expects the matching kind (checked with the is* functions first).
    const QString &text() const { return std::get<QString>(m_value); }
    long long whole() const { return std::get<long long>(m_value); }
    double number() const { return isWhole() ? static_cast<double>(whole()) : std::get<double>(m_value); }

private:
    std::variant<std::monostate, QString, long long, double, bool> m_value;
};

} // namespace kiv::log

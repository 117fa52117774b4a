// Level names and numbers of log records, and the limits of the log file arguments.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kiv::log {

inline constexpr int LOG_LEVEL_DEBUG = 10;
inline constexpr int LOG_LEVEL_INFO = 20;
inline constexpr int LOG_LEVEL_WARNING = 30;
inline constexpr int LOG_LEVEL_ERROR = 40;
inline constexpr int LOG_LEVEL_CRITICAL = 50;

// Accepted level names, lowest first.
inline constexpr std::array<const char *, 5> LOG_LEVEL_DEF = {"DEBUG", "INFO", "WARNING", "ERROR", "CRITICAL"};

inline constexpr int LOG_MIN_SIZE = 1;   // MiB
inline constexpr int LOG_MAX_SIZE = 10;  // MiB
inline constexpr int LOG_MIN_FILES = 1;
inline constexpr int LOG_MAX_FILES = 100;

// The number of a level name of LOG_LEVEL_DEF; nothing for any other text.
std::optional<int> logLevelNumber(const QString &name);
// The name of a level number; "Level n" for a number without a name.
QString logLevelName(int level);

} // namespace kiv::log

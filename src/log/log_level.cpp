// Level names and numbers of log records.
#include "log/log_level.hpp"

namespace kiv::log {

// Maps level names and numbers by position in LOG_LEVEL_DEF: index 2, "WARNING", is 10 * 3 = 30.
std::optional<int> logLevelNumber(const QString &name)
{
    for (std::size_t i = 0; i < LOG_LEVEL_DEF.size(); ++i) {
        if (name == QLatin1String(LOG_LEVEL_DEF[i]))
            return LOG_LEVEL_DEBUG * static_cast<int>(i + 1);
    }
    return std::nullopt;
}

QString logLevelName(int level)
{
    // The range test keeps the index inside the array; 0 and 60 are multiples of ten too.
    if (level % LOG_LEVEL_DEBUG == 0 && level >= LOG_LEVEL_DEBUG && level <= LOG_LEVEL_CRITICAL)
        return QLatin1String(LOG_LEVEL_DEF[static_cast<std::size_t>(level / LOG_LEVEL_DEBUG - 1)]);
    return QStringLiteral("Level %1").arg(level);
}

} // namespace kiv::log

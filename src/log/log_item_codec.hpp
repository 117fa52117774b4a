// Log queue items as single text lines, the form in which they travel through the log pipe.
#pragma once

#include "log/log_queue.hpp"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace kiv::log {

// One line, ending with "\n": the stop signal as "null", a record as a compact JSON object
// (line breaks inside the message are escaped, so a record never spans lines).
QByteArray encodeLogItem(const LogQueueItem &item);

// The item of one line (with or without its line end); nothing when the line is not an item.
std::optional<LogQueueItem> decodeLogItem(QByteArrayView line);

} // namespace kiv::log

// Log queue items as single text lines.
#include "log/log_item_codec.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace kiv::log {

namespace {
// Turns a queue item into one line and back. Both directions share this stop text and the same
// JSON keys, so a key changed in one must change in the other. Decoding checks every field's type
// before it builds a record.
constexpr char STOP_LINE[] = "null";
}

QByteArray encodeLogItem(const LogQueueItem &item)
{
    if (!item)
        return QByteArray(STOP_LINE) + '\n';
    const QJsonObject object{
        {QStringLiteral("name"), item->name},
        {QStringLiteral("levelno"), item->levelno},
        {QStringLiteral("levelname"), item->levelname},
        {QStringLiteral("created"), item->created},
        {QStringLiteral("threadName"), item->threadName},
        {QStringLiteral("msg"), item->message},
    };
    // Compact output has no line breaks of its own, so the added one is the only one.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<LogQueueItem> decodeLogItem(QByteArrayView line)
{
    const QByteArray text = line.toByteArray().trimmed();
    // Tested before parsing, since "null" is no object and would be refused below. The result is a
    // present but empty item, distinct from the nullopt for a bad line.
    if (text == STOP_LINE)
        return LogQueueItem{};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // A missing key gives an undefined value, which fails the type checks below.
    const auto textField = [&object](const char *key) { return object.value(QLatin1String(key)); };
    const QJsonValue name = textField("name"), levelno = textField("levelno"),
                     levelname = textField("levelname"), created = textField("created"),
                     threadName = textField("threadName"), message = textField("msg");
    if (!name.isString() || !levelno.isDouble() || !levelname.isString() || !created.isDouble()
        || !threadName.isString() || !message.isString())
        return std::nullopt;
    LogRecord record;
    record.name = name.toString();
    // A number with a fraction passes isDouble, but toInt then gives 0.
    record.levelno = levelno.toInt();
    record.levelname = levelname.toString();
    record.created = created.toInteger();
    record.threadName = threadName.toString();
    record.message = message.toString();
    return LogQueueItem{std::move(record)};
}

} // namespace kiv::log

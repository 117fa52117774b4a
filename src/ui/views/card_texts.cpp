// Caption and tooltip texts of a layout card.
#include "ui/views/card_texts.hpp"

#include "core/card_face.hpp"

namespace kiv::views {

namespace {

QString qs(const std::string &s) { return QString::fromStdString(s); }

const core::CustomLayout &recordOf(const core::ListedLayout &listed)
{
    static const core::CustomLayout none;
    return listed.record ? *listed.record : none;
}

// "Lobby main wall (cmv003)" for a titled layout, "cmv003" for one without a title.
QString shownName(const core::CustomLayout &record)
{
    const QString name = record.name ? qs(*record.name) : QString();
    if (!record.title || record.title->empty())
        return name;
    const QString title = qs(*record.title);
    return name.isEmpty() ? title : title + QStringLiteral(" (") + name + QLatin1Char(')');
}

} // namespace

QString CardTexts::windowCount(std::size_t count)
{
    // Two texts rather than a plural form: the English source then reads right without an
    // English translation file.
    return count == 1 ? tr("1 window") : tr("%1 windows").arg(count);
}

CardCaption CardTexts::caption(const core::ListedLayout &listed)
{
    const core::CustomLayout &record = recordOf(listed);
    const core::CanvasSize size = core::cardCanvasSize(record);
    const std::size_t windows = record.windows() ? record.windows()->size() : 0;
    CardCaption out;
    // The title where the user gave one, else the name.
    out.title = qs(core::cardTitle(listed.number, core::layoutShownName(record)));
    out.detail = qs(core::canvasSizeText(size)) + QStringLiteral("   ") + windowCount(windows);
    out.size = size;
    return out;
}

QString CardTexts::tooltip(const core::ListedLayout &listed)
{
    const core::CustomLayout &record = recordOf(listed);
    const core::CanvasSize size = core::cardCanvasSize(record);
    const std::size_t windows = record.windows() ? record.windows()->size() : 0;
    const QString name = shownName(record);
    QStringList lines;
    lines << (name.isEmpty() ? tr("Layout %1").arg(listed.number) : tr("Layout %1: %2").arg(listed.number).arg(name));
    const QString sizeText = qs(core::canvasSizeText(size));
    if (const auto aspect = core::aspectText(size))
        lines << tr("Canvas %1 (%2)").arg(sizeText, qs(*aspect));
    else
        lines << tr("Canvas %1").arg(sizeText);
    lines << windowCount(windows);
    return lines.join(QLatin1Char('\n'));
}

QString CardTexts::accessibleName(const core::ListedLayout &listed)
{
    const core::CustomLayout &record = recordOf(listed);
    const std::size_t windows = record.windows() ? record.windows()->size() : 0;
    const QString name = shownName(record);
    const QString layout =
        name.isEmpty() ? tr("Layout %1").arg(listed.number) : tr("Layout %1: %2").arg(listed.number).arg(name);
    return layout + QStringLiteral(", ") + qs(core::canvasSizeText(core::cardCanvasSize(record))) +
           QStringLiteral(", ") + windowCount(windows);
}

} // namespace kiv::views

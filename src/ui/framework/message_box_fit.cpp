// Message text measured with QFontMetrics and cut to the screen.
#include "ui/framework/message_box_fit.hpp"

#include <QStringList>

#include <algorithm>

namespace kiv::ui {

namespace {

// As a plain-text label measures itself.
QSize textSize(const QFontMetrics &fm, const QStringList &lines)
{
    return fm.boundingRect(QRect(0, 0, 32767, 32767), Qt::AlignLeft | Qt::TextExpandTabs, lines.join(QLatin1Char('\n')))
        .size();
}

// The first and last lines of `lines`, `count` in all with the "…" line between them.
QStringList keepEnds(const QStringList &lines, qsizetype count)
{
    const qsizetype tail = (count - 1) / 2;
    const qsizetype head = count - 1 - tail;
    QStringList kept = lines.mid(0, head);
    kept << QString(QChar(0x2026));
    kept << lines.mid(lines.size() - tail, tail);
    return kept;
}

} // namespace

MessageFit fitMessage(const QString &wrapped, const QFontMetrics &fm, QSize column, QSize maxSize)
{
    QStringList lines = wrapped.split(QLatin1Char('\n'));
    const int maxWidth = std::max(column.width(), maxSize.width());
    for (QString &line : lines)
        if (fm.horizontalAdvance(line) > maxWidth)
            line = fm.elidedText(line, Qt::ElideMiddle, maxWidth);

    const int maxHeight = std::max(column.height(), maxSize.height());
    QStringList shown = lines;
    // Line heights need not be whole pixels: count down from the estimate until the text fits.
    for (qsizetype count = std::min<qsizetype>(lines.size(), maxHeight / std::max(1, fm.lineSpacing()) + 1);
         count > 1 && textSize(fm, shown).height() > maxHeight; --count)
        shown = keepEnds(lines, count - 1);

    MessageFit fit;
    fit.text = shown.join(QLatin1Char('\n'));
    fit.textSize = textSize(fm, shown).expandedTo(column);
    return fit;
}

} // namespace kiv::ui

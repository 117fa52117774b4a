// Message text measured with QFontMetrics and cut to the screen.
#include "ui/framework/message_box_fit.hpp"

#include "ui/framework/east_asian_width.hpp"

#include <QStringList>
#include <QTextBoundaryFinder>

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

int columnsOf(QStringView text)
{
    int n = 0;
    for (const char32_t c : text.toUcs4())
        n += core::isWide(eastAsianWidth(c)) ? 2 : 1;
    return n;
}

QString withoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

// One line of the message, broken into lines of at most `columns` columns.
void wrapLine(const QString &text, int columns, QStringList &out)
{
    QString line;
    int width = 0;
    auto flush = [&] {
        line = withoutTrailingBlanks(line);
        if (!line.isEmpty())
            out << line;
        line.clear();
        width = 0;
    };
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = breaks.toNextBoundary();
        if (end < 0)
            end = text.size();
        const QString piece = text.mid(start, end - start);
        start = end;
        // Blanks after a word may hang over the end of the line: they vanish at the break.
        const int visible = columnsOf(withoutTrailingBlanks(piece));
        if (width + visible <= columns) {
            line += piece;
            width += columnsOf(piece);
            continue;
        }
        flush();
        if (visible <= columns) {
            line = piece;
            width = columnsOf(piece);
            continue;
        }
        // A word wider than a line: cut it where each line is full, by whole characters.
        for (const char32_t c : piece.toUcs4()) {
            const int w = core::isWide(eastAsianWidth(c)) ? 2 : 1;
            if (width + w > columns)
                flush();
            line += QString::fromUcs4(&c, 1);
            width += w;
        }
    }
    flush();
}

} // namespace

QString wrapBetweenWords(const QString &message, int columns)
{
    QStringList lines;
    for (const QString &text : message.split(QLatin1Char('\n')))
        wrapLine(text, columns, lines);
    return lines.join(QLatin1Char('\n'));
}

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

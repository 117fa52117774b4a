// How much room a message box's wrapped text needs in the font it is drawn with, and what of it
// is shown when the screen is too small for all of it.
#pragma once

#include <QFontMetrics>
#include <QSize>
#include <QString>

namespace kiv::ui {

struct MessageFit {
    QString text;     // the lines shown: all of them, or the first and last with "…" between
    QSize textSize;   // what the text needs, at least the written column
};

// Fits `wrapped` (lines joined by line feeds) into a column of at least `column` and at most
// `maxSize`: lines wider than the widest allowed are elided in the middle, and when there are
// more lines than fit, lines in the middle give way to one "…".
MessageFit fitMessage(const QString &wrapped, const QFontMetrics &fm, QSize column, QSize maxSize);

} // namespace kiv::ui

namespace kiv::ui {

// Breaks every line of `message` into lines of at most `columns` columns (wide East Asian
// characters count 2) at the line-break opportunities of Unicode's line breaking: Latin text
// between words, East Asian text between characters. A word longer than a line is cut where the
// line is full. Blanks at a break are dropped; empty lines disappear.
QString wrapBetweenWords(const QString &message, int columns = 50);

} // namespace kiv::ui

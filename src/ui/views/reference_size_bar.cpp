// The reference-size controls.
#include "ui/views/reference_size_bar.hpp"

#include "core/reference_resolution.hpp"

#include <QComboBox>
#include <QLabel>

#include <string_view>

namespace kiv::views {

// Keeps a box of sizes and an aspect text in step with a canvas size, and reads back the size the
// box shows. A size from the table selects its row; another one is written into a single extra
// entry after the table's rows, which showRow and reset take out again. Row numbers serve both the
// table and the box, so the box must already hold the table's rows, in the table's order.
ReferenceSizeBar::ReferenceSizeBar(QComboBox *sizes, QLabel *aspect) : m_sizes(sizes), m_aspect(aspect) {}

void ReferenceSizeBar::show(const core::CanvasSize &size)
{
    if (const auto row = core::referenceRowForSize(size.width, size.height)) {
        showRow(*row);
        return;
    }
    if (!m_sizes)
        return;
    const QString key = QString::fromStdString(core::sizeKey(size.width, size.height));
    // An extra entry already there gets the new text, so showing one odd size after another does
    // not pile up entries.
    if (m_sizes->count() > core::REFERENCE_RESOLUTION_COUNT)
        m_sizes->setItemText(core::REFERENCE_RESOLUTION_COUNT, key);
    else
        m_sizes->addItem(key);
    m_sizes->setCurrentIndex(core::REFERENCE_RESOLUTION_COUNT);
    showAspect(core::aspectText(size.width, size.height));
}

void ReferenceSizeBar::reset()
{
    if (m_sizes) {
        // Dropped before the row is set: removing the current entry makes the box choose another
        // one by itself.
        dropCustomEntry();
        m_sizes->setCurrentIndex(core::DEFAULT_REFERENCE_ROW);
    }
    if (m_aspect) {
        m_aspect->setText(aspectAtReset());
        m_aspect->adjustSize();
    }
}

std::optional<std::pair<long long, long long>> ReferenceSizeBar::chosenSize() const
{
    if (!m_sizes)
        return std::nullopt;
    // Kept in a variable because the view below only points at these bytes.
    const QByteArray text = m_sizes->currentText().toUtf8();
    const std::string_view key(text.constData(), std::size_t(text.size()));
    if (const auto row = core::referenceRowForKey(key)) {
        const auto &r = core::VIDEO_CANVAS_SIZE[std::size_t(*row)];
        return std::pair<long long, long long>{r.width, r.height};
    }
    // The entry of a size outside the table keeps that size.
    return core::sizeFromKey(key);
}

void ReferenceSizeBar::showRow(int row)
{
    if (m_sizes) {
        dropCustomEntry();
        m_sizes->setCurrentIndex(row);
    }
    const auto &shown = core::VIDEO_CANVAS_SIZE[std::size_t(row)].aspectShown;
    showAspect(std::string(shown));
}

void ReferenceSizeBar::showAspect(const std::string &shown)
{
    if (!m_aspect)
        return;
    m_aspect->setText(aspectCaption(shown));
    m_aspect->adjustSize();
}

void ReferenceSizeBar::dropCustomEntry()
{
    // Taking entries from the end leaves the table's rows at their indexes. The callers have
    // checked m_sizes for null.
    while (m_sizes->count() > core::REFERENCE_RESOLUTION_COUNT)
        m_sizes->removeItem(m_sizes->count() - 1);
}

} // namespace kiv::views

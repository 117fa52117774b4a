// The layout editor's reference-size controls: the box of monitor sizes (with one more entry for a
// size outside the table) and the aspect text. They show the document's size and read the size
// the user chose; the apply button's edit belongs to the canvas.
#pragma once

#include "core/custom_layout.hpp"

#include <QCoreApplication>
#include <QString>

#include <optional>
#include <string>
#include <utility>

class QComboBox;
class QLabel;

namespace kiv::views {

class ReferenceSizeBar {
public:
    Q_DECLARE_TR_FUNCTIONS(ReferenceSizeBar)
public:
    // The aspect text of a size, "Canvas aspect ratio: 16:9(1.78)", and the one shown before any
    // size is applied.
    static QString aspectCaption(const std::string &shown) { return tr("Canvas aspect ratio: %1").arg(QString::fromStdString(shown)); }
    static QString aspectAtReset() { return tr("Canvas aspect ratio: 16:9 (1.78)"); }

    // Either may be null (a view built without them): every call then does nothing.
    ReferenceSizeBar(QComboBox *sizes, QLabel *aspect);

    // The box and the aspect text show `size`; a size outside the table shows as its own entry.
    void show(const core::CanvasSize &size);
    // Back to the default row and the reset aspect text.
    void reset();
    // The size of the entry the box shows, or none for a text that names no size.
    std::optional<std::pair<long long, long long>> chosenSize() const;

private:
    void showRow(int row);
    void showAspect(const std::string &shown);
    void dropCustomEntry();

    QComboBox *m_sizes;
    QLabel *m_aspect;
};

} // namespace kiv::views

// The grid generator's dialog.
#include "ui/views/grid_dialog.hpp"

#include "core/editor_view_options.hpp"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kiv::views {

namespace {

// Pixels of the largest monitors the table offers, with room to spare.
constexpr int kLargestPixels = 9999;

// The range has to be set before the value: a new QSpinBox spans 0 to 99 and clamps what it is
// given, so a larger start value would be cut.
QSpinBox *numberBox(QWidget *parent, int low, int high, int value, const QString &name, const QString &tip,
                    const QString &suffix = {})
{
    auto *box = new QSpinBox(parent);
    box->setRange(low, high);
    box->setValue(value);
    box->setSuffix(suffix);
    box->setAccessibleName(name);
    box->setToolTip(tip);
    return box;
}

} // namespace

// `windowsNow` only feeds the warning in the status text; the grid itself depends on the four
// boxes and the reference size.
GridDialog::GridDialog(const core::CanvasSize &reference, int windowsNow, QWidget *parent)
    : QDialog(parent), m_reference(reference), m_windowsNow(windowsNow)
{
    setObjectName(QStringLiteral("GridDialog"));
    setWindowTitle(tr("Grid"));
    setAccessibleName(tr("Grid"));
    const QString px = tr(" px");
    // These ranges bound rows and columns one at a time. Whether the numbers work together is left
    // to core::makeGrid, whose refusal update() shows.
    m_rows = numberBox(this, 1, core::LIMIT_WINDOW_NUM, 3, tr("Rows"), tr("How many rows of windows"));
    m_columns = numberBox(this, 1, core::LIMIT_WINDOW_NUM, 3, tr("Columns"), tr("How many windows in each row"));
    m_margin = numberBox(this, 0, kLargestPixels, 0, tr("Margin"),
                         tr("Pixels between the monitor's edges and the outer windows"), px);
    m_gap = numberBox(this, 0, kLargestPixels, 0, tr("Gap"), tr("Pixels between neighbouring windows"), px);
    m_rows->setObjectName(QStringLiteral("GridRows"));
    m_columns->setObjectName(QStringLiteral("GridColumns"));
    m_margin->setObjectName(QStringLiteral("GridMargin"));
    m_gap->setObjectName(QStringLiteral("GridGap"));

    auto *form = new QFormLayout;
    form->addRow(tr("&Rows:"), m_rows);
    form->addRow(tr("&Columns:"), m_columns);
    form->addRow(tr("&Margin:"), m_margin);
    form->addRow(tr("&Gap:"), m_gap);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("GridStatus"));
    m_status->setAccessibleName(tr("What the grid makes"));
    m_status->setWordWrap(true);
    m_status->setTextFormat(Qt::PlainText);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The standard buttons keep their roles when their texts change, so "Place" still leads to
    // accepted and "Cancel" to rejected.
    m_place = buttons->button(QDialogButtonBox::Ok);
    m_place->setText(tr("&Place"));
    m_place->setAccessibleName(tr("Place the grid"));
    m_place->setToolTip(tr("Replaces the windows with the grid, as one step that Undo takes back"));
    QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setText(tr("Cancel"));
    cancel->setAccessibleName(tr("Cancel"));
    cancel->setToolTip(tr("Closes without changing the windows"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_status);
    layout->addWidget(buttons);

    // The boxes already hold their start values here, so setting those caused no updates, and the
    // one call below fills the status. That call also emits previewChanged before a caller can
    // have connected to it; the starting grid has to be read from outcome().
    for (QSpinBox *box : {m_rows, m_columns, m_margin, m_gap})
        connect(box, &QSpinBox::valueChanged, this, &GridDialog::update);
    update();
}

core::GridRequest GridDialog::request() const
{
    // The values are matched by position: rows, columns, margin, gap, then the width and height of
    // the monitor.
    return {m_rows->value(), m_columns->value(), m_margin->value(), m_gap->value(), m_reference.width,
            m_reference.height};
}

// Status text, Place button and preview are all derived from the one outcome stored here, so they
// cannot disagree. The name hides QWidget::update(); a plain update() in this class recomputes the
// grid and does not ask for a repaint.
void GridDialog::update()
{
    m_outcome = core::makeGrid(request());
    const bool made = m_outcome.refusal == core::GridRefusal::None;
    QString text;
    if (!made) {
        // The refusal text is looked up in the translation context of the core code, not in this
        // dialog's. With another context name Qt would find no entry and show the untranslated
        // text.
        text = QCoreApplication::translate("kiv::core::WindowGrid", core::gridRefusalText(m_outcome.refusal));
    } else {
        text = tr("Windows: %1, on a %2 x %3 monitor.")
                   .arg(m_outcome.windows.size())
                   .arg(m_reference.width)
                   .arg(m_reference.height);
        // Nothing is lost when no windows are being edited, so the warning is left out at 0.
        if (m_windowsNow > 0)
            text += QLatin1Char('\n') + tr("The grid replaces the windows being edited (%1).").arg(m_windowsNow);
    }
    m_status->setText(text);
    m_place->setEnabled(made);
    // Sent after a refusal as well, so that a listener can drop the preview of the last grid that
    // worked.
    emit previewChanged(m_outcome.windows);
}

} // namespace kiv::views

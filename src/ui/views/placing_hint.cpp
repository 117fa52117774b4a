// The placing hint and the editor-wide Escape.
#include "ui/views/placing_hint.hpp"

#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/framework/widget_style.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace kiv::views {

PlacingHint::PlacingHint(CustomLayoutEditor &editor, QWidget *strip, int stripHeight)
    : QLabel(strip), m_editor(editor), m_stripHeight(stripHeight)
{
    setObjectName(QStringLiteral("LabelPlacingHint"));
    setText(tr("Click to place the window — Esc or right click to cancel — hold Alt while dragging to turn snapping off"));
    CustomLayoutEditor::setFontSize(this, editor.dims().layoutInfoParameterFont);
    ui::setStyleName(this, QStringLiteral("LAYOUT_EDITOR_AREA.TLabel"));
    adjustSize();
    hide();
    // Keys go to whatever has the focus (a button just clicked, the main window itself): the
    // application's filter sees them all.
    qApp->installEventFilter(this);
}

PlacingHint::~PlacingHint()
{
    qApp->removeEventFilter(this);
}

void PlacingHint::follow()
{
    const CustomLayoutEditorCanvas *canvas = m_editor.editorCanvas();
    const bool placing = canvas && canvas->isPlacingNewWindow();
    // The hint takes the strip's room while the window is placed: the checks toggle at its
    // right end steps aside until then.
    if (QWidget *toggle = parentWidget() ? parentWidget()->findChild<QWidget *>(QStringLiteral("ButtonLayoutChecks"),
                                                                                Qt::FindDirectChildrenOnly)
                                         : nullptr)
        toggle->setVisible(!placing);
    setVisible(placing);
}

void PlacingHint::placeFrom(int left)
{
    // One line where the strip has room for it, else a line for each part, broken after the dashes.
    const QString text = tr("Click to place the window — Esc or right click to cancel — hold Alt while dragging to turn snapping off");
    const int room = parentWidget() ? parentWidget()->width() - left - 4 : 0;
    const QChar dash(0x2014);
    if (fontMetrics().horizontalAdvance(text) <= room || !text.contains(dash)) {
        setText(text);
    } else {
        QStringList parts = text.split(dash);
        for (qsizetype k = 0; k < parts.size(); ++k)
            parts[k] = parts[k].trimmed() + (k + 1 < parts.size() ? QStringLiteral(" ") + dash : QString());
        setText(parts.join(QLatin1Char('\n')));
    }
    adjustSize();
    move(left, (m_stripHeight - height()) / 2);
}

bool PlacingHint::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    CustomLayoutEditorCanvas *canvas = m_editor.editorCanvas();
    ui::TaggedCanvas *view = m_editor.canvas();
    if (!canvas || !view || !view->isVisible())
        return QObject::eventFilter(watched, event);
    if (type == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && canvas->isPlacingNewWindow()) {
        canvas->cancelPlacing();
        follow();
        return true;
    }
    // Whatever the event does to the canvas's tool, the hint follows once it is done.
    QTimer::singleShot(0, this, &PlacingHint::follow);
    return QObject::eventFilter(watched, event);
}

} // namespace kiv::views

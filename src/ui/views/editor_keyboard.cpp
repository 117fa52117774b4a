// The editor's keys and its window clipboard.
#include "ui/views/editor_keyboard.hpp"

#include "core/float_text.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kiv::views {

namespace {

// "[x0, y0, x1, y1]" per window, one per line: what a paste into a text editor shows.
QString clipboardText(const std::vector<core::WindowRatio> &windows)
{
    // Both joins put their separator between entries only: two windows give two lines with one
    // break between them and none at the end.
    QStringList lines;
    for (const core::WindowRatio &w : windows) {
        QStringList values;
        for (double v : w.v)
            values << QString::fromStdString(core::pythonFloatRepr(v));
        lines << QLatin1Char('[') + values.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Canvas keys come in through the event filter, while copy and paste are actions of `editingArea`.
// Their shortcut context makes them work while that area or a widget inside it has the focus, not
// just the canvas.
EditorKeyboard::EditorKeyboard(CustomLayoutEditor &editor, QWidget *canvas, QWidget *editingArea)
    : QObject(&editor), m_editor(editor), m_canvas(canvas)
{
    canvas->installEventFilter(this);
    auto *copy = new QAction(tr("Copy windows"), editingArea);
    copy->setShortcuts(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &EditorKeyboard::copySelectedWindows);
    auto *paste = new QAction(tr("Paste windows"), editingArea);
    paste->setShortcuts(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(paste, &QAction::triggered, this, &EditorKeyboard::pasteWindows);
    editingArea->addActions({copy, paste});
}

// An empty selection returns before m_copied is touched, so an earlier copy can still be pasted.
// The system clipboard only receives text; pasteWindows() reads m_copied and never that text.
void EditorKeyboard::copySelectedWindows()
{
    std::vector<core::WindowRatio> selected = m_editor.editorCanvas()->selectedWindows();
    if (selected.empty())
        return;
    m_copied = std::move(selected);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(clipboardText(m_copied));
}

// A window still waiting to be placed is given up before the copies are added. A false from the
// canvas is shown to the user as the window limit.
void EditorKeyboard::pasteWindows()
{
    if (m_copied.empty())
        return;
    CustomLayoutEditorCanvas *canvas = m_editor.editorCanvas();
    canvas->cancelPlacing();
    if (!canvas->pasteWindows(m_copied))
        m_editor.showWindowLimit();
}

// Returning true ends the key press here; false lets the canvas handle it as usual.
bool EditorKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_canvas && event->type() == QEvent::KeyPress)
        return canvasKey(static_cast<QKeyEvent *>(event));
    return QObject::eventFilter(watched, event);
}

// Returns true for a key that is used up here, even where it changes nothing, as with Shift+arrows
// on a group.
bool EditorKeyboard::canvasKey(const QKeyEvent *key)
{
    CustomLayoutEditorCanvas *canvas = m_editor.editorCanvas();
    if (key->matches(QKeySequence::SelectAll)) {
        canvas->selectAllWindows();
        return true;
    }
    // Qt marks keys of the numeric pad, and on macOS the arrow keys too, with KeypadModifier. Left
    // in, it would make the exact comparisons below fail for those keys.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // Ctrl+Shift+Right / Down grow, Ctrl+Shift+Left / Up shrink, keeping the aspect.
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down: step = 1; break;
        case Qt::Key_Left:
        case Qt::Key_Up: step = -1; break;
        default: return false;
        }
        if (!canvas->hasGroup())
            canvas->resizeSelectedKeepingAspect(step, key->isAutoRepeat());
        return true;
    }
    const bool shift = mods == Qt::ShiftModifier;
    // Past this point only plain keys and Shift combinations remain; the rest goes on to the
    // canvas.
    if (mods != Qt::NoModifier && !shift)
        return false;
    int dx = 0, dy = 0;
    switch (key->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    // The keys trigger the same actions as the buttons (and so follow their enabled state).
    case Qt::Key_Delete:
        if (!shift)
            m_editor.editorActions()->trigger(EditorCommand::DeleteWindows);
        // With Shift held, Delete triggers nothing and is passed on instead of being used up; Page
        // Up and Page Down do the same.
        return !shift;
    case Qt::Key_PageUp:
        if (!shift)
            m_editor.editorActions()->trigger(EditorCommand::RaiseWindow);
        return !shift;
    case Qt::Key_PageDown:
        if (!shift)
            m_editor.editorActions()->trigger(EditorCommand::LowerWindow);
        return !shift;
    case Qt::Key_Tab:
        canvas->selectNeighbourWindow(shift ? -1 : 1);
        return true;
    // Qt normally reports Shift+Tab as Key_Backtab, so the backward step needs this case besides
    // the Shift test under Key_Tab.
    case Qt::Key_Backtab:
        canvas->selectNeighbourWindow(-1);
        return true;
    case Qt::Key_Escape:
        // First the window waiting to be placed, then the selection.
        if (canvas->isPlacingNewWindow())
            canvas->cancelPlacing();
        else
            canvas->clearSelection();
        return true;
    default:
        return false;
    }
    // A held key repeats into the step of the press that began it.
    if (shift) {
        // Only the arrows leave the switch without returning, so exactly one of dx and dy is
        // non-zero: Shift+Left arrives as dx = -1, dy = 0 and moves the right edge in.
        if (!canvas->hasGroup())
            canvas->resizeSelectedByCells(dx, dy, key->isAutoRepeat());
    } else {
        canvas->moveSelectedByCells(dx, dy, key->isAutoRepeat());
    }
    return true;
}

} // namespace kiv::views

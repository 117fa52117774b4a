// The editor's keys: on the canvas, arrows move the selected window one grid cell, Shift+arrows
// move its right or bottom edge, Delete trashes it, Page Up / Page Down move its layer, Tab and
// Shift+Tab select the next or previous window, Ctrl+A selects them all and Escape drops a pending
// new window, else the selection. Several selected windows move and go together. Anywhere in the
// editing area Ctrl+C copies the selected windows and Ctrl+V pastes them, also into another
// layout: the copy lives as long as the editor.
#pragma once

#include "core/custom_layout.hpp"

#include <QObject>

#include <vector>

class QKeyEvent;
class QWidget;

namespace kiv::views {

class CustomLayoutEditor;

class EditorKeyboard : public QObject {
    Q_OBJECT

public:
    // Watches `canvas` for keys and adds the copy and paste shortcuts to `editingArea`.
    EditorKeyboard(CustomLayoutEditor &editor, QWidget *canvas, QWidget *editingArea);

    void copySelectedWindows();
    void pasteWindows();
    const std::vector<core::WindowRatio> &copiedWindows() const { return m_copied; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool canvasKey(const QKeyEvent *key);

    CustomLayoutEditor &m_editor;
    QWidget *m_canvas;
    std::vector<core::WindowRatio> m_copied;
};

} // namespace kiv::views

// The hint shown while a new window waits to be placed, and Escape dropping that window wherever
// the keyboard focus is while the editor shows.
#pragma once

#include <QLabel>

namespace kiv::views {

class CustomLayoutEditor;

class PlacingHint : public QLabel {
    Q_OBJECT

public:
    // A label in `strip` (the canvas's button strip, `stripHeight` high); hidden until a new
    // window waits to be placed.
    PlacingHint(CustomLayoutEditor &editor, QWidget *strip, int stripHeight);
    ~PlacingHint() override;

    // Shows the hint while the canvas places a window, hides it otherwise.
    void follow();
    // Puts the hint right of `left` in its strip.
    void placeFrom(int left);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CustomLayoutEditor &m_editor;
    int m_stripHeight;
};

} // namespace kiv::views

// The source aspect box of the editor's parameter bar: a label and a box of 16:9, 16:10, 4:3 and
// free, right of the reference resolution's apply button, following it when the bar is placed
// again.
#pragma once

#include <QObject>

class QComboBox;
class QLabel;
class QWidget;

namespace kiv::views {

class SourceAspectSetting;

class SourceAspectBar : public QObject {
    Q_OBJECT

public:
    // Builds the label and the box on `bar`, placed after `anchor`, with the look of `labelLike`
    // and `comboLike` (the bar's own label and box).
    SourceAspectBar(QWidget *bar, QWidget *anchor, QLabel *labelLike, QComboBox *comboLike,
                    SourceAspectSetting &setting);

    QComboBox *box() const { return m_box; }
    QLabel *label() const { return m_label; }
    // The room the bar takes after its anchor, the gap before it included, with or without its
    // label; a compact bar shows only its box.
    int room(bool compact) const;
    void setCompact(bool compact);
    bool compact() const { return m_compact; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QWidget *m_anchor;
    QLabel *m_label;
    QComboBox *m_box;
    SourceAspectSetting &m_setting;
    bool m_compact = false;
};

} // namespace kiv::views

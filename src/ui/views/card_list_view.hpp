// CardListView: the card list's page: the title strip, the parameter bar (division filter, Layout
// Filter, file buttons, layout commands) and the scrolled card canvas. Every control reports to
// its owner.
#pragma once

#include "core/screen_tables.hpp"
#include "ui/views/view_owner.hpp"

#include <QFrame>
#include <QPixmap>
#include <QPointer>

#include <map>
#include <memory>
#include <string>

#include <QLabel>

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;

namespace kiv::ui {
class DesignRowLayout;
class TaggedCanvas;
class TooltipController;
} // namespace kiv::ui

namespace kiv::views {

class CardListView : public QFrame {
    Q_OBJECT
public:
    static constexpr int kBlankSpaceWidth = 8;

    CardListView(ViewOwner &owner, const std::string &screenSizeMode, const core::ColorPattern &colorPattern,
                 QWidget *parent = nullptr);
    ~CardListView() override;

    ui::TaggedCanvas *canvas() const { return m_canvas; }
    QScrollBar *canvasScrollBar() const { return m_scrollBar; }
    QFrame *titleStrip() const { return m_titleStrip; }
    QLabel *titleLabel() const { return m_title; }
    QFrame *parameterBar() const { return m_bar; }
    // The frame around the card canvas and its scroll bar.
    QFrame *cardArea() const { return m_cardArea; }
    QComboBox *divisionBox() const { return m_division; }
    QPushButton *filterButton() const { return m_filterButton; }
    QLineEdit *filterBox() const { return m_filter; }
    // The button of a collection command (every command but Save As has one).
    QPushButton *button(CollectionCommand command) const;

    // A quiet message at the right of the title strip ("Saved ..."), gone after `milliseconds`.
    void showNotice(const QString &text, int milliseconds = 4000);
    QLabel *notice() const { return m_notice; }

signals:
    // The card canvas has a new size: the cards reflow.
    void canvasResized();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *createTitleStrip(const core::ScreenDimensions &d);
    QFrame *createParameterBar(const core::ScreenDimensions &d, const core::ColorPattern &colorPattern);
    QFrame *createCardArea(const core::ColorPattern &colorPattern);
    QPushButton *imageButton(QWidget *bar, const char *name, const std::string &image, const QString &tooltip,
                             int size);

    ViewOwner &m_owner;
    std::map<std::string, QPixmap> m_images;
    std::unique_ptr<ui::TooltipController> m_tooltips;
    QFrame *m_titleStrip = nullptr;
    QLabel *m_title = nullptr;
    QFrame *m_bar = nullptr;
    ui::DesignRowLayout *m_row = nullptr;
    QFrame *m_cardArea = nullptr;
    ui::TaggedCanvas *m_canvas = nullptr;
    QScrollBar *m_scrollBar = nullptr;
    QComboBox *m_division = nullptr;
    QPushButton *m_filterButton = nullptr;
    QLineEdit *m_filter = nullptr;
    std::map<CollectionCommand, QPushButton *> m_buttons;
    QPointer<QLabel> m_notice;
    QTimer *m_noticeTimer = nullptr;
};

} // namespace kiv::views

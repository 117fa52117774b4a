// The card views of the areaLayout Setting view: the scrolled card canvas base and the card view with
// the parameter bar (division filter, file buttons, layout commands).
#pragma once

#include "core/control_row.hpp"

#include "ui/framework/work_area.hpp"
#include "ui/views/view_owner.hpp"

#include <QPixmap>
#include <QPoint>
#include <QPointer>

#include <map>
#include <memory>
#include <string>

class QScrollBar;

namespace kiv::ui {
class TooltipController;
}

namespace kiv::views {

// Base of card views: a card canvas in LAYOUT_EDITOR_AREA that follows the area's size.
class ScrolledCardArea : public ui::WorkArea {
    Q_OBJECT
public:
    ScrolledCardArea(const std::string &screenSizeMode, std::shared_ptr<log::Logger> logger, QObject *parent = nullptr);

    // As tall as the area, as wide as the area less the scrollbar.
    void resizeWorkarea();

    QPointer<QScrollBar> canvasVScroll;
};

// The card view: parameter bar above the scrolled card canvas. Every control reports to `owner`.
class LayoutCardsView : public ScrolledCardArea {
    Q_OBJECT
public:
    LayoutCardsView(ViewOwner &owner, const ui::AreaFrame &parentFrame, const std::string &screenSizeMode,
                       std::shared_ptr<log::Logger> logger, const core::ColorPattern &colorPattern,
                       QObject *parent = nullptr);
    ~LayoutCardsView() override;

    void describeAreas() override;
    void placeWidgets() override;
    void replaceWidgets() override;

    // Top-left corner of a control in the parameter bar, for the bar width `W`: the written
    // position, moved right where a text before it needs more room than its slot.
    QPoint controlPosition(const std::string &key, int W) const;

    ViewOwner &owner;
    std::map<std::string, QPixmap> btnImage;
    static constexpr int kBlankSpaceWidth = 8;

private:
    QPoint writtenPosition(const std::string &key, int W) const;
    void measureLeftGroup();
    void setWidgetPlace(const std::string &key);
    int barWidth() const;
    QWidget *imageButton(QWidget *area, const std::string &key, const std::string &image, const QString &tooltip);

    void onButtonParamDecisionClicked();

    std::unique_ptr<ui::TooltipController> m_tooltips;
    // How far each control of the left group moves for the measured texts before it.
    std::map<std::string, int> m_overflowShift;
    std::vector<core::RowControl> m_leftRow; // the left group as measured, for packing it
};

} // namespace kiv::views

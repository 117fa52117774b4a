// The card views of the Layout Setting view: the scrolled card canvas base and the card view with
// the parameter bar (division filter, file buttons, layout commands).
#pragma once

#include "ui/framework/work_area.hpp"
#include "ui/views/view_message.hpp"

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
class class_LayoutStandard : public ui::class_WorkArea {
    Q_OBJECT
public:
    class_LayoutStandard(const std::string &size_mode, std::shared_ptr<log::Logger> alog, QObject *parent = nullptr);

    // As tall as the area, as wide as the area less the scrollbar.
    void _resize_workarea_();

    QPointer<QScrollBar> canvas_v_scroll;
};

// The card view: parameter bar above the scrolled card canvas. Every control reports to `owner`.
class class_LayoutCustom : public class_LayoutStandard {
    Q_OBJECT
public:
    class_LayoutCustom(ViewOwner &owner, const ui::AreaFrame &parent_frame, const std::string &size_mode,
                       std::shared_ptr<log::Logger> alog, const core::ColorPattern &color_pattern,
                       QObject *parent = nullptr);
    ~class_LayoutCustom() override;

    void _layout_() override;
    void _place_widget_() override;
    void _replace_widget_() override;

    // Top-left corner of a control in the parameter bar, for the bar width `W`: the written
    // position, moved right where a text before it needs more room than its slot.
    QPoint controlPosition(const std::string &key, int W) const;

    ViewOwner &owner;
    std::map<std::string, QPixmap> btn_image;
    static constexpr int blank_space_w = 8;

private:
    QPoint writtenPosition(const std::string &key, int W) const;
    void measureLeftGroup();
    void setWidget_place(const std::string &key);
    int barWidth() const;
    QWidget *imageButton(QWidget *area, const std::string &key, const std::string &image, const QString &tooltip);

    void _ButtonParamDecition_clicked_();
    void _ButtonDataSave_clicked_();
    void _ButtonDataLoad_clicked_();
    void _ButtonDataImport_clicked_();
    void _ButtonDataPrint_clicked_();
    void _ButtonLayoutSetting_clicked_();
    void _ButtonLayoutNew_clicked_();
    void _ButtonLayoutCopy_clicked_();
    void _ButtonLayoutTrash_clicked_();

    std::unique_ptr<ui::TooltipController> m_tooltips;
    // How far each control of the left group moves for the measured texts before it.
    std::map<std::string, int> m_overflowShift;
};

} // namespace kiv::views

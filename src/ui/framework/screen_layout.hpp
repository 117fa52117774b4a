// The screen base classes: start-up defaults, styles and the area-layout engine that turns a
// declarative AreaLayout into nested frames with pixel sizes.
#pragma once

#include "core/area_split.hpp"
#include "core/screen_tables.hpp"
#include "ui/framework/widget_style.hpp"

#include <QFrame>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class QGridLayout;

namespace kiv::ui {

class TaggedCanvas;

// One laid-out area: the frame into which a screen places content, and its size in pixels.
struct AreaFrame {
    QPointer<QFrame> InFrame;
    QSize Size;
};

using AreaFrameMap = std::map<std::string, AreaFrame>;

// Base of every screen and of the editor's main class.
class kiv_clinet_main_screen_common : public QObject {
    Q_OBJECT
public:
    explicit kiv_clinet_main_screen_common(QObject *parent = nullptr);
    ~kiv_clinet_main_screen_common() override;

    // Colour table, pattern choice (`color` or "STANDARD"), font pattern of the size mode and the
    // application style sheet.
    void _create_screen_common_object_();

    static std::vector<std::pair<std::string, int>> set_structure(const core::AreaLayout &layout, QSize parent);
    static double _round_(double n, int digit = 0);
    // Deletes every item of a canvas; anything else (null) is ignored.
    static void _canvas_clear_(TaggedCanvas *canvas);

    // Colours of an area in the screen's pattern (empty strings when unknown).
    QString areaBackground(const std::string &area) const;
    QString areaForeground(const std::string &area) const;

    std::string size_mode = core::STANDARD_SIZE;
    bool isdrag = false;
    bool window_start_flg = false;
    bool window_quit_flg = false;

    std::optional<std::string> color;      // chosen pattern name; none: the default
    std::string color_name;                 // the pattern name in use
    core::ColorPattern color_pattern;
    core::FontPattern font_pattern;
    std::unique_ptr<widget_style> style;

    int _popup_waittime = 1000;
    int _popup_viewtime = 3000;
};

// Screens with the pixel dimension tables, main frames, resize and the view life-cycle hooks.
class screen_layout : public kiv_clinet_main_screen_common {
    Q_OBJECT
public:
    explicit screen_layout(const std::string &sizeMode = core::STANDARD_SIZE, bool isMVlayoutTool = false,
                           QObject *parent = nullptr);

    const core::ScreenDimensions &dims() const { return core::screenDimensions(core::normalizeSizeMode(size_mode)); }

    std::map<std::string, QSize> set_layout_size(const std::variant<std::string, long long> &mode);
    virtual void _layout_();
    std::map<std::string, AreaFrame> create_MainFrame(QWidget *dialog, bool isFrame = false);
    std::map<std::string, AreaFrame> Resize(int window_w, int window_h);
    void FrameResize(const AreaFrame &parent_frame);
    QFrame *create_Screen();
    void place_Widget(QFrame *frame);
    virtual void _place_widget_() {}
    virtual void _replace_widget_() {}
    static std::string _local_btn_bg_color_(const std::optional<std::string> &color);

    bool isMVlayoutTool = false;
    int screen_w = 1880;
    int screen_h = 1000;
    int screen_min_w = 1880;
    int screen_min_h = 1000;
    std::map<std::string, QSize> _original_size_;
    core::AreaLayout Layout;
    std::optional<AreaFrame> parent_frame;
    QPointer<QFrame> frame;
    AreaFrameMap FrameArea;
    QPointer<QFrame> MainFrame;
    AreaFrameMap Layout_Frame;
    std::string _area_name_;
    QPointer<QWidget> dialog;

protected:
    // Re-collects the leaf areas below `frame` for `size` (used on first placement and resize).
    void _frame_area_(const core::AreaLayout &layout, const std::vector<QFrame *> &children, QSize size);
    static std::vector<QFrame *> areaChildren(QWidget *container);
    static QGridLayout *gridOf(QWidget *widget);

private:
    QFrame *buildArea(QFrame *parentInFrame, const std::string &containerName, const core::AreaLayout &layout,
                      QSize parentSize);
    std::vector<std::string> m_mainOrder;
};

} // namespace kiv::ui

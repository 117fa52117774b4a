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
    QPointer<QFrame> inFrame;
    QSize size;
};

using AreaFrameMap = std::map<std::string, AreaFrame>;

// Base of every screen and of the editor's main class.
class ScreenBase : public QObject {
    Q_OBJECT
public:
    explicit ScreenBase(QObject *parent = nullptr);
    ~ScreenBase() override;

    // Colour table, pattern choice (`color` or "STANDARD"), font pattern of the size mode and the
    // application style sheet.
    void createCommonScreenObjects();

    static std::vector<std::pair<std::string, int>> setStructure(const core::AreaLayout &layout, QSize parent);
    static double roundDecimal(double n, int digit = 0);
    // Deletes every item of a canvas; anything else (null) is ignored.
    static void canvasClear(TaggedCanvas *canvas);

    // Colours of an area in the screen's pattern (empty strings when unknown).
    QString areaBackground(const std::string &area) const;
    QString areaForeground(const std::string &area) const;

    std::string screenSizeMode = core::STANDARD_SIZE;

    std::optional<std::string> color;      // chosen pattern name; none: the default
    std::string colorName;                 // the pattern name in use
    core::ColorPattern colorPattern;
    core::FontPattern fontPattern;
    std::unique_ptr<WidgetStyle> style;
};

// Screens with the pixel dimension tables, main frames, resize and the view life-cycle hooks.
class ScreenLayout : public ScreenBase {
    Q_OBJECT
public:
    explicit ScreenLayout(const std::string &sizeMode = core::STANDARD_SIZE, bool isMvLayoutTool = false,
                           QObject *parent = nullptr);

    const core::ScreenDimensions &dims() const { return core::screenDimensions(core::normalizeSizeMode(screenSizeMode)); }

    std::map<std::string, QSize> setLayoutSize(const std::variant<std::string, long long> &mode);
    virtual void describeAreas();
    std::map<std::string, AreaFrame> createMainFrame(QWidget *dialog, bool isFrame = false);
    std::map<std::string, AreaFrame> resizeAreas(int windowWidth, int windowHeight);
    void frameResize(const AreaFrame &parentFrame);
    QFrame *createScreen();
    void placeInFrame(QFrame *frame);
    virtual void placeWidgets() {}
    virtual void replaceWidgets() {}
    static std::string buttonBackgroundColor(const std::optional<std::string> &color);

    bool isMvLayoutTool = false;
    int screenWidth = 1880;
    int screenHeight = 1000;
    std::map<std::string, QSize> originalSize;
    core::AreaLayout areaLayout;
    std::optional<AreaFrame> parentFrame;
    QPointer<QFrame> frame;
    AreaFrameMap frameArea;
    QPointer<QFrame> mainFrame;
    AreaFrameMap layoutFrame;
    std::string areaName;
    QPointer<QWidget> dialog;

protected:
    // Re-collects the leaf areas below `frame` for `size` (used on first placement and resize).
    void collectFrameAreas(const core::AreaLayout &layout, const std::vector<QFrame *> &children, QSize size);
    static std::vector<QFrame *> areaChildren(QWidget *container);
    static QGridLayout *gridOf(QWidget *widget);

private:
    QFrame *buildArea(QFrame *parentInFrame, const std::string &containerName, const core::AreaLayout &layout,
                      QSize parentSize);
    std::vector<std::string> m_mainOrder;
};

} // namespace kiv::ui

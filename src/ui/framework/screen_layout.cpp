// The area-layout engine on QFrames in QGridLayouts.
#include "ui/framework/screen_layout.hpp"

#include "core/rounding.hpp"

#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>

namespace kiv::ui {

namespace {

// Dynamic property put on each area frame. areaChildren() looks for it because a cast to QFrame
// alone is not enough: QLabel derives from QFrame, and the containers made by buildArea() are
// plain frames without the mark.
constexpr char AREA_PROPERTY[] = "kivArea";

QString qs(const std::string &s) { return QString::fromStdString(s); }

QFrame *newFrame(QWidget *parent, const std::string &style, int border = 0)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(border > 0 ? QFrame::Box : QFrame::NoFrame);
    f->setLineWidth(border);
    setStyleName(f, qs(style) + QStringLiteral(".TFrame"));
    auto *grid = new QGridLayout(f);
    grid->setContentsMargins(border, border, border, border);
    grid->setSpacing(0);
    return f;
}

// Puts an area frame into cell i of its container along the orientation, with the minimum sizes
// that give it `size` pixels, and returns the area's size.
QSize gridChild(QGridLayout *grid, QFrame *child, int i, const std::string &orientation, int size, QSize parent)
{
    // The child has to come from newFrame(), which gives it the grid this cast expects; the grid
    // is used below without a check.
    auto *childGrid = qobject_cast<QGridLayout *>(child->layout());
    // Vertical areas are rows of column 0. With a parent of 1880 x 1000 and a size of 50, row i
    // gets a minimum height of 50, column 0 a minimum width of 1880, and the result is 1880 x 50.
    if (orientation == core::VERTICAL) {
        grid->addWidget(child, i, 0);
        grid->setRowMinimumHeight(i, size);
        childGrid->setColumnMinimumWidth(0, parent.width());
        grid->setColumnMinimumWidth(0, parent.width());
        return QSize(parent.width(), size);
    }
    grid->addWidget(child, 0, i);
    grid->setColumnMinimumWidth(i, size);
    childGrid->setRowMinimumHeight(0, parent.height());
    grid->setRowMinimumHeight(0, parent.height());
    return QSize(size, parent.height());
}

} // namespace

ScreenBase::ScreenBase(QObject *parent) : QObject(parent) {}
ScreenBase::~ScreenBase() = default;

void ScreenBase::createCommonScreenObjects()
{
    core::ScreenColors colors;
    colorName = color ? *color : colors.getColorName().front();
    // A name that the table lacks gives a default-constructed pattern, and colorName still holds
    // that name.
    colorPattern = colors.getColorPattern(colorName).value_or(core::ColorPattern{});
    fontPattern = core::ScreenFonts().patternFor(core::normalizeSizeMode(screenSizeMode));
    style = std::make_unique<WidgetStyle>(colorPattern, fontPattern);
}

std::vector<std::pair<std::string, int>> ScreenBase::setStructure(const core::AreaLayout &layout,
                                                                                      QSize parent)
{
    return core::setStructure(layout, parent.width(), parent.height());
}

double ScreenBase::roundDecimal(double n, int digit) { return core::roundDecimal(n, digit); }

QString ScreenBase::areaBackground(const std::string &area) const
{
    const auto *c = core::ScreenColors::find(colorPattern, area);
    return c ? qs(c->background) : QString();
}

QString ScreenBase::areaForeground(const std::string &area) const
{
    const auto *c = core::ScreenColors::find(colorPattern, area);
    return c ? qs(c->foreground) : QString();
}

ScreenLayout::ScreenLayout(const std::string &sizeMode, bool isMVlayoutToolFlag, QObject *parent)
    : ScreenBase(parent), isMvLayoutTool(isMVlayoutToolFlag)
{
    screenSizeMode = sizeMode;
    // In a constructor a virtual call stops at this class, so describeAreas() of a derived screen
    // does not run here. Such a screen has to describe its areas itself, or call setLayoutSize()
    // again, once it is constructed.
    setLayoutSize(screenSizeMode);
}

// Rebuilds originalSize from the dimension table and then lets the screen describe its areas. The
// mode passed in is not stored: resizeAreas() applies screenSizeMode again.
std::map<std::string, QSize> ScreenLayout::setLayoutSize(const std::variant<std::string, long long> &mode)
{
    const core::SizeMode normalized = std::holds_alternative<std::string>(mode)
                                          ? core::normalizeSizeMode(std::get<std::string>(mode))
                                          : core::normalizeSizeMode(std::get<long long>(mode));
    const auto &d = core::screenDimensions(normalized);
    originalSize.clear();
    if (isMvLayoutTool) {
        originalSize["TITLE_AREA"] = QSize(screenWidth, d.titleAreaHeight);
    } else {
        originalSize["TOP_MENU_AREA"] = QSize(screenWidth, d.topMenuAreaHeight);
        originalSize["BUTTON_AREA"] = QSize(screenWidth, d.buttonAreaHeight);
        originalSize["STATUS_AREA"] = QSize(screenWidth, d.statusAreaHeight);
        originalSize["TITLE_AREA"] = QSize(screenWidth, d.titleAreaHeight);
    }
    describeAreas();
    return originalSize;
}

void ScreenLayout::describeAreas()
{
    if (!isMvLayoutTool)
        return;
    areaLayout = core::AreaLayout{};
    areaLayout.orientation = core::VERTICAL;
    areaLayout.structure = {"WORK_AREA"};
    areaLayout.areaSize["WORK_AREA"] = {core::RELATIVE, 1.0};
}

QGridLayout *ScreenLayout::gridOf(QWidget *widget)
{
    // A widget can have one layout, so an existing grid is reused; frames from newFrame() keep
    // their border margins this way.
    if (auto *grid = qobject_cast<QGridLayout *>(widget->layout()))
        return grid;
    auto *grid = new QGridLayout(widget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    return grid;
}

std::vector<QFrame *> ScreenLayout::areaChildren(QWidget *container)
{
    std::vector<QFrame *> frames;
    if (!container)
        return frames;
    // children() lists the frames in the order of their creation, and collectFrameAreas() matches
    // them to the structure by index. Raising or lowering an area frame changes that order and
    // would pair names with the wrong frames.
    for (QObject *child : container->children()) {
        auto *f = qobject_cast<QFrame *>(child);
        if (f && f->property(AREA_PROPERTY).isValid())
            frames.push_back(f);
    }
    return frames;
}

std::map<std::string, AreaFrame> ScreenLayout::createMainFrame(QWidget *window, bool isFrame)
{
    dialog = window;
    const int border = isFrame ? 1 : 0;
    mainFrame = newFrame(window, "Dialog", border);
    mainFrame->setProperty(STYLE_PROPERTY, QStringLiteral("Dialog.TFrame"));
    // The line takes one pixel on each side: 1880 x 1000 with a frame leaves 1878 x 998 for the
    // areas.
    const QSize parent(screenWidth - 2 * border, screenHeight - 2 * border);
    auto *grid = gridOf(mainFrame);
    layoutFrame.clear();
    m_mainOrder.clear();
    int i = 0;
    for (const auto &[name, size] : setStructure(areaLayout, parent)) {
        QFrame *child = newFrame(mainFrame, name);
        child->setProperty(AREA_PROPERTY, qs(name));
        const QSize areaSize = gridChild(grid, child, i, areaLayout.orientation, size, parent);
        layoutFrame[name] = AreaFrame{child, areaSize};
        m_mainOrder.push_back(name);
        ++i;
    }
    if (auto *mw = qobject_cast<QMainWindow *>(window))
        mw->setCentralWidget(mainFrame);
    else
        gridOf(window)->addWidget(mainFrame, 0, 0);
    return layoutFrame;
}

std::map<std::string, AreaFrame> ScreenLayout::resizeAreas(int windowWidth, int windowHeight)
{
    screenWidth = windowWidth;
    screenHeight = windowHeight;
    setLayoutSize(screenSizeMode);
    if (!mainFrame)
        return layoutFrame;
    const QSize parent(windowWidth, windowHeight);
    auto *grid = gridOf(mainFrame);
    AreaFrameMap next;
    int i = 0;
    for (const auto &[name, size] : setStructure(areaLayout, parent)) {
        auto it = layoutFrame.find(name);
        // No frame is created on a resize. A name without a living frame is passed over, but i
        // still advances so that the areas after it keep their cells.
        if (it == layoutFrame.end() || !it->second.inFrame) {
            ++i;
            continue;
        }
        QFrame *child = it->second.inFrame;
        // Adding a frame that is already in the grid moves it, so the existing frames, with their
        // content, just receive new minimum sizes.
        const QSize areaSize = gridChild(grid, child, i, areaLayout.orientation, size, parent);
        next[name] = AreaFrame{child, areaSize};
        ++i;
    }
    layoutFrame = next;
    return layoutFrame;
}

void ScreenLayout::frameResize(const AreaFrame &newParent)
{
    // The new parent is stored first so that replaceWidgets() can read it. frameArea still has the
    // old sizes at this point; an override that needs the new ones runs collectFrameAreas().
    parentFrame = newParent;
    replaceWidgets();
}

QFrame *ScreenLayout::createScreen()
{
    if (!parentFrame || !parentFrame->inFrame)
        return nullptr;
    return buildArea(parentFrame->inFrame, areaName, areaLayout, parentFrame->size);
}

// Builds one level and calls itself for the areas that have a layout of their own. The result is a
// chain of container, area frame, container, area frame; collectFrameAreas() later walks down the
// same chain.
QFrame *ScreenLayout::buildArea(QFrame *parentInFrame, const std::string &containerName,
                                 const core::AreaLayout &layout, QSize parentSize)
{
    QFrame *container = newFrame(parentInFrame, containerName);
    auto *grid = gridOf(container);
    int i = 0;
    std::vector<std::pair<std::string, AreaFrame>> built;
    for (const auto &[name, size] : setStructure(layout, parentSize)) {
        QFrame *child = newFrame(container, name);
        child->setProperty(AREA_PROPERTY, qs(name));
        auto title = layout.titleText.find(name);
        if (title != layout.titleText.end()) {
            auto *label = new QLabel(qs(title->second), child);
            setStyleName(label, qs(name) + QStringLiteral(".TLabel"));
            gridOf(child)->addWidget(label, 0, 0);
        }
        const QSize areaSize = gridChild(grid, child, i, layout.orientation, size, parentSize);
        built.emplace_back(name, AreaFrame{child, areaSize});
        ++i;
    }
    // Nested levels follow once the whole level exists. Each takes the pixel size its area
    // received: a 200 pixel row in a parent of 1000 x 600 passes on 1000 x 200.
    for (const auto &[name, area] : built)
        if (const auto *nested = layout.child(name))
            buildArea(area.inFrame, name, *nested, area.size);
    gridOf(parentInFrame)->addWidget(container, 0, 0);
    return container;
}

void ScreenLayout::placeInFrame(QFrame *container)
{
    if (!frameArea.empty())
        return;
    frame = container;
    if (parentFrame)
        collectFrameAreas(areaLayout, areaChildren(container), parentFrame->size);
    placeWidgets();
}

void ScreenLayout::collectFrameAreas(const core::AreaLayout &layout, const std::vector<QFrame *> &children, QSize size)
{
    if (layout.structure.empty() || layout.areaSize.empty() || layout.orientation.empty())
        return;
    // Sizes are computed from the description, not read from the widgets, so they are available
    // before Qt has laid anything out.
    std::map<std::string, QSize> pairs;
    for (const auto &[name, px] : setStructure(layout, size))
        pairs[name] = layout.orientation == core::VERTICAL ? QSize(size.width(), px) : QSize(px, size.height());
    for (std::size_t i = 0; i < layout.structure.size(); ++i) {
        const std::string &name = layout.structure[i];
        auto pair = pairs.find(name);
        if (i >= children.size() || pair == pairs.end())
            continue;
        if (const auto *nested = layout.child(name)) {
            // The nested container is the only frame child of the area frame.
            std::vector<QFrame *> inner;
            for (QObject *o : children[i]->children())
                if (auto *f = qobject_cast<QFrame *>(o); f && !qobject_cast<QLabel *>(f))
                    inner.push_back(f);
            // Descends when exactly one container is found; otherwise the leaves below this area
            // are not collected.
            if (inner.size() == 1)
                collectFrameAreas(*nested, areaChildren(inner.front()), pair->second);
        } else {
            // Leaves of all levels share one map keyed by name, so a name needs to be unique in
            // the whole description. On a resize the entry is overwritten in place.
            frameArea[name] = AreaFrame{children[i], pair->second};
        }
    }
}

std::string ScreenLayout::buttonBackgroundColor(const std::optional<std::string> &c)
{
    return core::buttonBackground(c);
}

} // namespace kiv::ui

#include "ui/framework/tagged_canvas.hpp"

namespace kiv::ui {

void ScreenBase::canvasClear(TaggedCanvas *canvas)
{
    if (canvas)
        canvas->deleteAll();
}

} // namespace kiv::ui

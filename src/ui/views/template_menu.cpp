// The template menu and its pictures.
#include "ui/views/template_menu.hpp"

#include "core/layout_templates.hpp"
#include "core/window_grid.hpp"
#include "ui/views/layout_canvas_painter.hpp"

#include <QCoreApplication>
#include <QPainter>
#include <QProxyStyle>

#include <cmath>

namespace kiv::views {

namespace {

// Menus size their icons by the style's small icon size; the pictures need more room.
class PictureMenuStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // Replaces one metric and leaves the rest to the base style. The metric is a single number for
    // both sides of an icon, so it has to be the larger side of the picture, its width.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_SmallIconSize)
            return TemplateMenu::PICTURE_SIZE.width();
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// Rounds to the nearest pixel: a third of 64 gives 21, two thirds give 43.
int at(double fraction, int length) { return int(std::lround(fraction * length)); }

} // namespace

TemplateMenu::TemplateMenu(QWidget *parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("TemplateMenu"));
    showPictures(this);
    const auto &table = core::layoutTemplates();
    for (int i = 0; i < int(table.size()); ++i) {
        const core::LayoutTemplate &entry = table[std::size_t(i)];
        QAction *action = addAction(QIcon(picture(entry.windows, PICTURE_SIZE)),
                                    displayName(entry));
        action->setIconVisibleInMenu(true);
        // The table index is the entry's data, the signal's argument and the position in
        // m_templates, so the entries must be added in table order.
        action->setData(i);
        connect(action, &QAction::triggered, this, [this, i] { emit templateChosen(i); });
        m_templates.push_back(action);
    }
    addSeparator();
    m_grid = addAction(QIcon(picture(core::makeGrid({3, 4, 2, 2, 64, 36}).windows, PICTURE_SIZE)),
                       tr("Grid with margin and gap..."));
    m_grid->setIconVisibleInMenu(true);
    m_grid->setObjectName(QStringLiteral("GridAction"));
    m_grid->setToolTip(tr("Rows and columns of windows with a margin at the monitor's edges and a gap between them"));
    connect(m_grid, &QAction::triggered, this, &TemplateMenu::gridRequested);
}

QString TemplateMenu::displayName(const core::LayoutTemplate &entry)
{
    // The name is looked up at run time under this fixed context; a name without a translation
    // comes back unchanged.
    return QCoreApplication::translate("kiv::core::LayoutTemplates", entry.name.c_str());
}

void TemplateMenu::showPictures(QMenu *menu)
{
    auto *menuStyle = new PictureMenuStyle;
    // setStyle does not take ownership, so the menu becomes the style's parent and deletes it.
    menuStyle->setParent(menu);
    menu->setStyle(menuStyle);
}

QAction *TemplateMenu::templateAction(int index) const
{
    return index >= 0 && index < int(m_templates.size()) ? m_templates[std::size_t(index)] : nullptr;
}

// The list starts with the top layer and is therefore drawn from its end. The grey frame comes
// last, or windows at the monitor's edge would cover it.
QPixmap TemplateMenu::picture(const std::vector<core::WindowRatio> &windows, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(QColor(LayoutCanvasPainter::kBackColour));
    QPainter painter(&pixmap);
    const int w = size.width(), h = size.height();
    // Both edges of a window are rounded the same way, so neighbours meet on one pixel line.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        // A QRect made from two points includes both, hence the - 1: windows from 0 to 0.5 and
        // from 0.5 to 1 on a width of 64 fill columns 0 to 31 and 32 to 63.
        const QRect r(QPoint(at(it->x0(), w), at(it->y0(), h)), QPoint(at(it->x1(), w) - 1, at(it->y1(), h) - 1));
        painter.fillRect(r, QColor(LayoutCanvasPainter::kExistingColour));
        painter.setPen(QColor(LayoutCanvasPainter::kWhite));
        // An outline reaches one pixel further right and down than the rectangle's size, so the
        // rectangle is made smaller to keep it inside the window.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    painter.setPen(QColor(QStringLiteral("dimgray")));
    painter.drawRect(0, 0, w - 1, h - 1);
    return pixmap;
}

} // namespace kiv::views

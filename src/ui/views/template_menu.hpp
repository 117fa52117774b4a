// TemplateMenu: the menu of ready-made window arrangements; each entry shows the arrangement as a
// small picture and its name.
#pragma once

#include "core/custom_layout.hpp"
#include "core/layout_templates.hpp"

#include <QMenu>
#include <QPixmap>
#include <QSize>

#include <vector>

namespace kiv::views {

class TemplateMenu : public QMenu {
    Q_OBJECT
public:
    // A 16:9 monitor, as most layouts are made for.
    static constexpr QSize PICTURE_SIZE{64, 36};

    explicit TemplateMenu(QWidget *parent = nullptr);

    // The windows drawn into a picture of `size`: the monitor, then the windows from the bottom
    // layer up, so the top layer shows over the others as it will on the monitor.
    static QPixmap picture(const std::vector<core::WindowRatio> &windows, QSize size);
    // The template's name in the user's language.
    static QString displayName(const core::LayoutTemplate &entry);
    // Makes `menu` show its entries' icons at the pictures' size.
    static void showPictures(QMenu *menu);
    // The entry of template `index` of the table (null outside it).
    QAction *templateAction(int index) const;
    // The last entry: the grid generator's dialog.
    QAction *gridAction() const { return m_grid; }

signals:
    // The user chose template `index` of the table.
    void templateChosen(int index);
    void gridRequested();

private:
    std::vector<QAction *> m_templates;
    QAction *m_grid = nullptr;
};

} // namespace kiv::views

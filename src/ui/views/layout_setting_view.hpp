// class_LayoutSetting_on_WorkArea: the Layout Setting view, a title bar over the card view, which
// passes the card view's messages on to the editor's main class.
#pragma once

#include "ui/framework/work_area.hpp"
#include "ui/views/view_owner.hpp"

#include <memory>
#include <string>

namespace kiv::ui {
class TaggedCanvas;
}

namespace kiv::views {

class class_LayoutCustom;

class class_LayoutSetting_on_WorkArea : public ui::class_WorkArea, public ViewOwner {
    Q_OBJECT
public:
    // `parent_frame` is the main window's work area. Without a colour pattern the default
    // ("STANDARD") one is used.
    class_LayoutSetting_on_WorkArea(ViewOwner &owner, const ui::AreaFrame &parent_frame,
                                    const std::string &size_mode = core::STANDARD_SIZE,
                                    std::shared_ptr<log::Logger> alog = nullptr,
                                    std::optional<core::ColorPattern> color_pattern = std::nullopt,
                                    QObject *parent = nullptr);
    ~class_LayoutSetting_on_WorkArea() override;

    void _layout_() override;
    void _place_widget_() override;
    void _replace_widget_() override;

    // The card canvas ("CanvasCustom"), once the view is placed.
    ui::TaggedCanvas *CanvasCustom() const;
    class_LayoutCustom *cardView() const { return m_cards; }

    // ViewOwner: everything goes on to the main class unchanged.
    QAction *collectionAction(CollectionCommand command) const override { return owner.collectionAction(command); }
    void decideLayout(const core::DecisionRecord &record) override { owner.decideLayout(record); }
    void cancelLayout() override { owner.cancelLayout(); }
    void filterByDivision(const std::string &division) override { owner.filterByDivision(division); }
    void unbindLeftButton() override { owner.unbindLeftButton(); }
    void rebindLeftButton() override { owner.rebindLeftButton(); }
    QWidget *mainWindow() const override { return owner.mainWindow(); }

    ViewOwner &owner;

private:
    class_LayoutCustom *m_cards = nullptr; // a QObject child of this view
};

} // namespace kiv::views

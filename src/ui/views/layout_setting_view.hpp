// LayoutSettingView: the areaLayout Setting view, a title bar over the card view, which
// passes the card view's messages on to the editor's main class.
#pragma once

#include "ui/framework/work_area.hpp"
#include "ui/views/view_owner.hpp"

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <string>

namespace kiv::ui {
class TaggedCanvas;
}

namespace kiv::views {

class LayoutCardsView;

class LayoutSettingView : public ui::WorkArea, public ViewOwner {
    Q_OBJECT
public:
    // `parentFrame` is the main window's work area. Without a colour pattern the default
    // ("STANDARD") one is used.
    LayoutSettingView(ViewOwner &owner, const ui::AreaFrame &parentFrame,
                                    const std::string &screenSizeMode = core::STANDARD_SIZE,
                                    std::shared_ptr<log::Logger> logger = nullptr,
                                    std::optional<core::ColorPattern> colorPattern = std::nullopt,
                                    QObject *parent = nullptr);
    ~LayoutSettingView() override;

    void describeAreas() override;
    void placeWidgets() override;
    void replaceWidgets() override;

    // The card canvas ("canvasCustom"), once the view is placed.
    ui::TaggedCanvas *canvasCustom() const;
    LayoutCardsView *cardView() const { return m_cards; }
    // A quiet message at the right of the title bar ("Saved ..."), gone after `milliseconds`.
    void showNotice(const QString &text, int milliseconds = 4000);
    QLabel *notice() const { return m_notice; }

    // ViewOwner: everything goes on to the main class unchanged.
    QAction *collectionAction(CollectionCommand command) const override { return owner.collectionAction(command); }
    void decideLayout(const core::DecisionRecord &record) override { owner.decideLayout(record); }
    void cancelLayout() override { owner.cancelLayout(); }
    void filterByDivision(const std::string &division) override { owner.filterByDivision(division); }
    void filterByName(const std::string &text) override { owner.filterByName(text); }
    void unbindLeftButton() override { owner.unbindLeftButton(); }
    void rebindLeftButton() override { owner.rebindLeftButton(); }
    QWidget *mainWindow() const override { return owner.mainWindow(); }

    ViewOwner &owner;

private:
    LayoutCardsView *m_cards = nullptr; // a QObject child of this view
    QPointer<QLabel> m_notice;
    QTimer *m_noticeTimer = nullptr;
};

} // namespace kiv::views

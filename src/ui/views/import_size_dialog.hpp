// ImportSizeDialog: a package keeps no canvas sizes, so an import guesses each from the layout's
// thumbnail. Before the layouts are added this box lists them with the size each got and lets
// the user choose the size of each aspect from the reference table, in the frame of the app's
// dialogs.
#pragma once

#include "core/custom_layout.hpp"
#include "core/import_sizes.hpp"
#include "ui/framework/image_factory.hpp"
#include "ui/framework/modal_dialog.hpp"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace kiv::views {

class ImportSizeDialog : public ui::ModalDialog {
    Q_OBJECT
public:
    // Shows the layouts `numbers` of `list` (the imported ones) grouped by aspect; `unread` of
    // them had a thumbnail that told nothing. Returns `list` with the chosen sizes after OK,
    // nothing after Cancel, Escape or a close by the window manager.
    static std::optional<core::CustomLayoutList> ask(ui::ScreenLayout *parent, const core::CustomLayoutList &list,
                                                     const std::vector<long long> &numbers, std::size_t unread);

    // Called with every dialog once it is shown, before it waits; lets tests answer it.
    using ShownHook = std::function<void(ImportSizeDialog &)>;
    static void setShownHook(ShownHook hook);

    void accept();
    void reject();
    void describeAreas() override;
    ~ImportSizeDialog() override;

    // One size box per aspect, in the order of the groups.
    std::vector<QPointer<QComboBox>> sizeBoxes;
    // One row per layout: its name and the size it gets.
    QPointer<QTreeWidget> layoutRows;
    QPointer<QLabel> labelNote;
    QPointer<QPushButton> buttonOk;
    QPointer<QPushButton> buttonCancel;

protected:
    // Return or Enter is OK (Cancel when it has the focus), Escape is Cancel, Space presses the
    // focused button; a key closes at once, a click at its release.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dialogShown() override;
    void closeRequested() override;

private:
    ImportSizeDialog(ui::ScreenLayout *parent, const core::CustomLayoutList &list, std::vector<long long> numbers,
                     std::size_t unread);
    void createArea(const QString &title);
    // The size group `group` gets now: the chosen table row's, or the guess.
    std::pair<long long, long long> chosenSize(std::size_t group) const;
    void showSizes();

    const core::CustomLayoutList &m_list;
    std::vector<core::GuessedSizeGroup> m_groups;
    std::size_t m_unread;
    QString m_note;
    std::optional<core::CustomLayoutList> m_result;
    std::unique_ptr<ui::ScreenImages> m_images;
};

} // namespace kiv::views

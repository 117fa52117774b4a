// The editor's main window: the card list and the layout editor in one stack, the collection's
// actions, resize and scrolling, and the collection's commands handed to its controller.
#pragma once

#include "app/layout_files.hpp"
#include "editing/collection_document.hpp"
#include "core/card_selection.hpp"
#include "core/wheel_steps.hpp"
#include "ui/framework/screen_layout.hpp"
#include "ui/views/view_owner.hpp"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QMenu;
class QStackedWidget;
class QUndoGroup;
class QUndoStack;

namespace kiv::ui {
class TaggedCanvas;
}
namespace kiv::views {
class CardListModel;
class CardSelectionModel;
class CardTitleEditor;
class CollectionActions;
}

namespace kiv::app {

class CardListInput;
class CloseGuard;
class DesktopFiles;
class CustomLayoutEditorView;
class LayoutListView;
class RecoveryStore;

class MainWindow : public QMainWindow, public views::ViewOwner {
    Q_OBJECT
public:
    using LogFunction = std::function<void(const std::string &level, const std::string &message)>;

    static constexpr int BASE_WIDTH = 1880;
    static constexpr int BASE_HEIGHT = 1000;
    // Below the base size the views reflow and scale; they fit down to this size (a 1280 x 720
    // screen less a title bar and a panel).
    static constexpr int SMALLEST_WIDTH = 1280;
    static constexpr int SMALLEST_HEIGHT = 660;

    explicit MainWindow(LogFunction log = {});
    ~MainWindow() override;

    // Shows the window with the settings file at `settingsPath`; the views follow the window's
    // size from the first event-loop turn on.
    void start(const QString &settingsPath);
    // size changes are followed from now on (start does this a moment after showing the window).
    void followResizes();

    // --- the two views ---
    void showCardList();
    void showEditor();
    bool editorShown() const { return m_editorShown; }
    LayoutListView *cardList() const { return m_cardList.get(); }
    CustomLayoutEditorView *editorView() const { return m_editor.get(); }
    ui::TaggedCanvas *cardCanvas() const;
    // Opens the title box over card `card`'s caption (F2, a double-click on the caption).
    void editTitle(long long card);
    views::CardTitleEditor *titleEditor() const { return m_titleEditor; }
    // The card list's model and its one selection.
    views::CardListModel *cardModel() const { return m_cardModel; }
    views::CardSelectionModel *cardSelection() const { return m_cardSelection; }
    // The central widget: the stack of the two views.
    QWidget *content() const { return m_content; }
    // The styles of the window; message boxes and file dialogs open over its window.
    ui::ScreenLayout *screen() const { return m_screen.get(); }
    // The size the views were last laid out for.
    QSize contentSize() const { return {m_contentWidth, m_contentHeight}; }

    // --- the collection ---
    const core::LayoutCollection &collection() const { return m_collection.collection(); }
    editing::CollectionDocument &collectionDocument() { return m_collection; }
    const editing::CollectionDocument &collectionDocument() const { return m_collection; }
    void runCommand(views::CollectionCommand command);
    // Opens an edit-data file (Load, a recent file, a dropped file, the command line all come
    // here): where there is unsaved work it asks first (Save / Don't Save / Cancel), then the
    // file's layouts become the document with a new, empty history. A refused file is told and
    // changes nothing. True when the file was opened.
    bool openEditData(const QString &path);
    // Opens the file named on the command line: an edit-data file as openEditData does, a layout
    // package as Import would.
    void openFileAtStart(const QString &path);
    const QString &settingsPath() const { return m_settingsPath; }
    // Save, load and import with their dialogs.
    LayoutFiles &files() const { return *m_files; }
    void setSettingsPath(const QString &path) { m_settingsPath = path; }

    // Units a wheel turn scrolls: -(delta / 120), truncated toward zero.
    static int wheelUnits(int delta);
    // A canvas scrolls over the union of its items' box and its visible part.
    static void fitScrollRegion(ui::TaggedCanvas *canvas);

    // --- edit history, unsaved changes, crash recovery ---
    // One history for the card list and one for the layout being edited; the group's active stack
    // follows the view shown, so Undo and Redo act on what the user sees.
    QUndoGroup *undoGroup() const { return m_undoGroup; }
    QUndoStack *collectionUndoStack() { return m_collection.undoStack(); }
    QUndoStack *editorUndoStack() const;
    CloseGuard &closeGuard() const { return *m_closeGuard; }
    // The collection differs from what was last saved or loaded, or the editor holds an edit.
    bool hasUnsavedChanges() const;
    // Recovery copies go to `folder` (made private to the user); call before start. Without this
    // call the editor keeps none (tests that do not ask for it).
    void enableRecovery(const QString &folder);
    // Writes (or removes) the recovery copy now; edits schedule this about a second later.
    void writeRecoveryCopy();
    // Saves the collection as Save (or Save As) does; true when both files were written.
    bool saveCollection(LayoutFiles::SaveKind kind = LayoutFiles::SaveKind::Save);
    // "file.mvdata[*] — KIV-VELA Multiview Layout Editor Ver …", the mark showing unsaved work.
    void updateTitle();
    static QString programTitle();
    // F1: the program's version, licence, Qt version, where its files are, and its keys.
    void showAbout();
    QString keyTable() const;
    QAction *aboutAction() const { return m_aboutAction; }
    // The Load button's context menu of recent files; tests take the menu instead of its loop.
    void showRecentFiles(const QPoint &globalPos);
    void setRecentMenuHookForTests(std::function<void(QMenu &)> hook) { m_recentMenuHook = std::move(hook); }
    void openRecentFile(const QString &path);
    // The editor's edited layout joins the collection as Decision stores it.
    void decideOpenLayout();

    bool leftButtonBound() const { return m_leftButtonBound; }

    // views::ViewOwner
    QAction *collectionAction(views::CollectionCommand command) const override;
    void decideLayout(const core::DecisionRecord &record) override;
    void cancelLayout() override;
    void filterByDivision(const std::string &division) override;
    void filterByName(const std::string &text) override;
    void unbindLeftButton() override { m_leftButtonBound = false; }
    void rebindLeftButton() override { m_leftButtonBound = true; }
    QWidget *mainWindow() const override { return const_cast<MainWindow *>(this); }

protected:
    void closeEvent(QCloseEvent *event) override;
    // Files dropped from the desktop (DesktopFiles).
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createViews();
    void createUndo();
    void createHelp();
    void followContentSize();
    // The card canvas has a new size: the cards reflow (once the list shows, if hidden).
    void reflowCards();
    void redrawCards();
    void showList();
    void showCollectionSelection();
    void chooseAndOpen();
    bool openDocumentFile(const QString &path);
    void onCardPressed(QMouseEvent *event);
    void onCardWheel(QWheelEvent *event);
    void setCardScrollRegion();
    void log(const std::string &level, const std::string &message) const;

    LogFunction m_log;
    std::unique_ptr<ui::ScreenLayout> m_screen;
    QPointer<QWidget> m_content;
    std::unique_ptr<LayoutListView> m_cardList;
    std::unique_ptr<CustomLayoutEditorView> m_editor;
    QPointer<QWidget> m_cardListFrame;
    QPointer<QWidget> m_editorFrame;
    QStackedWidget *m_views = nullptr;
    std::unique_ptr<LayoutFiles> m_files;
    editing::CollectionDocument m_collection;
    views::CollectionActions *m_actions = nullptr;
    QAction *m_aboutAction = nullptr;
    std::function<void(QMenu &)> m_recentMenuHook;
    CardListInput *m_cardInput = nullptr;
    views::CardListModel *m_cardModel = nullptr;
    views::CardSelectionModel *m_cardSelection = nullptr;
    views::CardTitleEditor *m_titleEditor = nullptr;
    QUndoGroup *m_undoGroup = nullptr;
    std::unique_ptr<CloseGuard> m_closeGuard;
    std::unique_ptr<DesktopFiles> m_desktopFiles;
    core::WheelSteps m_wheel;
    QString m_settingsPath;
    int m_contentWidth = BASE_WIDTH;
    int m_contentHeight = BASE_HEIGHT;
    bool m_followResizes = false;
    bool m_leftButtonBound = true;
    bool m_editorShown = false;
    // The window changed size while the editor showed: the cards reflow when the list shows.
    bool m_cardsStale = false;
};

} // namespace kiv::app

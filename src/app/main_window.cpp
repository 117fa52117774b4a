// The editor's main window.
#include "app/main_window.hpp"

#include "app/card_list_input.hpp"
#include "app/close_guard.hpp"
#include "app/custom_layout_editor_view.hpp"
#include "app/desktop_files.hpp"
#include "app/layout_files.hpp"
#include "app/layout_list_view.hpp"
#include "app/layout_sheet_print.hpp"
#include "app/save_question.hpp"
#include "app/start_arguments.hpp"
#include "app/version_provenance.hpp"
#include "app/window_fit.hpp"
#include "core/card_face.hpp"
#include "core/layout_checks.hpp"
#include "core/rounding.hpp"
#include "platform/paths.hpp"
#include "platform/resources.hpp"
#include "platform/screen_metrics.hpp"
#include "ui/framework/message_box.hpp"
#include "ui/framework/scroll_bars.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/card_list_accessible.hpp"
#include "ui/views/card_list_model.hpp"
#include "ui/views/card_selection_model.hpp"
#include "ui/views/card_title_editor.hpp"
#include "ui/views/collection_actions.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/card_list_view.hpp"
#include "ui/views/source_aspect_setting.hpp"

#include <QAction>
#include <QPushButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QDir>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QUndoGroup>
#include <QUndoStack>
#include <QWheelEvent>

#include <algorithm>

namespace kiv::app {

namespace {

// The views start following the window's size this long after it is shown, once the window
// system has settled its first geometry.
constexpr int START_DELAY_MS = 30;

} // namespace

MainWindow::MainWindow(LogFunction logFunction)
    : m_log(std::move(logFunction))
{
    log("INFO", "kiv_mv_custom_layout_tool.KIV_MV_CUSTOM_LAYOUT_TOOL:start");
    setAttribute(Qt::WA_DeleteOnClose, false);
    const QSize base(BASE_WIDTH, BASE_HEIGHT);
    const StartGeometry start = startGeometry(base, platform::primaryScreenSize(), platform::availableScreenGeometry());
    setMinimumSize(start.minimum);
    resize(start.geometry.size());
    move(start.geometry.topLeft());
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("MainContent"));
    setCentralWidget(m_content);
    m_content->installEventFilter(this);

    // The icon lives in "logo" beside the folder that holds "MainScreen", else one level up.
    const bool here = QFileInfo::exists(QStringLiteral("MainScreen"));
    const QString icon = here ? QStringLiteral("./logo/KIV_MVEditor_96x96.ico") : QStringLiteral("../logo/KIV_MVEditor_96x96.ico");
    if (QFileInfo::exists(icon))
        setWindowIcon(QIcon(icon));
    else if (const QString installed = platform::joinPath(platform::installDataFolder(), QStringLiteral("logo/KIV_MVEditor_96x96.ico"));
             QFileInfo::exists(installed))
        setWindowIcon(QIcon(installed));

    m_actions = new views::CollectionActions(this);
    connect(m_actions, &views::CollectionActions::triggered, this, &MainWindow::runCommand);
    createViews();
    // The card model follows the document first (it was made in createViews), then the cards are drawn.
    connect(&m_collection, &editing::CollectionDocument::listChanged, this, &MainWindow::showList);
    connect(&m_collection, &editing::CollectionDocument::selectionChanged, this,
            &MainWindow::showCollectionSelection);
    m_files = std::make_unique<LayoutFiles>(m_screen.get(), m_log);
    createUndo();
    m_closeGuard = std::make_unique<CloseGuard>(*this, m_log);
    createHelp();
    m_desktopFiles = std::make_unique<DesktopFiles>(*this);
    setAcceptDrops(true);
    m_collection.open({}, {});
    // The title names the document's file and marks unsaved work, in the list or in the editor.
    connect(&m_collection, &editing::CollectionDocument::fileChanged, this, &MainWindow::updateTitle);
    connect(&m_collection, &editing::CollectionDocument::modifiedChanged, this, &MainWindow::updateTitle);
    connect(editorUndoStack(), &QUndoStack::indexChanged, this, &MainWindow::updateTitle);
    updateTitle();
}

QString MainWindow::programTitle()
{
    return tr("KIV-VELA Multiview Layout Editor %1").arg(QString::fromStdString(toolVersion()));
}

void MainWindow::updateTitle()
{
    const QString file = m_collection.fileName();
    // Qt's convention: "[*]" shows as "*" while the window is modified.
    setWindowTitle(file.isEmpty() ? programTitle() + QStringLiteral("[*]")
                                  : file + QStringLiteral("[*] \u2014 ") + programTitle());
    setWindowModified(m_closeGuard && hasUnsavedChanges());
}

void MainWindow::createHelp()
{
    // F1 answers wherever the focus is, in both views.
    m_aboutAction = new QAction(tr("About"), this);
    m_aboutAction->setObjectName(QStringLiteral("ActionAbout"));
    m_aboutAction->setShortcuts(QKeySequence::HelpContents);
    m_aboutAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    addAction(m_aboutAction);

    // New is Ctrl+N in both views: a new layout in the card list, a new window in the editor (the
    // card list's actions are off while the editor shows, and the editor's page is hidden while
    // the card list shows).
    QAction *newWindow = m_editor->view()->editorActions()->action(views::EditorCommand::NewWindow);
    newWindow->setShortcutContext(Qt::WindowShortcut);
    m_editorFrame->addAction(newWindow);

    // The Load button's context menu lists the files opened or saved last.
    if (QWidget *button = m_cardList->view()->button(views::CollectionCommand::Load)) {
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, button](const QPoint &at) { showRecentFiles(button->mapToGlobal(at)); });
    }
}

QString MainWindow::keyTable() const
{
    QStringList lines;
    const auto line = [&lines](const QKeySequence &key, const QString &what) {
        if (!key.isEmpty())
            lines << key.toString(QKeySequence::NativeText) + QStringLiteral(" \u2014 ") + what;
    };
    for (views::CollectionCommand command :
         {views::CollectionCommand::NewLayout, views::CollectionCommand::Load, views::CollectionCommand::Save,
          views::CollectionCommand::SaveAs, views::CollectionCommand::Import, views::CollectionCommand::Print}) {
        const QAction *action = m_actions->action(command);
        line(action->shortcut(), action->text());
    }
    line(QKeySequence(QKeySequence::Undo), tr("Undo"));
    line(QKeySequence(QKeySequence::Redo), tr("Redo"));
    line(QKeySequence(QKeySequence::New), tr("New window (in the editor)"));
    line(QKeySequence(QKeySequence::Delete), tr("Delete the selected windows (in the editor)"));
    line(QKeySequence(Qt::Key_PageUp), tr("Raise the window a layer"));
    line(QKeySequence(Qt::Key_PageDown), tr("Lower the window a layer"));
    line(QKeySequence(QKeySequence::Copy), tr("Copy the selected windows"));
    line(QKeySequence(QKeySequence::Paste), tr("Paste windows"));
    lines << tr("Arrows \u2014 move the selected windows; with Shift, resize them");
    line(QKeySequence(QKeySequence::HelpContents), tr("This box"));
    return lines.join(QLatin1Char('\n'));
}

void MainWindow::showAbout()
{
    const QString text =
        programTitle() + QLatin1Char('\n') + StartArgumentsText::licence() +
        QLatin1Char('\n') + tr("Built with Qt %1.").arg(QString::fromLatin1(qVersion())) + QStringLiteral("\n\n") +
        tr("Log: %1").arg(QDir::toNativeSeparators(platform::logFilePath())) + QLatin1Char('\n') +
        tr("Settings: %1").arg(QDir::toNativeSeparators(m_settingsPath)) + QLatin1Char('\n') +
        tr("Remembered files and folders: %1").arg(QDir::toNativeSeparators(UserPreferences::defaultPath())) +
        QStringLiteral("\n\n") + keyTable();
    ui::MessageBoxDialog box(m_screen->dialog, ui::MessageBoxDialog::Icon::Information, tr("About"), text,
                             ui::MessageBoxDialog::Buttons::Ok, core::normalizeSizeMode(m_screen->screenSizeMode));
    box.exec();
}

void MainWindow::showRecentFiles(const QPoint &globalPos)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("RecentFilesMenu"));
    const QStringList files = m_files->preferences().recentFiles();
    for (const QString &file : files) {
        QAction *entry = menu.addAction(UserPreferences::recentFileMenuText(file, menu.fontMetrics()));
        // A file that is gone is shown greyed, so the list keeps its order.
        entry->setEnabled(QFileInfo(file).isFile());
        connect(entry, &QAction::triggered, this, [this, file] { openRecentFile(file); });
    }
    if (files.isEmpty())
        menu.addAction(tr("No files opened yet"))->setEnabled(false);
    if (m_recentMenuHook)
        m_recentMenuHook(menu);
    else
        menu.exec(globalPos);
}

void MainWindow::openRecentFile(const QString &path)
{
    openEditData(path);
}

MainWindow::~MainWindow()
{
    m_desktopFiles.reset();
    m_closeGuard.reset();
    // The stacks go before the views their commands point into.
    delete m_undoGroup;
    m_undoGroup = nullptr;
    m_cardList.reset();
    m_editor.reset();
}

void MainWindow::log(const std::string &level, const std::string &message) const
{
    if (m_log)
        m_log(level, message);
}

void MainWindow::createViews()
{
    m_screen = std::make_unique<ui::ScreenLayout>(core::STANDARD_SIZE, true);
    m_screen->createCommonScreenObjects();
    m_screen->dialog = this; // boxes and file dialogs open over the window

    m_cardList = std::make_unique<LayoutListView>(*this, this);
    m_cardListFrame = m_cardList->view();
    connect(m_cardList->view(), &views::CardListView::canvasResized, this, &MainWindow::reflowCards);
    // The badges count against the source aspect: another aspect, other badges.
    m_cardModel = new views::CardListModel(m_collection, views::SourceAspectSetting::shared().aspect(), this);
    m_cardSelection = new views::CardSelectionModel(*m_cardModel, m_collection, this);
    connect(&views::SourceAspectSetting::shared(), &views::SourceAspectSetting::changed, this,
            [this](core::SourceAspect aspect) {
                m_cardModel->setSourceAspect(aspect);
                redrawCards();
                showCollectionSelection();
            });

    m_editor = std::make_unique<CustomLayoutEditorView>(*this, QSize(m_contentWidth, m_contentHeight), this);
    m_editorFrame = m_editor->page();
    m_editor->rebind();
    // The two views are the pages of one stack, the window's whole content.
    m_views = new QStackedWidget(m_content);
    m_views->setObjectName(QStringLiteral("ViewStack"));
    m_views->addWidget(m_cardListFrame);
    m_views->addWidget(m_editorFrame);
    auto *grid = new QGridLayout(m_content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_views, 0, 0);
    m_views->setCurrentWidget(m_cardListFrame);

    // Card clicks and wheel turns come from the card canvas itself.
    if (ui::TaggedCanvas *canvas = cardCanvas()) {
        connect(canvas, &ui::TaggedCanvas::mousePressed, this, &MainWindow::onCardPressed);
        connect(canvas, &ui::TaggedCanvas::wheelTurned, this, &MainWindow::onCardWheel);
        m_cardInput = new CardListInput(*this);
        // The binding comes first: the canvas's accessible interface is made (and kept) when it
        // is first asked for.
        new views::CardListAccessibility(canvas, *m_cardModel, *m_cardSelection,
                                         [this](int row) { return m_cardList->cardRect(row + 1); });
        canvas->setAccessibleName(tr("Layouts"));
        m_titleEditor = new views::CardTitleEditor(canvas->viewport());
        connect(m_titleEditor, &views::CardTitleEditor::committed, this, [this](long long card, const QString &title) {
            m_collection.setTitle(card, title);
            if (ui::TaggedCanvas *cards = cardCanvas())
                cards->setFocus(Qt::OtherFocusReason);
        });
    }
}

ui::TaggedCanvas *MainWindow::cardCanvas() const
{
    return m_cardList ? m_cardList->canvas() : nullptr;
}

void MainWindow::start(const QString &settingsPath)
{
    m_settingsPath = settingsPath;
    QTimer::singleShot(START_DELAY_MS, this, [this] {
        followResizes();
        showMaximized();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    });
    show();
    m_closeGuard->offerRecoveryLater();
    keepFrameOnScreen(this, QSize(BASE_WIDTH, BASE_HEIGHT), platform::availableScreenGeometry());
}

void MainWindow::followResizes()
{
    m_followResizes = true;
    reflowCards();
    // The content may already differ from the size the views were built for (a window that
    // started at its smallest size gets no further resize).
    followContentSize();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::Resize)
        followContentSize();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::followContentSize()
{
    if (!m_followResizes)
        return;
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int w = m_content->width();
    const int h = m_content->height();
    if (w == m_contentWidth && h == m_contentHeight)
        return;
    m_contentWidth = w;
    m_contentHeight = h;
    m_editor->resizeTo(QSize(w, h));
    // The layer list shows as many rows as its frame holds.
    const int height = m_editor->treeViewFramePlace().first;
    m_editor->setVisibleLayerRows(static_cast<int>(core::truncate(height / 23.0)));
    // The card list's page is laid out by the stack once this event has passed.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void MainWindow::reflowCards()
{
    if (!m_followResizes)
        return;
    // The cards reflow to the new width; while the editor shows, once the list shows again (a
    // drag of the window's edge would redraw every card at each step).
    if (m_editorShown) {
        m_cardsStale = true;
        return;
    }
    m_cardList->clearCards();
    showList();
}

void MainWindow::showEditor()
{
    m_undoGroup->setActiveStack(editorUndoStack());
    m_actions->setEnabled(false);
    m_views->setCurrentWidget(m_editorFrame);
    m_editor->unbind();
    m_editorShown = true;
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void MainWindow::showCardList()
{
    m_views->setCurrentWidget(m_cardListFrame);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    m_editorShown = false;
    m_editor->rebind();
    m_undoGroup->setActiveStack(m_collection.undoStack());
    m_actions->setEnabled(true);
    if (m_cardsStale) {
        m_cardsStale = false;
        redrawCards();
        showCollectionSelection();
        setCardScrollRegion();
    }
}

// ---------------------------------------------------------------------------------------------
// The card canvas

void MainWindow::setCardScrollRegion()
{
    fitScrollRegion(cardCanvas());
}

void MainWindow::fitScrollRegion(ui::TaggedCanvas *canvas)
{
    if (!canvas)
        return;
    const int w = canvas->QWidget::width();
    const int h = canvas->QWidget::height();
    const auto box = canvas->bboxAll();
    if (!box) {
        canvas->setScrollRegion(0, 0, w - 1, h - 1);
        return;
    }
    double cx0 = canvas->canvasx(0);
    double cy0 = canvas->canvasy(0);
    double cx1 = cx0 + w - 1;
    double cy1 = cy0 + h - 1;
    if (cx0 < 0) {
        cx1 -= cx0;
        cx0 = 0;
    }
    if (cy0 < 0) {
        cy1 -= cy0;
        cy0 = 0;
    }
    canvas->setScrollRegion(std::min<double>(box->left(), cx0), std::min<double>(box->top(), cy0),
                            std::max<double>(box->right(), cx1), std::max<double>(box->bottom(), cy1));
}

int MainWindow::wheelUnits(int delta)
{
    return -static_cast<int>(core::truncate(delta / 120.0));
}

void MainWindow::onCardWheel(QWheelEvent *event)
{
    // Shift turns the wheel sideways, and the cards never are.
    if (event->modifiers() & Qt::ShiftModifier)
        return;
    const int units = m_wheel.add(event->angleDelta().y());
    if (units != 0)
        cardCanvas()->yviewScroll(units);
}

void MainWindow::onCardPressed(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_editorShown)
        return;
    core::ClickMode mode = core::ClickMode::None;
    if (event->modifiers() & Qt::ControlModifier)
        mode = core::ClickMode::Ctrl;
    else if (event->modifiers() & Qt::ShiftModifier)
        mode = core::ClickMode::Shift;
    else if (!m_leftButtonBound)
        return;
    ui::TaggedCanvas *canvas = cardCanvas();
    const QPointF at = canvas->mapFromGlobal(event->globalPosition());
    m_cardSelection->selectCards(m_cardList->click(at, m_collection.selection(), mode));
}

void MainWindow::redrawCards()
{
    m_cardList->clearCards();
    // One card a row of the model, its check badge from the model's findings.
    const core::SourceAspect aspect = m_cardModel->sourceAspect();
    const auto &listed = m_collection.listed();
    for (int row = 0; row < m_cardModel->rowCount(); ++row) {
        const long long card = row + 1;
        m_cardList->drawCard(card, listed[std::size_t(row)]);
        m_cardList->drawCheckBadge(card, m_cardModel->findings(row), core::checkedCanvas(*listed[std::size_t(row)].record),
                                   aspect);
    }
}

void MainWindow::showList()
{
    m_cardsStale = false;
    redrawCards();
    showCollectionSelection();
    setCardScrollRegion();
}

void MainWindow::editTitle(long long card)
{
    const QModelIndex index = m_cardModel->indexOfCard(card);
    if (!index.isValid() || m_editorShown)
        return;
    m_cardSelection->selectCards({card});
    m_cardList->scrollToCard(card);
    const QRect body = m_cardList->cardRect(card);
    // Over the caption's first line, the width of the card.
    const QRect caption(body.left() + 4, body.top() + int(core::card::CAPTION_TITLE_Y) - 4, body.width() - 8, 22);
    const QPoint inViewport = cardCanvas()->viewport()->mapFrom(cardCanvas(), caption.topLeft());
    m_titleEditor->begin(card, QRect(inViewport, caption.size()), index.data(views::CardListModel::TitleRole).toString());
}

void MainWindow::showCollectionSelection()
{
    m_cardList->showSelection(m_collection.selection());
}

// ---------------------------------------------------------------------------------------------
// Commands

QAction *MainWindow::collectionAction(views::CollectionCommand command) const
{
    return m_actions->action(command);
}

void MainWindow::runCommand(views::CollectionCommand command)
{
    using views::CollectionCommand;
    switch (command) {
    case CollectionCommand::EditLayout:
        if (const auto target = m_collection.layoutToOpen()) {
            m_editor->setLayout(target->number, target->record);
            showEditor();
        }
        setCardScrollRegion();
        break;
    case CollectionCommand::NewLayout:
        if (collection().layouts().size() >= std::size_t(core::MV_CUSTOM_LAYOUT_LIMIT)) {
            ui::MessageBoxDialog box(m_screen->dialog, ui::MessageBoxDialog::Icon::Information, tr("Confirm"),
                                     tr("A collection holds at most %1 layouts. Delete one to make room.")
                                         .arg(core::MV_CUSTOM_LAYOUT_LIMIT),
                                     ui::MessageBoxDialog::Buttons::Ok,
                                     core::normalizeSizeMode(m_screen->screenSizeMode));
            box.exec();
            break;
        }
        if (const auto started = m_collection.startNewLayout()) {
            m_cardList->drawBlankCard(started->card, core::CanvasSize{});
            m_editor->setLayout(started->number, nullptr);
            showEditor();
        }
        setCardScrollRegion();
        break;
    case CollectionCommand::CopyLayout:
        m_collection.copySelected();
        break;
    case CollectionCommand::DeleteLayout:
        m_collection.deleteSelected();
        break;
    case CollectionCommand::Save:
    case CollectionCommand::SaveAs:
        saveCollection(command == CollectionCommand::SaveAs ? LayoutFiles::SaveKind::SaveAs
                                                            : LayoutFiles::SaveKind::Save);
        setCardScrollRegion();
        break;
    case CollectionCommand::Load:
        chooseAndOpen();
        break;
    case CollectionCommand::Import:
        // The package's layouts come after the present ones, as one step; a refused or cancelled
        // import changes nothing.
        if (auto imported = m_files->importPackage(collection().layouts()))
            m_collection.importLayouts(std::move(*imported));
        setCardScrollRegion();
        break;
    case CollectionCommand::Print:
        printLayouts(*this);
        break;
    }
}

void MainWindow::decideLayout(const core::DecisionRecord &record)
{
    m_collection.decide(record);
    showCardList();
    setCardScrollRegion();
}

void MainWindow::cancelLayout()
{
    m_collection.cancelLayout();
    showCardList();
    setCardScrollRegion();
}

void MainWindow::filterByDivision(const std::string &division)
{
    m_collection.setDivisionFilter(division);
}

void MainWindow::filterByName(const std::string &text)
{
    m_collection.setNameFilter(text);
}

bool MainWindow::saveCollection(LayoutFiles::SaveKind kind)
{
    if (!confirmSaveWithErrors(screen(), collection().layouts(), views::SourceAspectSetting::shared().aspect()))
        return false;
    const auto written = m_files->save(collection().layouts(), m_settingsPath, kind, m_collection.file());
    if (!written)
        return false;
    m_collection.markSaved(*written);
    m_cardList->view()->showNotice(tr("Saved %1 and %2")
                                       .arg(QFileInfo(written->editDataPath).fileName(),
                                            QFileInfo(written->packagePath).fileName()));
    return true;
}

void MainWindow::decideOpenLayout()
{
    m_editor->view()->onButtonDecisionClicked();
}

void MainWindow::openFileAtStart(const QString &path)
{
    // A package adds its layouts to whatever is there, restored ones too.
    if (desktopFileKind(path) == DesktopFileKind::Package) {
        m_desktopFiles->importPackage(path);
        setCardScrollRegion();
        return;
    }
    // Layouts just restored after a crash are unsaved work: opening asks first, as always.
    openEditData(path);
}

void MainWindow::chooseAndOpen()
{
    // The question comes before the file dialog: Cancel shows none.
    if (!m_closeGuard->mayReplaceCollection())
        return;
    const QString path = m_files->chooseEditDataFile();
    if (!path.isEmpty())
        openDocumentFile(path);
    else
        showList(); // a cancelled dialog leaves the cards as they were, drawn anew
}

bool MainWindow::openEditData(const QString &path)
{
    if (!m_closeGuard->mayReplaceCollection())
        return false;
    return openDocumentFile(path);
}

bool MainWindow::openDocumentFile(const QString &path)
{
    auto loaded = m_files->loadFile(path);
    if (!loaded) {
        showList();
        return false;
    }
    // A loaded file is the document's edit-data file; its package is asked for at the next save.
    m_collection.open(std::move(*loaded), editing::CollectionFile{path, QString()});
    return true;
}

// ---------------------------------------------------------------------------------------------
// Edit history, unsaved changes and closing

void MainWindow::createUndo()
{
    m_undoGroup = new QUndoGroup(this);
    m_undoGroup->addStack(m_collection.undoStack());
    m_undoGroup->addStack(editorUndoStack());
    m_undoGroup->setActiveStack(m_collection.undoStack());

    QAction *undo = m_undoGroup->createUndoAction(this);
    undo->setShortcuts(QKeySequence::Undo);
    QAction *redo = m_undoGroup->createRedoAction(this);
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence &key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redoKeys.contains(key))
            redoKeys.append(key);
    redo->setShortcuts(redoKeys);
    addAction(undo);
    addAction(redo);
}

QUndoStack *MainWindow::editorUndoStack() const
{
    return m_editor->view()->undoStack();
}

bool MainWindow::hasUnsavedChanges() const
{
    return m_closeGuard->hasUnsavedChanges();
}

void MainWindow::enableRecovery(const QString &folder)
{
    m_closeGuard->enableRecovery(folder);
}

void MainWindow::writeRecoveryCopy()
{
    m_closeGuard->writeRecoveryCopy();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Any local file is taken, so that one of another type can be told why it is not opened.
    if (!localFilesOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent *event)
{
    if (!localFilesOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QStringList files = localFilesOf(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // Questions and boxes wait until the drag has ended on the desktop's side.
    QTimer::singleShot(0, this, [this, files] {
        m_desktopFiles->openDropped(files);
        setCardScrollRegion();
    });
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closeGuard->mayClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace kiv::app

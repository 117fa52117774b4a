// The editor's main window.
#include "app/main_window.hpp"

#include "app/card_list_input.hpp"
#include "app/close_guard.hpp"
#include "app/custom_layout_editor_view.hpp"
#include "app/layout_files.hpp"
#include "app/layout_list_view.hpp"
#include "app/layout_sheet_print.hpp"
#include "app/version_provenance.hpp"
#include "app/window_fit.hpp"
#include "core/rounding.hpp"
#include "platform/paths.hpp"
#include "platform/resources.hpp"
#include "platform/screen_metrics.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/collection_actions.hpp"
#include "ui/views/custom_layout_editor.hpp"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QMouseEvent>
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
    connect(&m_collection, &editing::CollectionDocument::stepTaken, this, &MainWindow::showStep);
    log("INFO", "kiv_mv_custom_layout_tool.KIV_MV_CUSTOM_LAYOUT_TOOL:start");
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(tr("KIV-VELA Multiview Layout Editor %1").arg(QString::fromStdString(toolVersion())));
    const QSize base(BASE_WIDTH, BASE_HEIGHT);
    const StartGeometry start = startGeometry(base, platform::primaryScreenSize(), platform::availableScreenGeometry());
    setMinimumSize(start.minimum);
    resize(start.geometry.size());
    move(start.geometry.topLeft());
    auto *central = new QWidget(this);
    setCentralWidget(central);
    m_content = addScrolledContent(central, base);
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
    m_files = std::make_unique<LayoutFiles>(m_screen.get(), m_log);
    createUndo();
    m_closeGuard = std::make_unique<CloseGuard>(*this, m_log);
    m_collection.run([](core::LayoutCollection &c) {
        c = core::LayoutCollection();
        return c.listRedraw();
    });
}

MainWindow::~MainWindow()
{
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
    m_screen->screenWidth = m_contentWidth;
    m_screen->screenHeight = m_contentHeight;
    m_screen->setLayoutSize(m_screen->screenSizeMode);
    m_frames = m_screen->createMainFrame(m_content);
    m_screen->dialog = this; // boxes and file dialogs open over the window, not the scrolled part
    const ui::AreaFrame work = m_frames.at("WORK_AREA");

    m_cardList = std::make_unique<LayoutListView>(*this, work, this);
    m_cardListFrame = m_cardList->createScreen();
    m_cardList->placeInFrame(m_cardListFrame);

    m_editor = std::make_unique<CustomLayoutEditorView>(*this, work, this);
    m_editorFrame = m_editor->createScreen();
    m_editor->placeInFrame(m_editorFrame);
    m_editor->rebind();
    // The two views are the pages of one stack in the work area.
    QFrame *workFrame = work.inFrame;
    m_views = new QStackedWidget(workFrame);
    m_views->setObjectName(QStringLiteral("ViewStack"));
    for (QFrame *page : {m_cardListFrame.data(), m_editorFrame.data()}) {
        workFrame->layout()->removeWidget(page);
        m_views->addWidget(page);
    }
    qobject_cast<QGridLayout *>(workFrame->layout())->addWidget(m_views, 0, 0);
    m_views->setCurrentWidget(m_cardListFrame);

    // Card clicks and wheel turns come from the card canvas itself.
    if (ui::TaggedCanvas *canvas = cardCanvas()) {
        connect(canvas, &ui::TaggedCanvas::mousePressed, this, &MainWindow::onCardPressed);
        connect(canvas, &ui::TaggedCanvas::wheelTurned, this, &MainWindow::onCardWheel);
        m_cardInput = new CardListInput(*this);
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
    m_frames = m_screen->resizeAreas(w, h);
    const ui::AreaFrame work = m_frames.at("WORK_AREA");
    m_cardList->frameResize(work);
    m_editor->frameResize(work);
    // The cards reflow to the new width.
    m_cardList->clearCards();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    m_collection.run([](core::LayoutCollection &c) { return c.listRedraw(); });
    // The layer list shows as many rows as its frame holds.
    const int height = m_editor->treeViewFramePlace().first;
    m_editor->setVisibleLayerRows(static_cast<int>(core::truncate(height / 23.0)));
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
    core::LayoutCollection &c = m_collection.collection();
    ui::TaggedCanvas *canvas = cardCanvas();
    const QPointF at = canvas->mapFromGlobal(event->globalPosition());
    c.setSelection(m_cardList->click(at, c.selection(), mode));
}

void MainWindow::redrawCards()
{
    m_cardList->clearCards();
    long long card = 1;
    for (const auto &listed : collection().listed())
        m_cardList->drawCard(card++, listed);
}

void MainWindow::showStep(const core::CollectionStep &step)
{
    if (step.redrawList) {
        redrawCards();
        m_cardList->showSelection(collection().selection());
    }
    if (step.blankCard)
        m_cardList->drawBlankCard(*step.blankCard, core::CanvasSize{});
    if (step.openEditor)
        m_editor->setLayout(step.openEditor->number, step.openEditor->record);
    if (step.view == core::CollectionStep::View::Editor)
        showEditor();
    else if (step.view == core::CollectionStep::View::List)
        showCardList();
    // Whatever a step did, the scroll region follows the cards.
    setCardScrollRegion();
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
        m_collection.run([](core::LayoutCollection &c) { return c.openSelected(); });
        break;
    case CollectionCommand::NewLayout:
        m_collection.run([](core::LayoutCollection &c) { return c.newLayout(); });
        break;
    case CollectionCommand::CopyLayout:
        m_collection.edit(tr("Copy layout"), [](core::LayoutCollection &c) { return c.copySelected(); });
        break;
    case CollectionCommand::DeleteLayout:
        m_collection.edit(tr("Delete layout"), [](core::LayoutCollection &c) { return c.deleteSelected(); });
        break;
    case CollectionCommand::Save:
        saveCollection();
        setCardScrollRegion();
        break;
    case CollectionCommand::Load:
        if (auto loaded = m_files->chooseAndLoad())
            takeLoadedCollection(std::move(*loaded), tr("Load"));
        else
            m_collection.run([](core::LayoutCollection &c) { return c.listRedraw(); });
        break;
    case CollectionCommand::Import:
        // The package's layouts come after the present ones, as one step; a refused or cancelled
        // import changes nothing. The cards already there keep their places, so the selection stays.
        if (auto imported = m_files->importPackage(collection().layouts()))
            m_collection.edit(tr("Import"), [&](core::LayoutCollection &c) {
                return c.restore(std::move(*imported), c.selection());
            });
        setCardScrollRegion();
        break;
    case CollectionCommand::Print:
        printLayouts(*this);
        break;
    }
}

void MainWindow::decideLayout(const core::DecisionRecord &record)
{
    const std::size_t count = collection().layouts().size();
    // Whether the decision adds a layout or changes one is known only once it has run.
    core::LayoutCollection probe = collection();
    probe.decision(&record);
    const QString text = probe.layouts().size() > count ? tr("Add layout") : tr("Change layout");
    m_collection.edit(text, [&](core::LayoutCollection &c) { return c.decision(&record); });
}

void MainWindow::cancelLayout()
{
    m_collection.run([](core::LayoutCollection &c) { return c.cancel(); });
}

void MainWindow::filterByDivision(const std::string &division)
{
    m_collection.run([&](core::LayoutCollection &c) { return c.setDivision(division); });
}

void MainWindow::filterByName(const std::string &text)
{
    m_collection.run([&](core::LayoutCollection &c) { return c.setNameFilter(text); });
}

bool MainWindow::saveCollection()
{
    if (!m_files->saveCommand(collection().layouts(), m_settingsPath))
        return false;
    m_collection.undoStack()->setClean();
    return true;
}

void MainWindow::decideOpenLayout()
{
    m_editor->view()->onButtonDecisionClicked();
}

void MainWindow::openFileAtStart(const QString &path)
{
    // Layouts just restored after a crash are unsaved work: the file does not replace them.
    if (hasUnsavedChanges()) {
        log("WARNING", "not opened at start, the restored layouts are unsaved: " + path.toStdString());
        return;
    }
    if (auto loaded = m_files->loadFile(path))
        takeLoadedCollection(std::move(*loaded), tr("Load"));
    setCardScrollRegion();
}

void MainWindow::takeLoadedCollection(core::CustomLayoutList loaded, const QString &text)
{
    m_collection.edit(text, [&](core::LayoutCollection &c) { return c.replaceCollection(std::move(loaded)); });
    m_collection.undoStack()->setClean(); // what was loaded is what is saved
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

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closeGuard->mayClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace kiv::app

// Offscreen screenshots of the main window.
#include "app/screenshot.hpp"

#include "app/custom_layout_editor_view.hpp"
#include "app/layout_files.hpp"
#include "app/layout_list_view.hpp"
#include "app/main_window.hpp"
#include "app/start_arguments.hpp"
#include "translation/ui_language.hpp"
#include "platform/fonts.hpp"
#include "ui/framework/message_box.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/arrange_menu.hpp"
#include "ui/views/card_tooltip.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/display_options_bar.hpp"
#include "ui/views/grid_dialog.hpp"
#include "ui/views/layer_panel.hpp"
#include "ui/views/layout_checks_panel.hpp"
#include "ui/views/template_menu.hpp"
#include "ui/views/window_layer_tree.hpp"
#include "ui/views/window_number_dialog.hpp"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSpinBox>
#include <QToolButton>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace kiv::app {

namespace {

constexpr char OPTION[] = "--screenshot";
constexpr char SIZES_OPTION[] = "--screenshot-sizes";

using core::WindowRatio;

// A few layouts that show the usual shapes: quad split, picture in picture, one large and
// small ones along the edge, and monitors of 4:3, 16:10 and 5:4 (their cards are letterboxed).
struct Sample {
    long long width;
    long long height;
    std::vector<WindowRatio> windows;
};

std::vector<Sample> samples()
{
    return {
        {1920, 1080,
         {WindowRatio::list(0, 0, 0.5, 0.5), WindowRatio::list(0.5, 0, 1, 0.5), WindowRatio::list(0, 0.5, 0.5, 1),
          WindowRatio::list(0.5, 0.5, 1, 1)}},
        {1920, 1080, {WindowRatio::list(0.625, 0.625, 0.95, 0.95), WindowRatio::list(0, 0, 1, 1)}},
        {1920, 1080,
         {WindowRatio::list(0, 0, 0.75, 0.75), WindowRatio::list(0.75, 0, 1, 0.25),
          WindowRatio::list(0.75, 0.25, 1, 0.5), WindowRatio::list(0.75, 0.5, 1, 0.75),
          WindowRatio::list(0, 0.75, 0.25, 1), WindowRatio::list(0.25, 0.75, 0.5, 1)}},
        {1024, 768, {WindowRatio::list(0.1, 0.1, 0.6, 0.6), WindowRatio::list(0.4, 0.4, 0.9, 0.9)}},
        {1920, 1200, {WindowRatio::list(0, 0, 0.5, 1), WindowRatio::list(0.5, 0, 1, 0.5), WindowRatio::list(0.5, 0.5, 1, 1)}},
        {1280, 1024, {WindowRatio::list(0.05, 0.05, 0.95, 0.95)}},
    };
}

QString optionValue(int argc, char **argv, const char *option)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return {};
}

// The window painted at `scale` device pixels per logical pixel, as a monitor of that scale shows it.
QPixmap shotAtScale(QWidget *window, qreal scale)
{
    QApplication::processEvents();
    QPixmap shot(window->size() * scale);
    shot.setDevicePixelRatio(scale);
    shot.fill(Qt::white);
    window->render(&shot);
    return shot;
}

// The main window with `popup` (a menu or a dialog, a window of its own) drawn where it lies.
QPixmap withPopup(QWidget *window, QWidget *popup)
{
    QApplication::processEvents();
    QPixmap shot = window->grab();
    QPainter painter(&shot);
    painter.drawPixmap(popup->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0)), popup->grab());
    return shot;
}

bool save(const QPixmap &shot, const QString &path, QStringList &written, QString *error)
{
    if (!shot.save(path, "PNG")) {
        if (error)
            *error = QStringLiteral("cannot write ") + path;
        return false;
    }
    written << path;
    return true;
}

bool save(QWidget *window, const QString &path, QStringList &written, QString *error)
{
    QApplication::processEvents();
    return save(window->grab(), path, written, error);
}

// Each sample goes the user's way: New, the editor opens, Decision stores it.
void addSamples(MainWindow &tool)
{
    views::CustomLayoutEditor *editor = tool.editorView()->view();
    for (const Sample &sample : samples()) {
        tool.runCommand(views::CollectionCommand::NewLayout);
        core::CustomLayout record;
        record.layout = core::LayoutData{core::CanvasSize{sample.width, sample.height, core::SeqForm::Tuple},
                                         sample.windows};
        editor->setLayout(tool.collection().layouts().highestNumber() + 1, &record);
        editor->onButtonDecisionClicked();
    }
}

// The pictures' folder, made where missing; false with `error` set when it cannot be made.
bool makeFolder(const QString &dir, QString *error)
{
    if (QDir().mkpath(dir))
        return true;
    if (error)
        *error = QStringLiteral("cannot create ") + dir;
    return false;
}

} // namespace

bool isScreenshotInvocation(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], OPTION) == 0 || std::strcmp(argv[i], SIZES_OPTION) == 0)
            return true;
    return false;
}

int screenshotMain(int argc, char **argv)
{
    const QString sizesDir = optionValue(argc, argv, SIZES_OPTION);
    const QString dir = sizesDir.isEmpty() ? optionValue(argc, argv, OPTION) : sizesDir;
    if (dir.isEmpty()) {
        std::fprintf(stderr, "usage: %s --screenshot DIR | --screenshot-sizes DIR [--language en|ja]\n",
                     argc > 0 ? argv[0] : "custom_mv_layout_tool");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installFontSubstitutions();
    // English unless --language asks for another: pictures do not follow the machine's locale.
    translation::LanguageSwitch language;
    const QString wanted = scanEarlyArguments(argc, argv).language;
    if (!language.use(wanted.isEmpty() ? QString::fromLatin1(translation::ENGLISH) : wanted)) {
        std::fprintf(stderr, "unknown language\n");
        return 2;
    }
    QString error;
    const QStringList files = sizesDir.isEmpty() ? writeScreenshots(dir, &error) : writeSizeScreenshots(dir, &error);
    if (files.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    for (const QString &file : files)
        std::printf("%s\n", qPrintable(file));
    return 0;
}

// A new layout with the grid dialog open (3 x 4, a margin and a gap, previewed on the canvas),
// then a window being dragged between two others: a guide line and the equal gaps show.
static bool writeGridAndGuideShots(MainWindow &tool, const QString &dir, QStringList &written, QString *error)
{
    QWidget *window = &tool;
    views::CustomLayoutEditor *editor = tool.editorView()->view();
    tool.runCommand(views::CollectionCommand::NewLayout);
    editor->openGridDialog();
    views::GridDialog *grid = editor->gridDialog();
    if (!grid)
        return false;
    grid->rowsBox()->setValue(3);
    grid->columnsBox()->setValue(4);
    grid->marginBox()->setValue(24);
    grid->gapBox()->setValue(12);
    grid->adjustSize();
    grid->move(window->mapToGlobal(QPoint(window->width() - grid->width() - 620, 120)));
    const bool gridSaved =
        save(withPopup(window, grid), QDir(dir).filePath(QStringLiteral("grid_dialog.png")), written, error);
    grid->reject();
    editor->leaveWithoutSaving();
    if (!gridSaved)
        return false;

    tool.runCommand(views::CollectionCommand::NewLayout);
    core::CustomLayout record;
    record.layout = core::LayoutData{core::CanvasSize{1920, 1080, core::SeqForm::Tuple},
                                     std::vector<WindowRatio>{WindowRatio::list(0.05, 0.1, 0.3, 0.4),
                                                              WindowRatio::list(0.7, 0.1, 0.95, 0.4),
                                                              WindowRatio::list(0.4, 0.6, 0.6, 0.9)}};
    editor->setLayout(tool.collection().layouts().highestNumber() + 1, &record);
    QApplication::processEvents();
    const core::OutFrame frame = editor->editorCanvas()->frame();
    auto at = [&](double x, double y) {
        return QPointF(double(frame.sx) + double(frame.w()) * x, double(frame.sy) + double(frame.h()) * y);
    };
    QWidget *view = editor->canvas()->viewport();
    auto send = [&](QEvent::Type type, QPointF point, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, point, view->mapToGlobal(point), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    };
    // The free top edge ends 3 pixels under the others' tops: it snaps to them.
    const QPointF from = at(0.5, 0.75);
    const QPointF to = at(0.5, 0.25) + QPointF(1, 3);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 10; ++step)
        send(QEvent::MouseMove, from + (to - from) * step / 10.0, Qt::NoButton, Qt::LeftButton);
    const bool guidesSaved = save(window, QDir(dir).filePath(QStringLiteral("smart_guides.png")), written, error);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    editor->leaveWithoutSaving();
    if (!guidesSaved)
        return false;

    // A titled layout whose windows carry labels, as the canvas draws them.
    tool.runCommand(views::CollectionCommand::NewLayout);
    core::CustomLayout labelled;
    labelled.title = "Lobby main wall";
    std::vector<WindowRatio> windows{WindowRatio::list(0.0, 0.0, 0.5, 0.5), WindowRatio::list(0.5, 0.0, 1.0, 0.5),
                                     WindowRatio::list(0.0, 0.5, 0.5, 1.0), WindowRatio::list(0.5, 0.5, 1.0, 1.0)};
    const char *labels[] = {"Stage cam", "Lobby PC", "Signage", "Weather radar over the whole region"};
    for (std::size_t k = 0; k < windows.size(); ++k)
        windows[k].label = labels[k];
    labelled.layout = core::LayoutData{core::CanvasSize{1920, 1080, core::SeqForm::Tuple}, windows};
    editor->setLayout(tool.collection().layouts().highestNumber() + 1, &labelled);
    QApplication::processEvents();
    const bool labelsSaved = save(window, QDir(dir).filePath(QStringLiteral("labelled_windows.png")), written, error);
    editor->leaveWithoutSaving();
    return labelsSaved;
}

QStringList writeScreenshots(const QString &dir, QString *error)
{
    QStringList written;
    if (!makeFolder(dir, error))
        return written;
    MainWindow tool;
    QWidget *window = &tool;
    window->show();
    // As after the first timer: resize notifications count from now on.
    tool.followResizes();
    window->resize(1920, 1080);
    QApplication::processEvents();

    addSamples(tool);
    views::CustomLayoutEditor *editor = tool.editorView()->view();
    if (!save(window, QDir(dir).filePath(QStringLiteral("card_list.png")), written, error))
        return {};
    // The 4:3 layout's card alone, with its check badge.
    if (const auto card = tool.cardCanvas()->bbox(QStringLiteral("NO_4"))) {
        if (!save(tool.cardCanvas()->viewport()->grab(card->adjusted(-6, -6, 6, 6)),
                  QDir(dir).filePath(QStringLiteral("card_badge.png")), written, error))
            return {};
    }
    // The 16:10 card selected, with its tooltip.
    tool.collectionDocument().select({5});
    tool.cardList()->tooltip()->show(5);
    const bool tooltipSaved = save(window, QDir(dir).filePath(QStringLiteral("card_tooltip.png")), written, error);
    tool.cardList()->tooltip()->hide();
    if (!tooltipSaved)
        return {};

    // The third layout in the editor, guide lines on, window [2] selected.
    tool.collectionDocument().select({3});
    tool.runCommand(views::CollectionCommand::EditLayout);
    editor->displayOptions()->toggleGuides();
    // As a press on its row in the layer list: the row and the window show the selection.
    views::WindowLayerTree *layers = editor->layerTree();
    layers->selectionModel()->select(layers->model()->index(1, 0),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (!save(window, QDir(dir).filePath(QStringLiteral("custom_layout_editor.png")), written, error))
        return {};

    // The error box of a failed save, with a long path: the box grows to show every line.
    const QString path = QStringLiteral("/home/operator/Documents/Multiview layouts/Building A/Floor 3/"
                                        "Control room west wall/Evening shift/Sports events/Weekend/"
                                        "Stadium feeds with the replay monitors/cmv wall layouts.mvdata");
    bool saved = false;
    ui::MessageBoxDialog::setShownHook([&](ui::MessageBoxDialog &box) {
        QTimer::singleShot(0, &box, [&] {
            saved = save(&box, QDir(dir).filePath(QStringLiteral("message_box.png")), written, error);
            box.button(ui::MessageBoxDialog::Answer::Ok)->click();
        });
    });
    ui::MessageBoxDialog box(editor->dialog, ui::MessageBoxDialog::Icon::Error, LayoutFiles::tr("Error"),
                             LayoutFiles::tr("The layout edit data could not be saved.") + QLatin1Char('\n') +
                                 QStringLiteral("cannot write ") + path + QStringLiteral(": Permission denied"),
                             ui::MessageBoxDialog::Buttons::Ok, core::normalizeSizeMode(editor->screenSizeMode));
    box.exec();
    ui::MessageBoxDialog::setShownHook({});
    if (!saved)
        return {};

    // The template menu open under its button, one entry under the pointer. A menu keeps inside
    // the screen, and the offscreen one is smaller than the window: the window goes to its corner.
    window->move(0, 0);
    views::TemplateMenu *menu = editor->templateMenu();
    editor->onButtonWindowTemplateClicked();
    menu->setActiveAction(menu->templateAction(5));
    const bool menuSaved =
        save(withPopup(window, menu), QDir(dir).filePath(QStringLiteral("template_menu.png")), written, error);
    menu->hide();
    if (!menuSaved)
        return {};

    // The number entry of window [2], showing why a width of 0 is refused.
    bool dialogSaved = false;
    views::WindowNumberDialog::setShownHook([&](views::WindowNumberDialog &entry) {
        entry.entryWidth->setText(QStringLiteral("0"));
        entry.accept();
        dialogSaved = save(withPopup(window, entry.window()),
                           QDir(dir).filePath(QStringLiteral("window_number_dialog.png")), written, error);
        entry.reject();
        entry.dialogMouseRelease();
    });
    editor->layerPanel()->openRow(1);
    views::WindowNumberDialog::setShownHook({});
    if (!dialogSaved)
        return {};

    // Every window of the layout selected as a group, and the arrange menu open under its button.
    editor->editorCanvas()->selectAllWindows();
    views::ArrangeMenu *arrange = editor->arrangeMenu();
    editor->onButtonWindowArrangeClicked();
    arrange->setActiveAction(arrange->commandAction(2));
    const bool arrangeSaved =
        save(withPopup(window, arrange), QDir(dir).filePath(QStringLiteral("arrange_menu.png")), written, error);
    arrange->hide();
    if (!arrangeSaved)
        return {};

    // The 4:3 layout in the editor with its checks panel open and its first finding chosen; the
    // card list behind shows the check badges in card_list.png.
    editor->leaveWithoutSaving();
    tool.collectionDocument().select({4});
    tool.runCommand(views::CollectionCommand::EditLayout);
    views::LayoutChecksPanel *checks = editor->checksPanel();
    checks->refresh();
    checks->toggle()->setChecked(true);
    if (QListWidgetItem *first = checks->list()->item(0)) {
        checks->list()->setCurrentItem(first);
        emit checks->list()->itemClicked(first);
    }
    if (!save(window, QDir(dir).filePath(QStringLiteral("layout_checks.png")), written, error))
        return {};
    checks->toggle()->setChecked(false);
    editor->leaveWithoutSaving();

    // The About box (F1) over the card list.
    bool aboutSaved = false;
    ui::MessageBoxDialog::setShownHook([&](ui::MessageBoxDialog &box) {
        QTimer::singleShot(0, &box, [&] {
            aboutSaved = save(&box, QDir(dir).filePath(QStringLiteral("about_box.png")), written, error);
            box.button(ui::MessageBoxDialog::Answer::Ok)->click();
        });
    });
    tool.showAbout();
    ui::MessageBoxDialog::setShownHook({});
    if (!aboutSaved)
        return {};
    if (!writeGridAndGuideShots(tool, dir, written, error))
        return {};
    return written;
}

QStringList writeSizeScreenshots(const QString &dir, QString *error)
{
    QStringList written;
    if (!makeFolder(dir, error))
        return written;
    MainWindow tool;
    tool.show();
    tool.followResizes();
    tool.setMinimumSize(0, 0);
    views::CustomLayoutEditor *editor = tool.editorView()->view();
    addSamples(tool);
    // A 1280 x 720 laptop (its window: the screen less a title bar and a 40-pixel panel), a
    // laptop's whole screen, and a 4K monitor at 200 %: 1920 x 1080 logical pixels.
    const struct {
        const char *name;
        QSize size;
        qreal scale;
    } screens[] = {{"1280x720", {1280, 660}, 1.0}, {"1366x768", {1366, 768}, 1.0}, {"3840x2160x2", {1920, 1080}, 2.0}};
    for (const auto &screen : screens) {
        tool.resize(screen.size);
        QApplication::processEvents();
        const QString suffix = QString::fromLatin1(screen.name) + QStringLiteral(".png");
        if (!save(shotAtScale(&tool, screen.scale), QDir(dir).filePath(QStringLiteral("card_list_") + suffix), written,
                  error))
            return {};
        tool.collectionDocument().select({3});
        tool.runCommand(views::CollectionCommand::EditLayout);
        editor->displayOptions()->toggleGuides();
        const bool saved = save(shotAtScale(&tool, screen.scale),
                                QDir(dir).filePath(QStringLiteral("custom_layout_editor_") + suffix), written, error);
        editor->displayOptions()->toggleGuides();
        editor->leaveWithoutSaving();
        if (!saved)
            return {};
    }
    return written;
}

} // namespace kiv::app

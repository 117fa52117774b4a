// The source aspect and the layout checks in the editor, driven with real events: Shift on a
// corner drag, Ctrl+Shift+arrows, Fit to Aspect, the keep-aspect box of the number entry, the
// marked layer row, the checks panel selecting windows, the card badges and the save question.
#include "support/main_window_session.hpp"
#include "support/test_language.hpp"

#include "ui/views/card_check_badges.hpp"
#include "ui/views/editor_actions.hpp"
#include "ui/views/layer_panel.hpp"
#include "ui/views/layout_checks_panel.hpp"
#include "ui/views/source_aspect_bar.hpp"
#include "ui/views/source_aspect_setting.hpp"
#include "ui/views/window_layer_model.hpp"
#include "ui/views/window_number_dialog.hpp"
#include "app/layout_list_view.hpp"
#include "platform/resources.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QUndoStack>

using kiv::core::CanvasSize;
using kiv::core::CustomLayout;
using kiv::core::CustomLayoutList;
using kiv::core::LayoutData;
using kiv::core::SourceAspect;
using kiv::core::WindowRatio;
using kiv::views::SourceAspectSetting;

namespace {

void add(CustomLayoutList &list, long long n, std::vector<WindowRatio> windows, CanvasSize size = {1920, 1080})
{
    CustomLayout record;
    record.name = kiv::core::customLayoutName(n);
    record.layout = LayoutData{size, std::move(windows)};
    list.set(n, std::make_shared<const CustomLayout>(record));
}

// Layout 1: one window of 10 x 10 cells (16:9 on a 16:9 monitor). Layout 2: a full-screen window
// above a 4:3 window it hides completely.
CustomLayoutList layouts()
{
    CustomLayoutList list;
    add(list, 1, {cells(0, 0, 10, 10)});
    add(list, 2, {cells(0, 0, 40, 40), WindowRatio::list(0.25, 0.25, 0.625, 0.75)});
    return list;
}

class AspectAndChecks : public MainWindowSession {
public:
    void SetUp() override
    {
        // The findings' wording is checked in English.
        english.emplace(QStringLiteral("en"));
        SourceAspectSetting::shared().setAspect(SourceAspect::Wide16x9);
        MainWindowSession::SetUp();
    }
    std::optional<ScopedTestLanguage> english;
    void TearDown() override
    {
        MainWindowSession::TearDown();
        SourceAspectSetting::shared().setAspect(SourceAspect::Wide16x9);
    }

    void send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers mods)
    {
        QWidget *target = canvasTarget();
        QMouseEvent event(type, QPointF(p), target->mapToGlobal(QPointF(p)), button, buttons, mods);
        QApplication::sendEvent(target, &event);
    }
    // A corner drag from `from` to `to` in a few motions, the modifiers held at the press and on
    // every motion.
    void cornerDrag(QPoint from, QPoint to, Qt::KeyboardModifiers atPress, Qt::KeyboardModifiers whileMoving,
                    QString *labelWhileDragging = nullptr)
    {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, atPress);
        for (int k = 1; k <= 4; ++k)
            send(QEvent::MouseMove, from + (to - from) * k / 4, Qt::NoButton, Qt::LeftButton, whileMoving);
        if (labelWhileDragging)
            *labelWhileDragging = sizeLabel();
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, whileMoving);
    }
    QString sizeLabel() const
    {
        const QList<int> ids = editor()->canvas()->findWithTag(QStringLiteral("mp"));
        return ids.isEmpty() ? QString() : editor()->canvas()->text(ids.front());
    }
    void key(int k, Qt::KeyboardModifiers mods) { QTest::keyClick(editor()->canvas(), Qt::Key(k), mods); }
    QUndoStack *stack() const { return tool->editorUndoStack(); }
    kiv::views::LayoutChecksPanel *panel() const { return editor()->checksPanel(); }
};

} // namespace

TEST_F(AspectAndChecks, ShiftOnACornerDragKeepsTheSourceAspect)
{
    load(layouts());
    openCard(1);
    click(at(0.1, 0.1));
    const int steps = stack()->count();

    // Without Shift the corner goes to the nearest grid point, as ever: 20 x 12 cells.
    cornerDrag(at(0.25, 0.25), at(20.2 / 40, 12.0 / 40), {}, {});
    EXPECT_EQ(values(document().windows()), values({cells(0, 0, 20, 12)}));
    stack()->undo();

    // With Shift held while dragging: 20 x 20 cells, exactly 16:9; the label gives the shape.
    QString label;
    cornerDrag(at(0.25, 0.25), at(20.2 / 40, 12.0 / 40), {}, Qt::ShiftModifier, &label);
    EXPECT_EQ(values(document().windows()), values({cells(0, 0, 20, 20)}));
    EXPECT_EQ(label, QStringLiteral("[960x540] 1.78"));
    EXPECT_EQ(sizeLabel(), QStringLiteral("[960x540]")); // the release ends the shape
    EXPECT_EQ(stack()->count(), steps + 1);              // one step for the drag
    EXPECT_EQ(canvas()->selection(), (kiv::core::WindowSelection{0}));

    // Shift already at the press on the selected window's corner grabs it (no selection change).
    cornerDrag(at(0.5, 0.5), at(30.0 / 40, 5.0 / 40), Qt::ShiftModifier, Qt::ShiftModifier);
    EXPECT_EQ(values(document().windows()), values({cells(0, 0, 30, 30)}));
    EXPECT_EQ(canvas()->selection(), (kiv::core::WindowSelection{0}));
    expectViewsFollowModel();
}

TEST_F(AspectAndChecks, ShiftWithAnotherModifierOnACornerActsOnTheSelection)
{
    // Only Shift alone grabs the selected window's corner; with Ctrl or Alt too the press is a
    // selection click and the drag after it resizes nothing.
    CustomLayoutList list;
    add(list, 1, {cells(0, 0, 20, 20), cells(25, 25, 35, 35)});
    load(list);
    openCard(1);
    const std::vector<WindowRatio> before = document().windows();
    const struct {
        const char *what;
        Qt::KeyboardModifiers mods;
        kiv::core::WindowSelection selection; // after the press on window 1's corner mark
    } cases[] = {
        {"Ctrl+Shift toggles window 1 out", Qt::ControlModifier | Qt::ShiftModifier, {}},
        {"Shift+Alt adds, and window 1 is in already", Qt::ShiftModifier | Qt::AltModifier, {0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        click(at(0.1, 0.1));
        ASSERT_EQ(document().currentWindow(), 0);
        const int steps = stack()->count();
        // Window 1's bottom-right corner mark, dragged out.
        cornerDrag(at(0.5, 0.5), at(0.75, 0.6), c.mods, c.mods);
        EXPECT_EQ(values(document().windows()), values(before)) << "no resize";
        EXPECT_EQ(stack()->count(), steps);
        EXPECT_EQ(canvas()->selection(), c.selection);
    }
}

TEST_F(AspectAndChecks, FreeAspectKeepsTheWindowsOwnShape)
{
    SourceAspectSetting::shared().setAspect(SourceAspect::Free);
    CustomLayoutList list;
    add(list, 1, {cells(0, 0, 8, 4)});
    load(list);
    openCard(1);
    click(at(0.1, 0.05));
    cornerDrag(at(0.2, 0.1), at(16.0 / 40, 6.0 / 40), {}, Qt::ShiftModifier);
    EXPECT_EQ(values(document().windows()), values({cells(0, 0, 16, 8)}));
}

TEST_F(AspectAndChecks, CtrlShiftArrowsStepKeepingTheAspect)
{
    load(layouts());
    openCard(1);
    click(at(0.1, 0.1));
    key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(values(document().windows()), values({cells(0, 0, 11, 11)}));
    key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(values(document().windows()), values({cells(0, 0, 12, 12)}));
    key(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(values(document().windows()), values({cells(0, 0, 11, 11)}));
    // Shift alone still moves one edge.
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(values(document().windows()), values({cells(0, 0, 12, 11)}));
}

TEST_F(AspectAndChecks, FitToAspectIsOneStepAndFollowsTheSetting)
{
    load(layouts());
    openCard(2);
    QApplication::processEvents();
    QAction *fit = editor()->editorActions()->action(kiv::views::EditorCommand::FitToAspect);
    ASSERT_TRUE(fit->isEnabled());
    const int steps = stack()->count();
    fit->trigger(); // no selection: every window
    EXPECT_EQ(stack()->count(), steps + 1);
    // The 4:3 window (720 x 540 pixels) becomes 720 x 405, centred down.
    EXPECT_EQ(values({document().windows()[1]}),
              values({WindowRatio::list(480 / 1920.0, (270 + 67) / 1080.0, 1200 / 1920.0, (270 + 67 + 405) / 1080.0)}));
    EXPECT_EQ(values({document().windows()[0]}), values({cells(0, 0, 40, 40)}));
    stack()->undo();
    EXPECT_EQ(values(document().windows()), values(*layouts().find(2)->windows()));

    // Free has no shape to fit to.
    SourceAspectSetting::shared().setAspect(SourceAspect::Free);
    EXPECT_FALSE(fit->isEnabled());
}

TEST_F(AspectAndChecks, SettingIsKeptAndShownBesideTheReferenceResolution)
{
    load(layouts());
    openCard(2);
    QComboBox *box = editor()->sourceAspectBar()->box();
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->currentText(), QStringLiteral("16:9"));
    // The window of 4:3 under the full-screen one is marked in the aspect column.
    auto *model = editor()->layerTree()->model();
    const QModelIndex aspect = model->index(1, kiv::views::WindowLayerModel::ASPECT_COLUMN);
    EXPECT_TRUE(model->data(aspect, Qt::ForegroundRole).isValid());
    EXPECT_TRUE(model->data(aspect, Qt::ToolTipRole).toString().contains(QStringLiteral("1.33:1")));
    EXPECT_FALSE(model->data(model->index(0, kiv::views::WindowLayerModel::ASPECT_COLUMN), Qt::ForegroundRole).isValid());

    // Choosing 4:3 in the box: kept in the user's settings, and the 4:3 window is right now.
    box->setCurrentIndex(box->findText(QStringLiteral("4:3")));
    emit box->activated(box->currentIndex());
    EXPECT_EQ(SourceAspectSetting::shared().aspect(), SourceAspect::Standard4x3);
    EXPECT_EQ(QSettings(kiv::platform::userPreferencesFilePath(), QSettings::IniFormat)
                  .value(QStringLiteral("editor/sourceAspect"))
                  .toString(),
              QStringLiteral("4:3"));
    EXPECT_EQ(SourceAspectSetting().aspect(), SourceAspect::Standard4x3); // as the next run reads it
    EXPECT_FALSE(model->data(aspect, Qt::ForegroundRole).isValid());
    EXPECT_TRUE(model->data(model->index(0, kiv::views::WindowLayerModel::ASPECT_COLUMN), Qt::ForegroundRole).isValid());
}

TEST_F(AspectAndChecks, KeepAspectBoxLinksWidthAndHeight)
{
    load(layouts());
    openCard(1);
    kiv::views::WindowNumberDialog::setShownHook([](kiv::views::WindowNumberDialog &entry) {
        QTest::mouseClick(entry.checkKeepAspect, Qt::LeftButton);
        EXPECT_TRUE(entry.checkKeepAspect->isChecked());
        entry.entryWidth->selectAll();
        QTest::keyClicks(entry.entryWidth, QStringLiteral("960"));
        EXPECT_EQ(entry.entryHeight->text(), QStringLiteral("540"));
        entry.entryHeight->selectAll();
        QTest::keyClicks(entry.entryHeight, QStringLiteral("720"));
        EXPECT_EQ(entry.entryWidth->text(), QStringLiteral("1280"));
        entry.accept();
        entry.dialogMouseRelease();
    });
    editor()->layerPanel()->openRow(0);
    kiv::views::WindowNumberDialog::setShownHook({});
    EXPECT_EQ(values(document().windows()), values({WindowRatio::list(0, 0, 1280 / 1920.0, 720 / 1080.0)}));
}

TEST_F(AspectAndChecks, ChecksPanelListsFindingsAndSelectsTheirWindows)
{
    load(layouts());
    openCard(2);
    QApplication::processEvents();
    QToolButton *toggle = panel()->toggle();
    EXPECT_TRUE(toggle->text().contains(QStringLiteral("1 error")));
    EXPECT_FALSE(panel()->isVisible());
    QTest::mouseClick(toggle, Qt::LeftButton);
    ASSERT_TRUE(panel()->isVisible());

    QListWidget *list = panel()->list();
    ASSERT_GE(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("Window 2 is hidden completely")));
    EXPECT_TRUE(list->item(1)->text().startsWith(QStringLiteral("Window 2 is 1.33:1")));
    // A click on the finding selects the window it is about: the hidden one.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(canvas()->selection(), (kiv::core::WindowSelection{1}));

    // The panel follows the edits: with the top window deleted nothing hides window 2 any more.
    click(at(0.05, 0.05));
    key(Qt::Key_Delete, {});
    EXPECT_TRUE(QTest::qWaitFor([&] { return toggle->text().contains(QStringLiteral("0 errors")); }, 2000));
    for (int i = 0; i < list->count(); ++i)
        EXPECT_FALSE(list->item(i)->text().contains(QStringLiteral("hidden completely")));
    EXPECT_TRUE(toggle->text().contains(QStringLiteral("0 errors")));
    EXPECT_TRUE(toggle->text().contains(QStringLiteral("1 warning")));
}

TEST_F(AspectAndChecks, CardsCarryBadgesWithTheirCounts)
{
    load(layouts());
    kiv::ui::TaggedCanvas *cards = tool->cardCanvas();
    const QString badge = kiv::views::CardCheckBadges::BADGE_TAG;
    auto badgeTexts = [&](long long card) {
        QStringList texts;
        for (int id : cards->findWithTag(QStringLiteral("NO_%1").arg(card)))
            if (cards->hasTag(id, badge) && cards->text(id).size())
                texts << cards->fill(id) + QLatin1Char(' ') + cards->text(id);
        return texts;
    };
    EXPECT_TRUE(badgeTexts(1).isEmpty());
    // Card 2: one error (the hidden window) and one warning (its aspect), both white on their pills.
    EXPECT_EQ(badgeTexts(2), (QStringList{QStringLiteral("white 1"), QStringLiteral("white 1")}));
    QString tip;
    for (int id : cards->findWithTag(badge))
        if (cards->type(id) == kiv::ui::CanvasItemType::Rectangle && cards->fill(id) == kiv::views::CardCheckBadges::ERROR_COLOUR) {
            const QRect box = *cards->bbox(id);
            tip = tool->cardList()->checkBadges()->tooltipAt(QPointF(box.center()));
        }
    EXPECT_TRUE(tip.startsWith(QStringLiteral("1 error, 1 warning\nError: Window 2 is hidden completely"))) << tip.toStdString();
    // A click on the badge selects its card, as a click anywhere on the card does.
    clickCard(2);
    EXPECT_EQ(drawnSelection(), (std::vector<long long>{2}));

    // With a 4:3 source the full-screen windows are the ones off: card 1 gets a warning, card 2
    // keeps one, now for its other window.
    SourceAspectSetting::shared().setAspect(SourceAspect::Standard4x3);
    EXPECT_EQ(badgeTexts(2), (QStringList{QStringLiteral("white 1"), QStringLiteral("white 1")}));
    EXPECT_EQ(badgeTexts(1), (QStringList{QStringLiteral("white 1")}));
    EXPECT_EQ(drawnSelection(), (std::vector<long long>{2}));
}

TEST_F(AspectAndChecks, SavingErrorsAsksOnce)
{
    load(layouts());
    messages.clear();
    // The real No button: nothing is asked for and nothing written.
    kiv::ui::MessageBoxDialog::setShownHook([this](kiv::ui::MessageBoxDialog &box) {
        messages.push_back(box.message());
        QTimer::singleShot(0, &box, [&box] { QTest::mouseClick(box.button(BoxAnswer::No), Qt::LeftButton); });
    });
    const std::size_t asked = dialogs->asked.size();
    tool->runCommand(kiv::views::CollectionCommand::Save);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Layouts 2 have errors")));
    EXPECT_EQ(dialogs->asked.size(), asked);

    // Yes saves anyway: the edit data and the package are asked for once each, no second question.
    kiv::ui::MessageBoxDialog::setShownHook([this](kiv::ui::MessageBoxDialog &box) {
        messages.push_back(box.message());
        QTimer::singleShot(0, &box, [&box] { QTest::mouseClick(box.button(BoxAnswer::Yes), Qt::LeftButton); });
    });
    dialogs->answers = {path("site.mvdata"), path("Site.mvpak")};
    tool->runCommand(kiv::views::CollectionCommand::SaveAs);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(dialogs->asked.size(), asked + 2);
    EXPECT_TRUE(QFile::exists(path("site.mvdata")));

    // A collection without errors saves without a question.
    CustomLayoutList clean;
    add(clean, 1, {cells(0, 0, 10, 10)});
    tool->collectionDocument().open(clean, {});
    dialogs->answers = {path("clean.mvdata"), path("Clean.mvpak")};
    tool->runCommand(kiv::views::CollectionCommand::SaveAs);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_TRUE(QFile::exists(path("clean.mvdata")));
}

// Typed window numbers and layout templates in the editor, through the main window with real mouse
// and key events: the exact fractions they store, what they refuse, the question before a template
// replaces windows, and one undo step each.
#include "app/custom_layout_editor_view.hpp"
#include "app/main_window.hpp"
#include "core/layout_templates.hpp"
#include "platform/screen_metrics.hpp"
#include "ui/framework/message_box.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/template_menu.hpp"
#include "ui/views/window_layer_tree.hpp"
#include "ui/views/window_number_dialog.hpp"
#include "support/main_window_driver.hpp"
#include "support/shown_editor.hpp"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

using kiv::core::CanvasSize;
using kiv::core::CustomLayout;
using kiv::core::LayoutData;
using kiv::core::SeqForm;
using kiv::core::WindowRatio;
using kiv::views::TemplateMenu;
using kiv::views::WindowNumberDialog;

namespace {

// Window [1] a quarter at the top left (a tuple with whole-number zeros, as files hold them),
// window [2] the quarter at (480, 270) of 1920 x 1080.
std::vector<WindowRatio> twoWindows()
{
    // The four values are the left, top, right and bottom edges as fractions of the canvas, not a
    // width and height: window [2] runs from 480 to 960 and from 270 to 540, so it is 480 x 270
    // pixels. In the mask of window [1] the two low bits stand for its first two values, the
    // zeros.
    return {WindowRatio{{0.0, 0.0, 0.25, 0.25}, SeqForm::Tuple, 0b0011}, WindowRatio::list(0.25, 0.25, 0.5, 0.5)};
}

// Works the editor through its visible widgets. The number entry is reached by way of its static
// shown hook, and message boxes take their replies from `answers`, so a test has to set up both
// before the click that opens the dialog.
class EditorEntry : public ShownEditor {
protected:
    void TearDown() override
    {
        // The hook is static and would outlive the test, together with whatever its lambda refers
        // to.
        WindowNumberDialog::setShownHook({});
        ShownEditor::TearDown();
    }
    // A reference and not a copy, so texts recorded in `messages` later in the test are seen here
    // as well.
    std::vector<QString> &questions = messages;

    const kiv::views::CustomLayoutEditorCanvas &shownCanvas() const { return *editor()->editorCanvas(); }
    QUndoStack *history() const { return tool->editorUndoStack(); }
    kiv::views::WindowLayerTree *tree() const { return editor()->layerTree(); }

    // A double click on layer row `row`, as a user opens a window's numbers.
    void doubleClickRow(int row)
    {
        // Mouse events go to the viewport because that is the widget of the tree that receives
        // them; the row's rectangle is used in the same coordinates.
        const QRect r = tree()->rowRect(row);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Replaces a field's text by typing, as a user does: select all, then the keys.
    static void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        // Real key events pass through the field's own input filtering. An empty `text` types
        // nothing and leaves the field empty, which the refusal cases use.
        QTest::keyClicks(field, text);
    }
    // Runs `inside` with the number entry once it opens; `open` opens it.
    void withEntry(const std::function<void()> &open, const std::function<void(WindowNumberDialog &)> &inside)
    {
        bool opened = false;
        // The lambda holds references to `opened` and `inside`, so it must not stay installed
        // after this helper returns. `open` has to show the entry before it returns.
        WindowNumberDialog::setShownHook([&](WindowNumberDialog &entry) {
            opened = true;
            inside(entry);
        });
        open();
        WindowNumberDialog::setShownHook({});
        // Without this check an entry that never opened would skip everything in `inside` and the
        // test would still pass.
        EXPECT_TRUE(opened);
    }

    void openTemplateMenu()
    {
        QTest::mouseClick(editor()->widget("ButtonWindowTemplateOnEdit"), Qt::LeftButton);
        ASSERT_TRUE(editor()->templateMenu()->isVisible());
    }
    // Opens the menu with the button and clicks entry `index`.
    void chooseTemplate(int index)
    {
        openTemplateMenu();
        TemplateMenu *menu = editor()->templateMenu();
        // The click lands where the menu has drawn the entry. `index` counts the entries in the
        // order of layoutTemplates(). If the choice leads to a question, its answer must already
        // be queued.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->templateAction(index)).center());
        EXPECT_FALSE(menu->isVisible());
    }

};

} // namespace

TEST_F(EditorEntry, AcceptedNumbersStoreExactFractionsAsOneStep)
{
    openLayout(twoWindows());
    withEntry([&] { doubleClickRow(1); },
              [&](WindowNumberDialog &entry) {
                  // The row's numbers, window [2].
                  EXPECT_EQ(entry.entryX->text(), QStringLiteral("480"));
                  EXPECT_EQ(entry.entryY->text(), QStringLiteral("270"));
                  EXPECT_EQ(entry.entryWidth->text(), QStringLiteral("480"));
                  EXPECT_EQ(entry.entryHeight->text(), QStringLiteral("270"));
                  type(entry.entryX, QStringLiteral("1x0-0")); // digits only: "100"
                  EXPECT_EQ(entry.entryX->text(), QStringLiteral("100"));
                  type(entry.entryY, QStringLiteral("7"));
                  // The numbers touch the far edges exactly: 100 + 1820 = 1920 and 7 + 1073 =
                  // 1080. This is the largest window still accepted at that position.
                  type(entry.entryWidth, QStringLiteral("1820"));
                  type(entry.entryHeight, QStringLiteral("1073"));
                  QTest::mouseClick(entry.buttonOk.data(), Qt::LeftButton);
              });
    const std::vector<WindowRatio> after = windows();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], twoWindows()[0]);
    // The comparison is exact, with no tolerance: the stored left edge must be the same double as
    // 100 / 1920, and the edges on the border must be 1.0 itself.
    EXPECT_EQ(after[1].v, (std::array<double, 4>{100.0 / 1920, 7.0 / 1080, 1.0, 1.0}));
    EXPECT_EQ(after[1].form, SeqForm::List);
    EXPECT_EQ(document().currentWindow(), 1);
    EXPECT_EQ(tree()->rowValues(1).value(1), QStringLiteral("1820x1073"));
    // Four fields were changed, yet a single undo has to take all of them back.
    ASSERT_EQ(history()->count(), 1);
    EXPECT_EQ(history()->text(0), QString::fromUtf8("ウィンドウのサイズと位置"));

    history()->undo();
    EXPECT_EQ(windows(), twoWindows());
    EXPECT_EQ(tree()->rowValues(1).value(1), QStringLiteral("480x270"));
    history()->redo();
    EXPECT_EQ(windows(), after);
}

TEST_F(EditorEntry, ReturnOnTheSelectedRowOpensTheEntryAndReturnInItAccepts)
{
    // On this canvas 683 pixels are exactly half the width, while the old right edge, 0.25 x 1366
    // = 341.5, fell between two pixels.
    openLayout(twoWindows(), {1366, 768, SeqForm::List});
    const QRect r = tree()->rowRect(0);
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, r.center());
    // The key goes to the tree and not to its viewport, since the tree is what holds the keyboard
    // focus. The click before it has chosen the row.
    withEntry([&] { QTest::keyClick(tree(), Qt::Key_Return); },
              [&](WindowNumberDialog &entry) {
                  type(entry.entryWidth, QStringLiteral("683"));
                  QTest::keyClick(entry.entryWidth.data(), Qt::Key_Return);
              });
    // The tuple keeps its form and the whole-number zeros it had; the new right edge is 683 / 1366.
    const WindowRatio first = windows().front();
    // The height was not typed: 0.25 x 768 = 192 pixels, and 192 / 768 gives 0.25 again.
    EXPECT_EQ(first.v, (std::array<double, 4>{0.0, 0.0, 0.5, 0.25}));
    EXPECT_EQ(first.form, SeqForm::Tuple);
    EXPECT_EQ(first.wholeMask, 0b0011);
    EXPECT_EQ(history()->count(), 1);
}

TEST_F(EditorEntry, RefusedNumbersKeepTheEntryOpenWithTheReasonAndChangeNothing)
{
    // Each case changes one field of window [2], which starts as X 480, Y 270, 480 x 270. X 1441 +
    // 480 = 1921 is one pixel too far, and so is 270 + 811 = 1081. Members are named by pointer
    // because no entry exists yet when the table is built. The field to put right can differ from
    // the typed one: a too large X sends the user to the width.
    const struct {
        const char *what;
        QPointer<QLineEdit> WindowNumberDialog::*field;
        const char *text;
        const char *reason;                        // a part of the message the user must see
        QPointer<QLineEdit> WindowNumberDialog::*focus; // the field to put right
    } cases[] = {
        {"zero width", &WindowNumberDialog::entryWidth, "0", "「幅」は 1 ピクセル以上にしてください",
         &WindowNumberDialog::entryWidth},
        {"past the right edge", &WindowNumberDialog::entryX, "1441", "右端からはみ出しています。X + 幅は 1920 以下",
         &WindowNumberDialog::entryWidth},
        {"past the bottom edge", &WindowNumberDialog::entryHeight, "811",
         "下端からはみ出しています。Y + 高さは 1080 以下", &WindowNumberDialog::entryHeight},
        {"starts past the monitor", &WindowNumberDialog::entryY, "1080", "Y はモニターの高さ 1080 より小さく",
         &WindowNumberDialog::entryY},
        {"empty", &WindowNumberDialog::entryY, "", "「Y」は整数のピクセル数で入力", &WindowNumberDialog::entryY},
    };
    openLayout(twoWindows());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        withEntry([&] { doubleClickRow(1); },
                  [&](WindowNumberDialog &entry) {
                      QLineEdit *field = (entry.*c.field).data();
                      type(field, QString::fromLatin1(c.text));
                      QTest::mouseClick(entry.buttonOk.data(), Qt::LeftButton);
                      QApplication::processEvents(); // the release that would close an answered dialog
                      EXPECT_TRUE(entry.isOpen());
                      EXPECT_TRUE(entry.labelError->text().contains(QString::fromUtf8(c.reason)))
                          << entry.labelError->text().toStdString();
                      // The window is asked for its own focus widget, which it knows even when it
                      // is not the active window.
                      EXPECT_EQ(entry.window()->focusWidget(), (entry.*c.focus).data());
                      // The whole message shows, above the buttons, inside the dialog.
                      QLabel *error = entry.labelError;
                      // heightForWidth gives the height the wrapped message needs at the label's
                      // present width; a smaller label would cut off its last line.
                      EXPECT_LE(error->heightForWidth(error->width()), error->height());
                      EXPECT_LT(error->geometry().bottom(), entry.buttonOk->y());
                      // The label's own geometry is relative to its parent, so it is mapped to the
                      // dialog before it is compared with the dialog's rectangle.
                      const QRect inDialog(error->mapTo(entry.window(), QPoint(0, 0)), error->size());
                      EXPECT_TRUE(entry.window()->rect().contains(inDialog));
                      const QRect ok(entry.buttonOk->mapTo(entry.window(), QPoint(0, 0)), entry.buttonOk->size());
                      EXPECT_TRUE(entry.window()->rect().contains(ok));
                      QTest::keyClick(field, Qt::Key_Return); // still refused, still open
                      EXPECT_TRUE(entry.isOpen());
                      // The refused entry is still open, and the double click that opened it waits
                      // for an answer, so it has to be closed here.
                      QTest::keyClick(field, Qt::Key_Escape);
                  });
        // Since a refusal leaves neither a changed window nor an undo step, all the cases can
        // share one layout.
        EXPECT_EQ(windows(), twoWindows());
        EXPECT_EQ(history()->count(), 0);
    }
}

TEST_F(EditorEntry, CancelEscapeAndAWindowManagerCloseChangeNothing)
{
    const std::vector<std::pair<const char *, std::function<void(WindowNumberDialog &)>>> closes{
        {"Cancel", [](WindowNumberDialog &entry) { QTest::mouseClick(entry.buttonCancel.data(), Qt::LeftButton); }},
        {"Escape", [](WindowNumberDialog &entry) { QTest::keyClick(entry.entryX.data(), Qt::Key_Escape); }},
        {"Return on Cancel",
         [](WindowNumberDialog &entry) {
             // With the focus on Cancel, Return must press that button and not accept the numbers
             // as it does in a field.
             entry.buttonCancel->setFocus();
             QTest::keyClick(entry.buttonCancel.data(), Qt::Key_Return);
         }},
        // Alt+F4 or a taskbar: the caller gets its answer and does not wait for ever.
        {"window manager", [](WindowNumberDialog &entry) { entry.window()->close(); }},
    };
    openLayout(twoWindows());
    for (const auto &[what, close] : closes) {
        SCOPED_TRACE(what);
        withEntry([&] { doubleClickRow(1); },
                  [&](WindowNumberDialog &entry) {
                      // X 0 is a valid number that differs from 480, so a way of closing that
                      // accepted the entry would show up as a moved window.
                      type(entry.entryX, QStringLiteral("0"));
                      close(entry);
                  });
        EXPECT_EQ(windows(), twoWindows());
        EXPECT_EQ(history()->count(), 0);
    }
}

TEST_F(EditorEntry, EveryTemplateOfTheMenuGivesItsWindowsOnAnEmptyLayoutWithoutAsking)
{
    // With no windows there is nothing to lose, so no template may ask. The check on `questions`
    // after the loop covers the whole table.
    openLayout({});
    const auto &table = kiv::core::layoutTemplates();
    for (int i = 0; i < int(table.size()); ++i) {
        SCOPED_TRACE(table[std::size_t(i)].name);
        // The table holds the source name, and the menu must show its translation in this context.
        EXPECT_EQ(editor()->templateMenu()->templateAction(i)->text(),
                  QCoreApplication::translate("kiv::core::LayoutTemplates", table[std::size_t(i)].name.c_str()));
        chooseTemplate(i);
        EXPECT_EQ(windows(), table[std::size_t(i)].windows);
        EXPECT_EQ(tree()->rowCount(), int(table[std::size_t(i)].windows.size()));
        ASSERT_EQ(history()->count(), 1);
        history()->undo(); // back to the empty layout
        EXPECT_TRUE(windows().empty());
        EXPECT_EQ(tree()->rowCount(), 0);
        // undo() keeps the undone step in the stack for redo. Clearing it lets the next template
        // start from a count of 0.
        history()->clear();
    }
    EXPECT_TRUE(questions.empty());
}

TEST_F(EditorEntry, ATemplateAsksBeforeItReplacesWindows)
{
    const auto &grid3 = kiv::core::layoutTemplates()[3];
    // The template is picked by its position, so a reordered table stops the test here and not at
    // a puzzling mismatch further down.
    ASSERT_EQ(grid3.name, "3 x 3");
    openLayout(twoWindows());

    // The answer is queued before the click, because the question is shown and answered while the
    // choice is being carried out.
    answers = {BoxAnswer::No}; // No keeps the windows
    chooseTemplate(3);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions.back().contains(QString::fromUtf8("「3 x 3 分割」")));
    EXPECT_EQ(windows(), twoWindows());
    EXPECT_EQ(history()->count(), 0);

    answers = {BoxAnswer::Yes}; // Yes replaces them, as one step
    chooseTemplate(3);
    // The list of questions keeps growing over the test: this is the second one, after the one
    // answered No.
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(windows(), grid3.windows);
    // Removing the old windows and adding the new ones counts as one step, so one undo brings both
    // windows back.
    ASSERT_EQ(history()->count(), 1);
    history()->undo();
    EXPECT_EQ(windows(), twoWindows());
}

// The template question marks Yes as its default: Enter applies the template just chosen, Escape
// keeps the windows.
TEST_F(EditorEntry, EnterInTheTemplateQuestionPressesItsMarkedDefault)
{
    const auto &grid3 = kiv::core::layoutTemplates()[3];
    openLayout(twoWindows());
    // The order matters: Escape keeps the two windows, so the Return pass starts from the same
    // layout. The other way round, the Escape pass would find the template's windows.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Escape");
        bool yesMarked = false;
        // This hook answers by pressing a key, so `answers` plays no part here. It refers to
        // `yesMarked` of the current pass and is therefore installed anew each time.
        kiv::ui::MessageBoxDialog::setShownHook([&yesMarked, key](kiv::ui::MessageBoxDialog &box) {
            yesMarked = box.button(BoxAnswer::Yes)->isDefault() && !box.button(BoxAnswer::No)->isDefault();
            // The key press is put off until the event loop runs, after the hook has returned.
            // With the box as its context, the timer does nothing if the box is gone by then.
            QTimer::singleShot(0, &box, [&box, key] {
                // Until the box is the active window the application may have no focus widget to
                // send the key to.
                EXPECT_TRUE(QTest::qWaitFor([&box] { return QApplication::activeWindow() == &box; }, 3000));
                QTest::keyClick(QApplication::focusWidget(), key);
            });
        });
        chooseTemplate(3);
        // The flag starts as false, so this also fails when no question was shown at all.
        EXPECT_TRUE(yesMarked);
        EXPECT_EQ(windows(), key == Qt::Key_Return ? grid3.windows : twoWindows());
    }
    // The last hook still refers to a `yesMarked` that ended with the loop, so it must be gone
    // before another box is shown.
    kiv::ui::MessageBoxDialog::setShownHook({});
}

// The card list as a user finds layouts in it, with real events through the main window: captions
// and tooltips, double-click, every key of the card list, and the Layout Filter box.
#include "app/card_list_input.hpp"
#include "app/layout_list_view.hpp"
#include "support/main_window_session.hpp"
#include "core/card_geometry.hpp"
#include "ui/views/card_list_model.hpp"
#include "ui/views/card_selection_model.hpp"
#include "ui/views/card_texts.hpp"
#include "ui/views/card_title_editor.hpp"
#include "core/card_face.hpp"
#include "ui/views/card_tooltip.hpp"
#include "ui/views/card_list_view.hpp"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QUndoStack>

using namespace kiv;
using List = std::vector<long long>;

namespace {

// Layout n: cmv<n>, `windows(n)` windows, canvas `size(n)`.
core::CustomLayoutList layouts(long long count, const std::function<int(long long)> &windows,
                               const std::function<core::CanvasSize(long long)> &size)
{
    core::CustomLayoutList list;
    for (long long n = 1; n <= count; ++n) {
        core::CustomLayout record;
        record.name = core::customLayoutName(n);
        std::vector<core::WindowRatio> w;
        for (int k = 0; k < windows(n); ++k)
            w.push_back(core::WindowRatio::list(0.1 * k, 0, 0.1 * k + 0.1, 1));
        record.layout = core::LayoutData{size(n), w};
        list.set(n, std::make_shared<const core::CustomLayout>(record));
    }
    return list;
}

core::CustomLayoutList plainLayouts(long long count)
{
    return layouts(count, [](long long) { return 1; }, [](long long) { return core::CanvasSize{}; });
}

class CardList : public MainWindowSession {
public:
    ui::TaggedCanvas *cards() const { return tool->cardCanvas(); }
    QWidget *cardsViewport() const { return cards()->viewport(); }
    views::CardListView &bar() const { return *tool->cardList()->view(); }
    QLineEdit *filterBox() const { return bar().filterBox(); }

    // A point on card n's body, in viewport coordinates (the canvas scrolled as it is).
    QPoint onCard(long long n) const
    {
        const auto box = cards()->bbox(QStringLiteral("NO_%1").arg(n));
        EXPECT_TRUE(box) << n;
        return box ? box->center() - QPoint(int(cards()->canvasx(0)), int(cards()->canvasy(0))) : QPoint();
    }
    QStringList captionOf(long long n) const
    {
        QStringList out;
        for (int id : cards()->findWithTag(QStringLiteral("NO_%1").arg(n)))
            if (cards()->hasTag(id, QStringLiteral("CAPTION")))
                out << cards()->text(id);
        return out;
    }
    // The monitor: the black rectangle of the card.
    QRect monitorOf(long long n) const
    {
        for (int id : cards()->findWithTag(QStringLiteral("NO_%1").arg(n)))
            if (cards()->type(id) == ui::CanvasItemType::Rectangle && cards()->fill(id) == QStringLiteral("black"))
                return *cards()->bbox(id);
        return {};
    }
    List listedNumbers() const
    {
        List out;
        for (const auto &l : tool->collection().listed())
            out.push_back(l.number);
        return out;
    }
    void focusCards()
    {
        filterBox()->setFocus();
        QTest::keyClick(filterBox(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), cards());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(cards(), k, modifiers); }
};

} // namespace

TEST_F(CardList, EachCardSaysItsNumberNameSizeAndWindowsUnderAPictureInItsAspect)
{
    const core::CanvasSize sizes[] = {{1920, 1080}, {1920, 1200}, {1024, 768}, {1280, 1024}};
    load(layouts(4, [](long long n) { return int(n); }, [&](long long n) { return sizes[n - 1]; }));
    ASSERT_EQ(listedNumbers(), (List{1, 2, 3, 4}));

    EXPECT_EQ(captionOf(2), (QStringList{QStringLiteral("2  cmv002"), QStringLiteral("1920 \u00d7 1200   ") +
                                                                         views::CardTexts::windowCount(2)}));
    EXPECT_EQ(captionOf(1).value(1), QStringLiteral("1920 \u00d7 1080   ") + views::CardTexts::windowCount(1));
    EXPECT_EQ(captionOf(3).value(0), QStringLiteral("3  cmv003"));

    // Each monitor keeps its canvas's aspect (to a pixel of rounding), centred on the card.
    const double aspects[] = {16.0 / 9, 16.0 / 10, 4.0 / 3, 5.0 / 4};
    for (long long n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const QRect m = monitorOf(n);
        ASSERT_FALSE(m.isEmpty());
        EXPECT_NEAR(double(m.width() - 2) / double(m.height() - 2), aspects[n - 1], 0.03);
        const QRect body = *cards()->bbox(QStringLiteral("NO_%1").arg(n));
        EXPECT_NEAR(m.center().x(), body.left() + 1 + 120, 2);
        // The caption lies under the picture, not on it.
        for (int id : cards()->findWithTag(QStringLiteral("CAPTION"))) {
            if (cards()->hasTag(id, QStringLiteral("NO_%1").arg(n))) {
                EXPECT_GT(cards()->bbox(id)->top(), m.bottom());
            }
        }
    }
}

TEST_F(CardList, ACardShowsItsTooltipAfterARestAndNotInTheGap)
{
    load(layouts(3, [](long long) { return 3; }, [](long long n) {
        return n == 2 ? core::CanvasSize{1920, 1200} : core::CanvasSize{3840, 2160};
    }));
    views::CardTooltip *tip = tool->cardList()->tooltip();
    tip->popupWaittime = 50;
    const auto shownText = [&]() -> QString {
        return tip->popup() && tip->popup()->popupLabel && tip->popup()->popupLabel->isVisible()
                   ? tip->popup()->popupLabel->text()
                   : QString();
    };

    QTest::mouseMove(cardsViewport(), onCard(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownText().isEmpty(); }, 2000));
    EXPECT_EQ(tip->shownCard(), 2);
    const QString text = shownText();
    EXPECT_EQ(text, views::CardTexts::tooltip(tool->collection().listed()[1]));
    for (const char *fact : {"cmv002", "1920 \u00d7 1200", "(16:10)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(fact))) << text.toStdString() << " lacks " << fact;
    EXPECT_TRUE(text.contains(views::CardTexts::windowCount(3)));
    // Under the card it describes.
    const QPoint popupAt = tip->popup()->popupFrame->mapTo(tool->window(), QPoint(0, 0));
    const QPoint cardBottom = cardsViewport()->mapTo(tool->window(), onCard(2) + QPoint(0, 63));
    EXPECT_GE(popupAt.y(), cardBottom.y() - 2);

    // Another card: the old popup goes at once, the new one comes after the rest.
    QTest::mouseMove(cardsViewport(), onCard(3));
    EXPECT_TRUE(shownText().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip->shownCard() == 3; }, 2000));
    EXPECT_TRUE(shownText().contains(QStringLiteral("3840 \u00d7 2160 (16:9)")));

    // The gap between cards has no tooltip; a press hides it.
    QTest::mouseMove(cardsViewport(), onCard(3) + QPoint(124, 0));
    EXPECT_FALSE(tip->shownCard());
    QTest::qWait(150);
    EXPECT_FALSE(tip->shownCard());
    QTest::mouseMove(cardsViewport(), onCard(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip->shownCard() == 1; }, 2000));
    QTest::mousePress(cardsViewport(), Qt::LeftButton, {}, onCard(1));
    EXPECT_FALSE(tip->shownCard());
    QTest::mouseRelease(cardsViewport(), Qt::LeftButton, {}, onCard(1));
}

TEST_F(CardList, DoubleClickOpensTheLayoutInTheEditor)
{
    load(layouts(3, [](long long n) { return int(n); }, [](long long n) {
        return n == 2 ? core::CanvasSize{1024, 768} : core::CanvasSize{};
    }));
    // As the window system delivers a double-click: press, release, double-click, release.
    const auto doubleClick = [&](QPoint at) {
        QTest::mouseClick(cardsViewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(cardsViewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(cardsViewport(), Qt::LeftButton, {}, at);
    };
    // In the gap nothing opens.
    doubleClick(onCard(2) + QPoint(124, 0));
    EXPECT_FALSE(tool->editorShown());
    doubleClick(onCard(2));
    ASSERT_TRUE(tool->editorShown());
    EXPECT_EQ(document().layoutNumber(), 2);
    EXPECT_EQ(document().windowCount(), 2);
    EXPECT_EQ(document().referenceSize().width, 1024);
}

TEST_F(CardList, TabReachesTheCardsAndEveryKeyMovesOpensOrDeletes)
{
    load(plainLayouts(10)); // seven to a row: 1..7 / 8..10
    ASSERT_EQ(tool->cardList()->columns(), 7);
    focusCards();

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        List selection;
    };
    const Step steps[] = {
        {Qt::Key_Right, {}, {1}}, // nothing selected: the first card
        {Qt::Key_Right, {}, {2}},
        {Qt::Key_Down, {}, {9}},
        {Qt::Key_Left, Qt::ShiftModifier, {8, 9}},
        {Qt::Key_Up, Qt::ShiftModifier, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, // from card 8, anchor 9
        {Qt::Key_Up, {}, {1}},                                        // the first row: it stays
        {Qt::Key_End, {}, {10}},
        {Qt::Key_Home, {}, {1}},
        {Qt::Key_End, Qt::ShiftModifier, {2, 3, 4, 5, 6, 7, 8, 9, 10, 1}},
        {Qt::Key_Left, {}, {9}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.key);
        key(s.key, s.modifiers);
        EXPECT_EQ(tool->collection().selection(), s.selection);
        List drawn = s.selection;
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawnSelection(), drawn);
    }

    // A click moves the place the keys start from.
    clickCard(4);
    key(Qt::Key_Right);
    EXPECT_EQ(tool->collection().selection(), (List{5}));

    // Delete deletes through the Delete action, as one undoable step.
    key(Qt::Key_Delete);
    EXPECT_EQ(tool->collection().layouts().size(), 9u);
    keys(QKeySequence::Undo);
    EXPECT_EQ(tool->collection().layouts().size(), 10u);

    // Enter opens the selected layout.
    clickCard(7);
    focusCards();
    key(Qt::Key_Return);
    ASSERT_TRUE(tool->editorShown());
    EXPECT_EQ(document().layoutNumber(), 7);
}

TEST_F(CardList, TheSelectedCardScrollsIntoView)
{
    load(plainLayouts(70)); // ten rows, more than the list shows
    focusCards();
    const auto cardShown = [&](long long n) {
        const QRect box = *cards()->bbox(QStringLiteral("NO_%1").arg(n));
        const double top = cards()->canvasy(0);
        return box.top() >= top && box.bottom() <= top + cardsViewport()->height();
    };
    ASSERT_FALSE(cardShown(70));
    key(Qt::Key_End);
    EXPECT_TRUE(cardShown(70));
    EXPECT_GT(cards()->canvasy(0), 0);
    key(Qt::Key_Up);
    EXPECT_TRUE(cardShown(63));
    key(Qt::Key_Home);
    EXPECT_TRUE(cardShown(1));
    EXPECT_EQ(cards()->canvasy(0), 0);
    // A step within the shown rows does not scroll.
    key(Qt::Key_Down);
    EXPECT_EQ(cards()->canvasy(0), 0);
}

TEST_F(CardList, KeysDoNothingWithoutCardsOrWhileTheEditorIsOpen)
{
    focusCards();
    key(Qt::Key_Home);
    key(Qt::Key_Return);
    key(Qt::Key_Delete);
    EXPECT_TRUE(tool->collection().selection().empty());
    EXPECT_FALSE(tool->editorShown());
    EXPECT_EQ(tool->collectionUndoStack()->count(), 0);
}

TEST_F(CardList, TheLayoutFilterNarrowsTheCardsAsTheUserTypesTogetherWithTheDivision)
{
    load(layouts(12, [](long long n) { return n % 2 ? 4 : 2; }, [](long long) { return core::CanvasSize{}; }));
    QLineEdit *box = filterBox();
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, QStringLiteral("01"));
    EXPECT_EQ(listedNumbers(), (List{1, 10, 11, 12}));
    // The cards are drawn anew for what is listed, each with its own caption.
    EXPECT_EQ(cards()->findWithTag(QStringLiteral("CARD")).size(), 4);
    EXPECT_EQ(captionOf(2).value(0), QStringLiteral("10  cmv010"));

    // With the division filter: four windows and "01" in the name.
    auto *division = bar().divisionBox();
    division->setCurrentIndex(4);
    listButton("ButtonParamDecision");
    EXPECT_EQ(listedNumbers(), (List{1, 11}));

    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(listedNumbers(), (List{1, 3, 5, 7, 9, 11}));
    box->clear();
    division->setCurrentIndex(0);
    listButton("ButtonParamDecision");
    EXPECT_EQ(listedNumbers().size(), 12u);
    // Filtering is no edit (and opening the file was none): nothing to undo.
    EXPECT_EQ(tool->collectionUndoStack()->count(), 0);
}

// The card model is what the cards show: one row a listed layout, its one selection the cards
// drawn selected, whatever made it (a click, a key, a filter, an undo).
TEST_F(CardList, TheCardModelAndItsSelectionFollowClicksKeysFiltersAndUndo)
{
    load(plainLayouts(6));
    views::CardListModel *model = tool->cardModel();
    views::CardSelectionModel *selection = tool->cardSelection();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model->rowCount(), 6);
    const auto selectedRows = [selection] {
        List rows;
        for (const QModelIndex &index : selection->selectedRows())
            rows.push_back(index.row() + 1);
        std::sort(rows.begin(), rows.end());
        return rows;
    };

    QTest::mouseClick(cardsViewport(), Qt::LeftButton, {}, onCard(2));
    QTest::mouseClick(cardsViewport(), Qt::LeftButton, Qt::ControlModifier, onCard(5));
    EXPECT_EQ(selectedRows(), (List{2, 5}));
    EXPECT_EQ(drawnSelection(), (List{2, 5}));
    EXPECT_EQ(selection->currentIndex().row(), 4);

    focusCards();
    QTest::keyClick(cards(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(), drawnSelection());
    QTest::keyClick(cards(), Qt::Key_Home);
    EXPECT_EQ(selectedRows(), (List{1}));
    EXPECT_EQ(drawnSelection(), (List{1}));

    // A click in the gap between cards selects nothing; on a shadow it keeps the selection.
    const QPoint gap = onCard(1) + QPoint(int(core::card::CARD_W / 2 + core::card::GAP_X - 1), 0);
    QTest::mouseClick(cardsViewport(), Qt::LeftButton, {}, gap);
    EXPECT_TRUE(selectedRows().empty());

    // Delete through the keys: the model loses the row, undo brings it back selected.
    QTest::mouseClick(cardsViewport(), Qt::LeftButton, {}, onCard(3));
    focusCards();
    QTest::keyClick(cards(), Qt::Key_Delete);
    EXPECT_EQ(model->rowCount(), 5);
    keys(QKeySequence::Undo);
    EXPECT_EQ(model->rowCount(), 6);
    EXPECT_EQ(selectedRows(), (List{3}));
    EXPECT_EQ(drawnSelection(), (List{3}));

    // The filter leaves the rows it lists; the selection of a hidden card goes.
    QTest::mouseClick(filterBox(), Qt::LeftButton);
    QTest::keyClicks(filterBox(), QStringLiteral("5"));
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0).data(views::CardListModel::NameRole).toString(), QStringLiteral("cmv005"));
    EXPECT_TRUE(selectedRows().empty());

    // Opening goes through the selection: a double-click selects the card alone and opens it.
    QTest::mouseDClick(cardsViewport(), Qt::LeftButton, {}, onCard(1));
    ASSERT_TRUE(tool->editorShown());
    EXPECT_EQ(selectedRows(), (List{1}));
}

TEST_F(CardList, AScreenReaderReadsEachCardAsAnItemOfTheList)
{
    load(layouts(3, [](long long n) { return int(n); },
                 [](long long n) { return n == 2 ? core::CanvasSize{1280, 1024} : core::CanvasSize{}; }));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(cards());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_FALSE(list->text(QAccessible::Name).isEmpty());
    const QStringList expected{
        QString::fromUtf8("レイアウト 1: cmv001, 1920 \u00d7 1080, ウィンドウ 1 個"),
        QString::fromUtf8("レイアウト 2: cmv002, 1280 \u00d7 1024, ウィンドウ 2 個"),
        QString::fromUtf8("レイアウト 3: cmv003, 1920 \u00d7 1080, ウィンドウ 3 個"),
    };
    ASSERT_EQ(list->childCount(), int(expected.size()));
    QTest::mouseClick(cardsViewport(), Qt::LeftButton, {}, onCard(2));
    for (int row = 0; row < list->childCount(); ++row) {
        SCOPED_TRACE(row);
        QAccessibleInterface *card = list->child(row);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->role(), QAccessible::ListItem);
        EXPECT_EQ(card->text(QAccessible::Name), expected[row]);
        EXPECT_EQ(card->state().selected, row == 1);
        EXPECT_EQ(list->indexOfChild(card), row);
        EXPECT_EQ(card->parent(), list);
        // The card lies where it is drawn: the point the test clicks on is inside it.
        EXPECT_TRUE(card->rect().contains(cardsViewport()->mapToGlobal(onCard(row + 1))));
    }
    // The list follows the collection: a deleted card is no longer read.
    listButton("ButtonLayoutTrash");
    EXPECT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), QString::fromUtf8("レイアウト 2: cmv002, 1920 \u00d7 1080, ウィンドウ 3 個"));
}

// A layout is named where its card is: F2 or a double-click on the caption opens a box over it,
// Return keeps the title as one step, Escape drops it, and a text that cannot be a title is refused
// with the reason.
TEST_F(CardList, F2OrADoubleClickOnTheCaptionNamesTheLayout)
{
    load(plainLayouts(3));
    views::CardTitleEditor *box = tool->titleEditor();
    ASSERT_TRUE(box);
    QTest::mouseClick(cardsViewport(), Qt::LeftButton, {}, onCard(2));
    focusCards();
    QTest::keyClick(cards(), Qt::Key_F2);
    ASSERT_TRUE(box->isEditing());
    EXPECT_EQ(box->card(), 2);
    EXPECT_TRUE(box->lineEdit()->hasFocus());
    QTest::keyClicks(box->lineEdit(), QStringLiteral("Lobby main wall"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(tool->cardModel()->index(1).data(views::CardListModel::TitleRole).toString(), QStringLiteral("Lobby main wall"));
    EXPECT_EQ(captionOf(2).value(0), QStringLiteral("2  Lobby main wall"));
    EXPECT_EQ(*tool->collection().layouts().find(2)->name, "cmv002") << "the name stays";
    EXPECT_EQ(tool->collectionUndoStack()->undoText(), QString::fromUtf8("レイアウト名の変更"));
    EXPECT_TRUE(tool->isWindowModified());

    // The Layout Filter finds it by its title.
    QTest::mouseClick(filterBox(), Qt::LeftButton);
    QTest::keyClicks(filterBox(), QStringLiteral("lobby"));
    EXPECT_EQ(listedNumbers(), (List{2}));
    filterBox()->clear();
    EXPECT_EQ(listedNumbers().size(), 3u);
    EXPECT_FALSE(tool->editorShown()) << "Return in the box only names the layout";

    focusCards(); // in the filter box Ctrl+Z undoes the typing
    keys(QKeySequence::Undo);
    EXPECT_FALSE(tool->collection().layouts().find(2)->title.has_value());
    EXPECT_EQ(captionOf(2).value(0), QStringLiteral("2  cmv002"));

    // Refused with the reason, and the box stays for correcting; Escape then drops it.
    const struct {
        const char *what;
        QString typed;
    } refused[] = {
        {"a control character", QStringLiteral("Stage\tleft")},
        {"over 64 characters", QString(65, QLatin1Char('x'))},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.what);
        const int steps = tool->collectionUndoStack()->count();
        tool->editTitle(3);
        ASSERT_TRUE(box->isEditing());
        box->lineEdit()->setText(r.typed);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        EXPECT_TRUE(box->isEditing());
        EXPECT_FALSE(box->problem().isEmpty());
        EXPECT_EQ(tool->collectionUndoStack()->count(), steps);
        QTest::keyClick(box->lineEdit(), Qt::Key_Escape);
        EXPECT_FALSE(box->isEditing());
        EXPECT_FALSE(tool->collection().layouts().find(3)->title.has_value());
    }

    // A double-click on the caption names the layout; on the picture it opens the layout.
    const QPoint caption = onCard(1) + QPoint(0, int(core::card::CAPTION_TITLE_Y + 6 - core::card::CARD_H / 2));
    QTest::mouseDClick(cardsViewport(), Qt::LeftButton, {}, caption);
    ASSERT_TRUE(box->isEditing());
    EXPECT_EQ(box->card(), 1);
    EXPECT_FALSE(tool->editorShown());
    QTest::keyClicks(box->lineEdit(), QStringLiteral("Stage"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Enter);
    EXPECT_EQ(captionOf(1).value(0), QStringLiteral("1  Stage"));
}

TEST_F(CardList, TheLayoutFilterFindsAWindowLabel)
{
    core::CustomLayoutList list = plainLayouts(3);
    core::CustomLayout labelled = *list.find(3);
    auto windows = labelled.layout->window;
    (*windows)[0].label = "Stage cam";
    labelled.layout->window = windows;
    list.set(3, std::make_shared<const core::CustomLayout>(labelled));
    load(list);
    QTest::mouseClick(filterBox(), Qt::LeftButton);
    QTest::keyClicks(filterBox(), QStringLiteral("stage"));
    EXPECT_EQ(listedNumbers(), (List{3}));
}

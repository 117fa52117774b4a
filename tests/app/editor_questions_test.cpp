// No silent no-ops: Cancel with changes asks before it drops them, New at the layout limit says why
// nothing happens, and Decision on a layout without windows asks whether to drop it.
#include "support/main_window_session.hpp"

namespace {

using kiv::views::CollectionCommand;

class EditorQuestions : public MainWindowSession {};

} // namespace

TEST_F(EditorQuestions, CancelWithChangesAsksAndNoKeepsEditing)
{
    load(twoLayouts());
    const std::size_t loadQuestions = messages.size();

    // No changes: Cancel goes back at once.
    openCard(1);
    editorButton("ButtonCancel");
    EXPECT_FALSE(tool->editorShown());
    EXPECT_EQ(messages.size(), loadQuestions);

    openCard(1);
    const std::size_t before = document().windowCount();
    canvas()->selectWindow(0);
    canvas()->controller().deleteSelectedWindows();
    answers = {BoxAnswer::No}; // No: keep editing
    editorButton("ButtonCancel");
    ASSERT_EQ(messages.size(), loadQuestions + 1);
    EXPECT_TRUE(tool->editorShown());
    EXPECT_EQ(document().windowCount(), before - 1) << "the edit is still there";

    answers = {BoxAnswer::Yes}; // Yes: discard
    editorButton("ButtonCancel");
    EXPECT_EQ(messages.size(), loadQuestions + 2);
    EXPECT_FALSE(tool->editorShown());
    EXPECT_EQ(tool->collection().layouts(), twoLayouts()) << "nothing of the discarded edit is kept";
}

TEST_F(EditorQuestions, NewAtTheLayoutLimitSaysWhy)
{
    kiv::core::CustomLayoutList full;
    for (long long n = 1; n <= kiv::core::MV_CUSTOM_LAYOUT_LIMIT; ++n) {
        kiv::core::CustomLayout record = *twoLayouts().find(1 + n % 2);
        record.name = kiv::core::customLayoutName(n);
        full.set(n, std::make_shared<const kiv::core::CustomLayout>(record));
    }
    load(full);
    ASSERT_EQ(tool->collection().layouts().size(), std::size_t(kiv::core::MV_CUSTOM_LAYOUT_LIMIT));
    messages.clear();
    listButton("ButtonLayoutNew");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("80"))) << messages[0].toStdString();
    EXPECT_FALSE(tool->editorShown());
    EXPECT_EQ(tool->collection().layouts().size(), std::size_t(kiv::core::MV_CUSTOM_LAYOUT_LIMIT));

    // One layout fewer, and New opens the editor without a word.
    clickCard(1);
    tool->runCommand(CollectionCommand::DeleteLayout);
    messages.clear();
    listButton("ButtonLayoutNew");
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(tool->editorShown());
}


// Decision on a layout without windows: Yes drops it (a new one is never added, an opened one is
// deleted as one undo step), No keeps it without windows as before, Cancel and Escape go back to
// editing.
TEST_F(EditorQuestions, DecisionWithoutWindowsAsksWhetherToDropTheLayout)
{
    load(twoLayouts());
    const auto emptyAfterDecision = [&](BoxAnswer answer) {
        messages.clear();
        answers = {answer};
        editorButton("ButtonDecision");
        EXPECT_EQ(messages.size(), 1u);
    };

    struct Case {
        const char *what;
        BoxAnswer answer;
        bool editorShown;
        std::size_t layouts;
    };
    for (const Case &c : {Case{"Cancel keeps editing", BoxAnswer::Cancel, true, 2},
                          Case{"Yes drops the new layout", BoxAnswer::Yes, false, 2},
                          Case{"No keeps it without windows", BoxAnswer::No, false, 3}}) {
        SCOPED_TRACE(c.what);
        listButton("ButtonLayoutNew");
        ASSERT_TRUE(tool->editorShown());
        emptyAfterDecision(c.answer);
        EXPECT_EQ(tool->editorShown(), c.editorShown);
        EXPECT_EQ(tool->collection().layouts().size(), c.layouts);
        if (tool->editorShown())
            editorButton("ButtonCancel"); // nothing changed: no question
    }
    ASSERT_TRUE(tool->collection().layouts().find(3)->windows()->empty());

    // Escape answers Cancel: the box's default.
    openCard(1);
    while (document().windowCount() > 0) {
        canvas()->selectWindow(0);
        canvas()->controller().deleteSelectedWindows();
    }
    messages.clear();
    answers.clear();
    kiv::ui::MessageBoxDialog::setShownHook([this](kiv::ui::MessageBoxDialog &box) {
        messages.push_back(box.message());
        QTimer::singleShot(0, &box, [&box] { QTest::keyClick(box.button(BoxAnswer::Cancel), Qt::Key_Escape); });
    });
    editorButton("ButtonDecision");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(tool->editorShown());
    answerMessageBoxes(answers, messages);

    // Yes on an opened layout deletes it; Undo brings it back as it was.
    const kiv::core::CustomLayoutList before = tool->collection().layouts();
    emptyAfterDecision(BoxAnswer::Yes);
    EXPECT_FALSE(tool->editorShown());
    ASSERT_EQ(tool->collection().layouts().size(), 2u);
    EXPECT_EQ(*tool->collection().layouts().find(1)->windows(), *before.find(2)->windows())
        << "the rest move up, as Delete does";
    tool->collectionDocument().undoStack()->undo();
    EXPECT_EQ(tool->collection().layouts(), before);
}

// No silent no-ops: Cancel with changes asks before it drops them, and New at the layout limit
// says why nothing happens.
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
    canvas()->deleteSelectedWindows();
    answers = {2}; // No: keep editing
    editorButton("ButtonCancel");
    ASSERT_EQ(messages.size(), loadQuestions + 1);
    EXPECT_TRUE(tool->editorShown());
    EXPECT_EQ(document().windowCount(), before - 1) << "the edit is still there";

    answers = {1}; // Yes: discard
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


// A shown main window for editor tests: a 1920 x 1080 screen, a private TEMP, message boxes
// answered from `answers` (their texts kept in `messages`), and a layout opened in the editor.
#pragma once

#include "app/custom_layout_editor_view.hpp"
#include "app/main_window.hpp"
#include "platform/screen_metrics.hpp"
#include "support/main_window_driver.hpp"
#include "ui/framework/message_box.hpp"
#include "ui/views/collection_actions.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

class ShownEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        kiv::platform::setPrimaryScreenSizeOverride(QSize(1920, 1080));
        qputenv("TEMP", temp.path().toUtf8());
        answerMessageBoxes(answers, messages);
        tool = std::make_unique<kiv::app::MainWindow>();
        tool->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tool->window()));
        QApplication::setActiveWindow(tool->window());
    }
    void TearDown() override
    {
        tool.reset();
        kiv::ui::MessageBoxDialog::setShownHook({});
        kiv::platform::setPrimaryScreenSizeOverride(QSize());
    }

    // A new layout in the editor: `record` as layout `number`.
    void openRecord(const kiv::core::CustomLayout &record, long long number = 1)
    {
        tool->runCommand(kiv::views::CollectionCommand::NewLayout);
        editor()->setLayout(number, &record);
        ASSERT_TRUE(tool->editorShown());
    }
    // A new layout in the editor holding `windows` on a monitor of `size`.
    void openLayout(std::vector<kiv::core::WindowRatio> windows,
                    kiv::core::CanvasSize size = {1920, 1080, kiv::core::SeqForm::Tuple})
    {
        kiv::core::CustomLayout record;
        record.layout = kiv::core::LayoutData{size, std::move(windows)};
        openRecord(record);
    }

    kiv::views::CustomLayoutEditor *editor() const { return tool->editorView()->view(); }
    const kiv::editing::LayoutDocument &document() const { return editor()->editorCanvas()->document(); }
    kiv::editing::LayoutDocument &document() { return editor()->editorCanvas()->document(); }
    std::vector<kiv::core::WindowRatio> windows() const { return document().windows(); }

    QTemporaryDir temp;
    std::deque<BoxAnswer> answers; // message box answers in order; the box's default after them
    std::vector<QString> messages;
    std::unique_ptr<kiv::app::MainWindow> tool;
};

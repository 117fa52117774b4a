// Test helpers that drive the editor's main window as a user does: visible buttons, card clicks,
// and a small collection to work on.
#pragma once

#include "app/main_window.hpp"
#include "core/custom_layout.hpp"
#include "ui/framework/message_box.hpp"
#include "support/message_box_answers.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/import_size_dialog.hpp"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

// A shown main window at `size`, even below its smallest laid-out size, as a window manager or a
// small screen gives it; resizes are followed from now on.
inline std::unique_ptr<kiv::app::MainWindow> shownWindowOfSize(QSize size)
{
    auto tool = std::make_unique<kiv::app::MainWindow>();
    tool->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(tool.get()));
    tool->followResizes();
    tool->setMinimumSize(0, 0);
    tool->resize(size);
    QApplication::processEvents();
    return tool;
}

// Two layouts of one window each (the top-left quarter), 1920 x 1080.
inline kiv::core::CustomLayoutList twoLayouts()
{
    kiv::core::CustomLayoutList list;
    for (long long n = 1; n <= 2; ++n) {
        kiv::core::CustomLayout record;
        record.name = kiv::core::customLayoutName(n);
        record.layout = kiv::core::LayoutData{kiv::core::CanvasSize{1920, 1080},
                                              std::vector<kiv::core::WindowRatio>{
                                                  kiv::core::WindowRatio::list(0.0, 0.0, 0.5, 0.5)}};
        list.set(n, std::make_shared<const kiv::core::CustomLayout>(record));
    }
    return list;
}

// Presses and releases the visible button called `name` (views keep hidden twins of some).
inline void clickVisibleButton(QWidget *window, const char *name)
{
    for (auto *b : window->findChildren<QPushButton *>(QString::fromLatin1(name))) {
        if (b->isVisible()) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    FAIL() << "no visible " << name;
}

// A left click on card n of the card list.
inline void clickCard(kiv::app::MainWindow &tool, long long n, Qt::KeyboardModifiers modifiers = {})
{
    kiv::ui::TaggedCanvas *cards = tool.cardCanvas();
    const auto box = cards->bbox(QStringLiteral("NO_%1").arg(n));
    ASSERT_TRUE(box) << n;
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, modifiers, box->center());
}

// Answers every message box with the next of `answers` (the box's default once they run out) and
// keeps its message in `messages`; both must outlive the boxes.
inline void answerMessageBoxes(std::deque<BoxAnswer> &answers, std::vector<QString> &messages)
{
    kiv::ui::MessageBoxDialog::setShownHook([&answers, &messages](kiv::ui::MessageBoxDialog &box) {
        messages.push_back(box.message());
        const BoxAnswer answer = answers.empty() ? box.defaultAnswer() : answers.front();
        if (!answers.empty())
            answers.pop_front();
        answerBoxLater(box, answer);
    });
}

// Answers every import size box with Return on its OK button (the sizes as shown).
inline void acceptImportSizes()
{
    kiv::views::ImportSizeDialog::setShownHook([](kiv::views::ImportSizeDialog &box) {
        QTimer::singleShot(0, &box, [&box] { QTest::keyClick(box.buttonOk, Qt::Key_Return); });
    });
}

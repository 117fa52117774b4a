// A main window on the offscreen platform driven as a user drives it, for tests of the editor and
// the card list together: scripted file dialogs and message boxes, a private TEMP, canvas points
// by monitor fraction, and the edited layout as an edit-data file would hold it.
#pragma once

#include "app/custom_layout_editor_view.hpp"
#include "app/main_window.hpp"
#include "core/layer_row_text.hpp"
#include "core/layout_collection.hpp"
#include "formats/edit_data.hpp"
#include "formats/edit_data_file.hpp"
#include "platform/file_dialog_service.hpp"
#include "platform/screen_metrics.hpp"
#include "support/main_window_driver.hpp"
#include "ui/framework/message_box.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/window_layer_tree.hpp"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

// A window on whole cells of the 40 x 40 grid.
inline kiv::core::WindowRatio cells(int x0, int y0, int x1, int y1)
{
    return kiv::core::WindowRatio::list(x0 / 40.0, y0 / 40.0, x1 / 40.0, y1 / 40.0);
}

// The windows' four values each, for comparing without their list/tuple form.
inline std::vector<std::array<double, 4>> values(const std::vector<kiv::core::WindowRatio> &windows)
{
    std::vector<std::array<double, 4>> out;
    for (const kiv::core::WindowRatio &w : windows)
        out.push_back(w.v);
    return out;
}

inline QByteArray bytesOf(const kiv::core::CustomLayoutList &list)
{
    const std::vector<std::uint8_t> bytes = kiv::formats::writeEditData(list);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

class MainWindowSession : public ::testing::Test {
public: // the command tables drive the fixture
    void SetUp() override
    {
        kiv::platform::setPrimaryScreenSizeOverride(QSize(1920, 1080));
        dialogs = std::make_shared<kiv::platform::ScriptedFileDialogService>();
        kiv::platform::setFileDialogService(dialogs);
        qputenv("TEMP", temp.path().toUtf8());
        answerMessageBoxes(answers, messages);
        acceptImportSizes();
        tool = std::make_unique<kiv::app::MainWindow>();
        tool->setSettingsPath(QStringLiteral("/nonexistent/setup.ini"));
        tool->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tool->window()));
        QApplication::setActiveWindow(tool->window());
    }
    void TearDown() override
    {
        tool.reset();
        kiv::ui::MessageBoxDialog::setShownHook({});
        kiv::views::ImportSizeDialog::setShownHook({});
        kiv::platform::setFileDialogService(nullptr);
        kiv::platform::setPrimaryScreenSizeOverride(QSize());
    }

    // Loads `list` through the Load button, as a user opens a file.
    void load(const kiv::core::CustomLayoutList &list, const char *name = "start.mvdata")
    {
        const QString file = path(name);
        QString error;
        ASSERT_TRUE(kiv::formats::saveEditDataFile(file, list, &error)) << error.toStdString();
        dialogs->answers.push_back(file);
        listButton("ButtonDataLoad");
    }
    QString path(const char *name) const { return temp.path() + QLatin1Char('/') + QString::fromLatin1(name); }

    kiv::views::CustomLayoutEditor *editor() const { return tool->editorView()->view(); }
    kiv::views::CustomLayoutEditorCanvas *canvas() const { return editor()->editorCanvas(); }
    const kiv::editing::LayoutDocument &document() const { return canvas()->document(); }
    const kiv::views::CustomLayoutEditorCanvas &shownCanvas() const { return *canvas(); }
    QWidget *canvasTarget() const { return editor()->canvas()->viewport(); }

    void listButton(const char *name) { clickVisibleButton(tool->window(), name); }
    void editorButton(const char *key) { QTest::mouseClick(editor()->widget(key), Qt::LeftButton); }
    void clickCard(long long n, Qt::KeyboardModifiers modifiers = {}) { ::clickCard(*tool, n, modifiers); }
    // Selects card n and opens it in the editor.
    void openCard(long long n)
    {
        clickCard(n);
        listButton("ButtonLayoutSetting");
        ASSERT_TRUE(tool->editorShown());
    }
    // The canvas point at fractions (fx, fy) of the monitor frame.
    QPoint at(double fx, double fy) const
    {
        const auto &f = shownCanvas().frame();
        return QPoint(int(std::lround(double(f.sx) + fx * double(f.w()))),
                      int(std::lround(double(f.sy) + fy * double(f.h()))));
    }
    void click(QPoint p)
    {
        QTest::mousePress(canvasTarget(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(canvasTarget(), Qt::LeftButton, {}, p);
    }
    // A press at `from`, `steps` motions of `step` each, and the release.
    void drag(QPoint from, QPoint step, int steps)
    {
        QTest::mousePress(canvasTarget(), Qt::LeftButton, {}, from);
        QPoint p = from;
        for (int k = 0; k < steps; ++k) {
            p += step;
            QTest::mouseMove(canvasTarget(), p);
        }
        QTest::mouseRelease(canvasTarget(), Qt::LeftButton, {}, p);
    }

    // The edited layout as an edit-data file would hold it.
    QByteArray editorBytes() const
    {
        kiv::core::CustomLayoutList list;
        list.set(1, kiv::core::decidedRecord(1, canvas()->decisionRecord()));
        return bytesOf(list);
    }
    QByteArray collectionBytes() const { return bytesOf(tool->collection().layouts()); }

    // The canvas and the layer list show the model: one group and one row per window, in order,
    // and the rows of the selected windows selected.
    void expectViewsFollowModel() const
    {
        auto *tree = editor()->layerTree();
        ASSERT_EQ(tree->rowCount(), document().windowCount());
        for (int k = 0; k < document().windowCount(); ++k) {
            const auto row = kiv::core::layerRowText(k, document().windows()[std::size_t(k)], document().referenceSize());
            EXPECT_EQ(tree->rowValues(k).value(3).toStdString(), row.coordinate) << k;
            EXPECT_EQ(tree->rowValues(k).value(1).toStdString(), row.size) << k;
            const auto box = editor()->canvas()->bbox(kiv::views::LayoutCanvasPainter::bodyTag(k));
            ASSERT_TRUE(box) << k;
            EXPECT_NEAR(box->left(), shownCanvas().drawnWindows()[std::size_t(k)].sx, 1.5) << k;
            EXPECT_NEAR(box->top(), shownCanvas().drawnWindows()[std::size_t(k)].sy, 1.5) << k;
        }
        EXPECT_TRUE(editor()->canvas()->findWithTag(kiv::views::LayoutCanvasPainter::bodyTag(document().windowCount())).isEmpty());
        std::vector<int> chosen = canvas()->selection();
        std::sort(chosen.begin(), chosen.end());
        EXPECT_EQ(tree->selectedRows(), QList<int>(chosen.begin(), chosen.end()));
    }
    // The cards drawn selected, by card number.
    std::vector<long long> drawnSelection() const
    {
        std::vector<long long> cards;
        kiv::ui::TaggedCanvas *c = tool->cardCanvas();
        for (long long n = 1; n <= 80; ++n) {
            for (int id : c->findWithTag(QStringLiteral("NO_%1").arg(n))) {
                if (c->hasTag(id, QStringLiteral("selected_select"))) {
                    cards.push_back(n);
                    break;
                }
            }
        }
        return cards;
    }
    void keys(QKeySequence sequence) { QTest::keySequence(tool->window(), sequence); }

    QTemporaryDir temp;
    std::shared_ptr<kiv::platform::ScriptedFileDialogService> dialogs;
    std::deque<BoxAnswer> answers; // message box answers in order; the box's default after them
    std::vector<QString> messages;
    std::unique_ptr<kiv::app::MainWindow> tool;
};


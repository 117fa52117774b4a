// Every visible control of the card list, the editor and the message box, walked in both size
// modes, at two window widths and in both languages with the installed fonts: no two sibling controls overlap, no
// control reaches out of its parent, and no label's, button's or combo box's text is cut.
#include "platform/fonts.hpp"
#include "support/test_language.hpp"
#include "ui/framework/message_box.hpp"
#include "support/message_box_answers.hpp"
#include "ui/framework/message_box_fit.hpp"
#include "ui/views/collection_actions.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/card_list_view.hpp"

#include "support/control_walk.hpp"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace kiv;
using kiv::test::comboField;
using kiv::test::layoutFaults;

namespace {

// Without KIV_TEST_MISSING_FONTS the Japanese font names are substituted as the editor does at
// start; with it they are left to the toolkit's fallback, as on a machine that lacks the fonts.
void setUpFonts()
{
    static const bool done = [] {
        if (qEnvironmentVariableIsEmpty("KIV_TEST_MISSING_FONTS"))
            platform::installFontSubstitutions();
        return true;
    }();
    (void)done;
}

class NullOwner : public views::ViewOwner {
public:
    QAction *collectionAction(views::CollectionCommand command) const override { return actions.action(command); }
    void decideLayout(const core::DecisionRecord &) override {}
    void cancelLayout() override {}
    void filterByDivision(const std::string &) override {}
    void filterByName(const std::string &) override {}
    void unbindLeftButton() override {}
    void rebindLeftButton() override {}
    QWidget *mainWindow() const override { return window; }
    QWidget *window = nullptr;

private:
    QWidget actionHost;
    views::CollectionActions actions{&actionHost};
};

struct Setting {
    const char *mode;
    int width;
    int height;
    const char *language = "ja";
};

std::string settingName(const ::testing::TestParamInfo<Setting> &info)
{
    return std::string(info.param.mode) + "_" + std::to_string(info.param.width) + "_" + info.param.language;
}

class TextFit : public ::testing::TestWithParam<Setting> {
protected:
    void SetUp() override
    {
        setUpFonts();
        language.emplace(QString::fromLatin1(GetParam().language));
        ASSERT_TRUE(language->ok());
        owner.window = &window;
        window.resize(GetParam().width, GetParam().height);
        main = std::make_unique<ui::ScreenLayout>(core::STANDARD_SIZE, true);
        main->setLayoutSize(main->screenSizeMode);
        frames = main->createMainFrame(&window);
    }
    void TearDown() override { ui::MessageBoxDialog::setShownHook({}); }

    // Shows the window and gives every view the work area of the chosen size.
    void showAtSize(ui::WorkArea &view)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        frames = main->resizeAreas(GetParam().width, GetParam().height);
        view.frameResize(frames.at("WORK_AREA"));
        QCoreApplication::processEvents();
    }

    std::optional<ScopedTestLanguage> language;
    QWidget window;
    NullOwner owner;
    std::unique_ptr<ui::ScreenLayout> main;
    ui::AreaFrameMap frames;
};

TEST_P(TextFit, CardListControlsFit)
{
    const core::ColorPattern pattern =
        core::ScreenColors().getColorPattern(std::string("STANDARD")).value_or(core::ColorPattern{});
    auto *cards = new views::CardListView(owner, GetParam().mode, pattern);
    // The page takes the work area, as the main window's page stack gives it.
    frames.at("WORK_AREA").inFrame->layout()->addWidget(cards);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const QStringList faults = layoutFaults(&window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();

    // The division box: 18 characters as wide as "0", clear of the filter button's left edge.
    QComboBox *combo = cards->divisionBox();
    EXPECT_GE(comboField(combo).width(), 18 * combo->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    EXPECT_LE(combo->geometry().right(), cards->filterButton()->x());
}

TEST_P(TextFit, EditorControlsFitWithEveryNumberAndAspect)
{
    views::CustomLayoutEditor view(owner, frames.at("WORK_AREA"), GetParam().mode);
    view.placeInFrame(view.createScreen());
    view.setLayout(core::MV_CUSTOM_LAYOUT_LIMIT, nullptr);
    showAtSize(view);
    auto *reference = qobject_cast<QComboBox *>(view.widget("ComboReference"));
    ASSERT_TRUE(reference);
    for (int row = 0; row < reference->count(); ++row) {
        reference->setCurrentIndex(row);
        view.onButtonParamDecisionClicked();
        const QStringList faults = layoutFaults(&window);
        EXPECT_TRUE(faults.isEmpty()) << reference->currentText().toStdString() << ":\n"
                                      << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// The longest texts the program shows in its message box, and the shapes that broke it.
TEST_P(TextFit, MessageBoxShowsEveryLineUncutAndStaysOnScreen)
{
    window.show();
    QString path = QStringLiteral("/home/operator");
    while (path.size() < 300)
        path += QStringLiteral("/Multiview layouts");
    path = path.left(290) + QStringLiteral("/a.mvdata");
    const struct {
        const char *what;
        QString message;
        bool elided = false; // more lines than the screen holds
    } messages[] = {
        {"the 32-window limit", QString::fromUtf8("Window数は32を超えることはできません。")},
        {"a failed save with a 300-character path",
         QString::fromUtf8("レイアウト編集データを保存できませんでした。\n") + QStringLiteral("cannot write ") + path +
             QStringLiteral(": Permission denied")},
        {"a failed export naming a long layout",
         QString::fromUtf8("レイアウトデータを保存できませんでした。\n") +
             QStringLiteral("layout 80 \"%1\": its thumbnail %1.png would overwrite another layout's")
                 .arg(QString(60, QChar(0x91CE)))},
        {"a 50-column line of capitals", QStringLiteral("WINDOW LAYOUT PACKAGES CANNOT BE WRITTEN TO FOLDER")},
        {"seven lines", QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix\nseven")},
        {"a name of any length", QStringLiteral("layout 1 \"") + QString(5000, QLatin1Char('M')) + QLatin1Char('"'),
         true},
    };
    for (const auto &m : messages) {
        SCOPED_TRACE(m.what);
        QStringList faults;
        QString shown;
        QSize size;
        ui::MessageBoxDialog::setShownHook([&](ui::MessageBoxDialog &box) {
            QCoreApplication::processEvents();
            faults = layoutFaults(&box);
            shown = box.messageLabel()->text();
            size = box.size();
            answerBoxLater(box, BoxAnswer::Ok);
        });
        ui::MessageBoxDialog box(&window, ui::MessageBoxDialog::Icon::Error, QString::fromUtf8("エラー"), m.message,
                                 ui::MessageBoxDialog::Buttons::Ok, core::normalizeSizeMode(GetParam().mode));
        EXPECT_EQ(box.ask(), BoxAnswer::Ok);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        EXPECT_LE(size.width(), screen.width());
        EXPECT_LE(size.height(), screen.height());
        // Every wrapped line is shown; where the screen cannot hold them all, the first and the
        // last are kept with "…" between.
        const QStringList wrapped = ui::MessageBoxDialog::wrapMessage(m.message).split(QLatin1Char('\n'));
        if (!m.elided) {
            EXPECT_EQ(shown, wrapped.join(QLatin1Char('\n')));
        } else {
            const QStringList lines = shown.split(QLatin1Char('\n'));
            EXPECT_LT(lines.size(), wrapped.size());
            EXPECT_EQ(lines.front(), wrapped.front());
            EXPECT_EQ(lines.back(), wrapped.back());
            EXPECT_TRUE(lines.contains(QString(QChar(0x2026)))) << shown.toStdString();
        }
    }
}

// The message's room: the written column where it suffices, the measured text where it is
// larger, and never more than the largest room: wider lines are elided in the middle, and
// surplus lines give way to "…" between the first and the last.
TEST(MessageFit, GrowsToTheTextAndElidesOnlyPastTheLargestRoom)
{
    const QFontMetrics fm(QApplication::font());
    const QSize column(200, 3 * fm.lineSpacing());
    const QSize largest(600, 8 * fm.lineSpacing());
    const QString wide = QString(200, QLatin1Char('m')) + QStringLiteral("END");
    QStringList many;
    for (int i = 1; i <= 40; ++i)
        many << QStringLiteral("line %1").arg(i);

    ui::MessageFit fit = ui::fitMessage(QStringLiteral("short"), fm, column, largest);
    EXPECT_EQ(fit.text, QStringLiteral("short"));
    EXPECT_EQ(fit.textSize, column);

    const QString longer = QString(40, QLatin1Char('m'));
    ASSERT_GT(fm.horizontalAdvance(longer), column.width());
    fit = ui::fitMessage(longer + QStringLiteral("\na\nb\nc\nd"), fm, column, largest);
    EXPECT_EQ(fit.text, longer + QStringLiteral("\na\nb\nc\nd"));
    EXPECT_EQ(fit.textSize.width(), fm.horizontalAdvance(longer));
    EXPECT_GT(fit.textSize.height(), column.height());

    fit = ui::fitMessage(QStringLiteral("first\n") + wide, fm, column, largest);
    const QStringList lines = fit.text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("first"));
    EXPECT_TRUE(lines[1].startsWith(QLatin1Char('m')) && lines[1].endsWith(QStringLiteral("END")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QChar(0x2026)));
    EXPECT_LE(fit.textSize.width(), largest.width());

    fit = ui::fitMessage(many.join(QLatin1Char('\n')), fm, column, largest);
    const QStringList kept = fit.text.split(QLatin1Char('\n'));
    EXPECT_LE(fit.textSize.height(), largest.height());
    EXPECT_LT(kept.size(), many.size());
    EXPECT_EQ(kept.front(), many.front());
    EXPECT_EQ(kept.back(), many.back());
    EXPECT_EQ(kept.count(QString(QChar(0x2026))), 1);
}

INSTANTIATE_TEST_SUITE_P(SizeModesAndWidths, TextFit,
                         ::testing::Values(Setting{core::STANDARD_SIZE, 1880, 1000},
                                           Setting{core::STANDARD_SIZE, 2560, 1400},
                                           Setting{core::MAGNIFY_SIZE, 1880, 1000},
                                           Setting{core::MAGNIFY_SIZE, 2560, 1400},
                                           Setting{core::STANDARD_SIZE, 1880, 1000, "en"},
                                           Setting{core::STANDARD_SIZE, 2560, 1400, "en"},
                                           Setting{core::MAGNIFY_SIZE, 1880, 1000, "en"},
                                           Setting{core::MAGNIFY_SIZE, 2560, 1400, "en"}),
                         settingName);

} // namespace

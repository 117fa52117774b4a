// The editor in the user's language, walked through the main window as a user meets it: the card
// list, the editor with its menus, the number entry, the message boxes and the file dialogs.
// - In English no Japanese letter shows anywhere.
// - In Japanese the texts a user meets are the Japanese ones (a sample of them is looked for).
// - With a translator that marks every text it is asked for, every text shown is marked: a text
//   that reaches the screen without tr() fails here.
#include "app/custom_layout_editor_view.hpp"
#include "app/main_window.hpp"
#include "platform/file_dialog_service.hpp"
#include "platform/screen_metrics.hpp"
#include "support/main_window_driver.hpp"
#include "support/test_language.hpp"
#include "ui/framework/message_box.hpp"
#include "support/message_box_answers.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/window_layer_tree.hpp"
#include "ui/views/window_number_dialog.hpp"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

using kiv::core::CustomLayout;
using kiv::core::LayoutData;
using kiv::core::WindowRatio;
using kiv::ui::MessageBoxDialog;
using kiv::views::WindowNumberDialog;

namespace {

bool isJapaneseLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x30FF)     // CJK punctuation, hiragana, katakana
           || (u >= 0x3400 && u <= 0x9FFF)  // kanji
           || (u >= 0xFF00 && u <= 0xFFEF); // full-width forms
}

bool hasJapanese(const QString &text)
{
    return std::any_of(text.begin(), text.end(), isJapaneseLetter);
}

struct Shown {
    QString where;
    QString text;
};

void add(std::vector<Shown> &out, const QObject *owner, const char *what, const QString &text)
{
    if (!text.isEmpty())
        out.push_back({QString::fromLatin1(owner->metaObject()->className()) + QLatin1Char(' ') + owner->objectName() +
                           QLatin1Char(' ') + QLatin1String(what),
                       text});
}

void addActions(std::vector<Shown> &out, const QWidget *w)
{
    for (const QAction *action : w->actions()) {
        add(out, action, "text", action->text());
        add(out, action, "tooltip", action->toolTip());
    }
}

// Every text a user can read in `root` and below, shown yet or not: labels, buttons, tooltips (the
// program's own popups and Qt's), window titles, list headings, and the entries of menus and of
// the actions the widgets carry. The entries of combo boxes are data (sizes, numbers) and left out.
std::vector<Shown> textsIn(const QWidget *root)
{
    std::vector<Shown> out;
    QList<const QWidget *> widgets = root->findChildren<const QWidget *>();
    widgets.prepend(root);
    for (const QWidget *w : widgets) {
        if (const auto *label = qobject_cast<const QLabel *>(w))
            add(out, w, "text", label->text());
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            add(out, w, "text", button->text());
        add(out, w, "popup", w->property("kivPopupMessage").toString());
        add(out, w, "tooltip", w->toolTip());
        if (w->isWindow())
            add(out, w, "title", w->windowTitle());
        if (const auto *view = qobject_cast<const QAbstractItemView *>(w); view && view->model())
            for (int c = 0; c < view->model()->columnCount(); ++c)
                add(out, w, "heading", view->model()->headerData(c, Qt::Horizontal).toString());
        addActions(out, w);
    }
    return out;
}

// Marks every text it is asked for: the program's own with ⟪ ⟫, Qt's own (undo, standard
// dialogs) with ⟦ ⟧.
class MarkingTranslator : public QTranslator {
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (!source)
            return {};
        const bool qt = QByteArray(context).startsWith('Q');
        return (qt ? QStringLiteral("\u27E6") : QStringLiteral("\u27EA")) + QString::fromUtf8(source) +
               (qt ? QStringLiteral("\u27E7") : QStringLiteral("\u27EB"));
    }
    bool isEmpty() const override { return false; }
};

// A layout of `count` windows, one cell high each, down the left edge.
std::vector<WindowRatio> windowColumn(int count)
{
    std::vector<WindowRatio> windows;
    for (int i = 0; i < count; ++i)
        windows.push_back(WindowRatio::list(0.0, i / 40.0, 0.1, (i + 1) / 40.0));
    return windows;
}

// The main window in one language, driven through every place that shows a text.
class LanguageWalk {
public:
    explicit LanguageWalk(const QString &language)
    {
        if (language == QLatin1String("mark")) {
            m_language.emplace(QStringLiteral("en"));
            m_marking = std::make_unique<MarkingTranslator>();
            QCoreApplication::installTranslator(m_marking.get());
        } else {
            m_language.emplace(language);
            EXPECT_TRUE(m_language->ok()) << language.toStdString();
        }
        kiv::platform::setPrimaryScreenSizeOverride(QSize(1920, 1080));
        m_dialogs = std::make_shared<kiv::platform::ScriptedFileDialogService>();
        kiv::platform::setFileDialogService(m_dialogs);
        qputenv("TEMP", m_temp.path().toUtf8());
        MessageBoxDialog::setShownHook([this](MessageBoxDialog &box) {
            collect(textsIn(&box));
            add(m_texts, &box, "message", box.message());
            m_messages.push_back(box.message());
            const BoxAnswer answer = m_answers.empty() ? box.defaultAnswer() : m_answers.front();
            if (!m_answers.empty())
                m_answers.pop_front();
            answerBoxLater(box, answer);
        });
        m_tool = std::make_unique<kiv::app::MainWindow>();
        m_tool->setSettingsPath(QStringLiteral("/nonexistent/setup.ini"));
        m_tool->window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_tool->window()));
    }
    ~LanguageWalk()
    {
        m_tool.reset();
        WindowNumberDialog::setShownHook({});
        MessageBoxDialog::setShownHook({});
        kiv::platform::setFileDialogService(nullptr);
        kiv::platform::setPrimaryScreenSizeOverride(QSize());
        if (m_marking)
            QCoreApplication::removeTranslator(m_marking.get());
    }
    LanguageWalk(const LanguageWalk &) = delete;
    LanguageWalk &operator=(const LanguageWalk &) = delete;

    // Walks every place; `withFiles` adds a refused file, whose reason comes from the file itself.
    void walk(bool withFiles)
    {
        collect(textsIn(m_tool->window()));

        // The editor with a full layout: its bars, list, menus and the 32-window box.
        openLayout(windowColumn(32));
        collect(textsIn(m_tool->window()));
        QTest::mouseClick(editor()->widget("ButtonWindowNewOnEdit"), Qt::LeftButton);

        // The number entry of window [1], and every refusal it can give.
        bool entryShown = false;
        WindowNumberDialog::setShownHook([&](WindowNumberDialog &entry) {
            entryShown = true;
            collect(textsIn(entry.window()));
            QTimer::singleShot(0, &entry, [&entry] { QTest::keyClick(entry.window(), Qt::Key_Escape); });
        });
        const QRect row = editor()->layerTree()->rowRect(0);
        QTest::mouseClick(editor()->layerTree()->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(editor()->layerTree()->viewport(), Qt::LeftButton, {}, row.center());
        WindowNumberDialog::setShownHook({});
        EXPECT_TRUE(entryShown);
        using kiv::core::PixelEntryError;
        using kiv::core::PixelField;
        for (PixelField field : {PixelField::X, PixelField::Y, PixelField::Width, PixelField::Height})
            for (auto kind : {PixelEntryError::Missing, PixelEntryError::UnderOnePixel, PixelEntryError::OutsideMonitor})
                add(m_texts, editor(), "entry error",
                    WindowNumberDialog::errorMessage(PixelEntryError{kind, field}, {1920, 1080, {}}));

        // The template question (Yes replaces the windows: work to lose).
        m_answers = {BoxAnswer::Yes};
        editor()->onTemplateMenuSelected(3);

        // Leaving with unsaved work asks; Cancel stays.
        m_answers = {BoxAnswer::Cancel};
        m_tool->window()->close();

        if (withFiles) {
            const QString broken = m_temp.path() + QStringLiteral("/broken.mvdata");
            QFile file(broken);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not an edit-data file");
            file.close();
            m_answers = {BoxAnswer::Yes}; // discard the template's windows
            editor()->onButtonCancelClicked();
            m_dialogs->answers.push_back(broken);
            m_tool->runCommand(kiv::views::CollectionCommand::Load);
            m_dialogs->answers.push_back(QString()); // the package dialog, cancelled
            m_tool->runCommand(kiv::views::CollectionCommand::Import);
            for (const auto &request : m_dialogs->asked) {
                add(m_texts, m_tool.get(), "file dialog title", request.title);
                add(m_texts, m_tool.get(), "file dialog filter", request.filter);
            }
        }
    }

    const std::vector<Shown> &texts() const { return m_texts; }
    const std::vector<QString> &messages() const { return m_messages; }
    // Whether `text` is shown; a message box may have broken its lines elsewhere.
    bool shows(const QString &text) const
    {
        const auto joined = [](QString t) { return t.remove(QLatin1Char('\n')); };
        return std::any_of(m_texts.begin(), m_texts.end(),
                           [&](const Shown &s) { return joined(s.text) == joined(text); });
    }

private:
    kiv::views::CustomLayoutEditor *editor() const { return m_tool->editorView()->view(); }
    void openLayout(std::vector<WindowRatio> windows)
    {
        m_tool->runCommand(kiv::views::CollectionCommand::NewLayout);
        CustomLayout record;
        record.layout = LayoutData{kiv::core::CanvasSize{1920, 1080, kiv::core::SeqForm::Tuple}, std::move(windows)};
        editor()->setLayout(1, &record);
        EXPECT_TRUE(m_tool->editorShown());
    }
    void collect(const std::vector<Shown> &more) { m_texts.insert(m_texts.end(), more.begin(), more.end()); }

    std::optional<ScopedTestLanguage> m_language;
    std::unique_ptr<MarkingTranslator> m_marking;
    QTemporaryDir m_temp;
    std::shared_ptr<kiv::platform::ScriptedFileDialogService> m_dialogs;
    std::unique_ptr<kiv::app::MainWindow> m_tool;
    std::deque<BoxAnswer> m_answers;
    std::vector<QString> m_messages;
    std::vector<Shown> m_texts;
};

// Texts a user meets, in English and in Japanese.
struct Pair {
    const char *english;
    const char *japanese;
};
const Pair TODAYS_TEXTS[] = {
    {"Add a new layout", "レイアウト新規追加"},
    {"Copy the selected layout", "レイアウト複製"},
    {"Delete the selected layouts", "レイアウト削除"},
    {"Edit the selected layout", "レイアウト設定"},
    {"Filter", "絞り込み"},
    {"OK", "決定"},
    {"Apply", "決定"},
    {"Cancel", "キャンセル"},
    {"Add a new window", "ウィンドウ新規追加"},
    {"Delete the selected windows", "ウィンドウ削除"},
    {"Place from a template", "テンプレートから配置"},
    {"Arrange the selected windows", "選択したウィンドウを整列"},
    {"Move up a layer", "レイヤー上層へ"},
    {"Move down a layer", "レイヤー下層へ"},
    {"Show or hide the grid lines", "グリッド線のON・OFF"},
    {"Show or hide the division guide lines", "分割ガイド線のON・OFF"},
    {"Canvas aspect ratio: 16:9(1.78)", "キャンバスのアスペクト比: 16:9(1.78)"},
    {"Confirm", "確認"},
    {"A layout cannot have more than 32 windows.", "Window数は32を超えることはできません。"},
    {"Replace the windows being edited with the template \"3 x 3\"?",
     "編集中のウィンドウをテンプレート「3 x 3 分割」で置き換えます。よろしいですか？"},
    {"There are unsaved changes.\nSave them before quitting?", "保存されていない変更があります。\n終了する前に保存しますか？"},
    {"Error", "エラー"},
    {"Layout Edit Data", "レイアウト編集データ"},
    {"Layout Package", "レイアウトデータ"},
    // English on a Japanese desktop until the editor spoke Japanese throughout.
    {"Save Layout", "レイアウトを保存"},
    {"Window Layer", "ウィンドウレイヤー"},
    {"Show Grid Line", "グリッド線を表示"},
    {"Custom Layout No.1", "カスタムレイアウト No.1"},
    {"Mulitiview Data files (*.mvdata)", "マルチビューデータ ファイル (*.mvdata)"},
    {"MVlayout files (*.mvpak)", "MVlayout ファイル (*.mvpak)"},
};

class UiLanguage : public ::testing::TestWithParam<const char *> {};

TEST_P(UiLanguage, EveryPlaceShowsItsTextsInTheLanguage)
{
    const QString language = QString::fromLatin1(GetParam());
    const bool english = language == QLatin1String("en");
    LanguageWalk walk(language);
    walk.walk(true);
    ASSERT_GT(walk.texts().size(), 100u);
    QStringList messages;
    for (const QString &m : walk.messages())
        messages << m;
    ASSERT_EQ(walk.messages().size(), 5u) << "the window limit, the template, the close question, the discard "
                                             "question, the load error:\n"
                                          << messages.join(QStringLiteral("\n--\n")).toStdString();

    for (const Pair &pair : TODAYS_TEXTS) {
        const QString expected = QString::fromUtf8(english ? pair.english : pair.japanese);
        EXPECT_TRUE(walk.shows(expected)) << expected.toStdString();
    }
    // The reason of a refused file comes after the translated headline.
    EXPECT_TRUE(walk.messages().back().startsWith(english ? QStringLiteral("The layout edit data could not be loaded.\n")
                                                          : QString::fromUtf8("レイアウト編集データを読み込めませんでした。\n")))
        << walk.messages().back().toStdString();
    if (english) {
        for (const Shown &shown : walk.texts())
            EXPECT_FALSE(hasJapanese(shown.text)) << shown.where.toStdString() << ": " << shown.text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EnglishAndJapanese, UiLanguage, ::testing::Values("en", "ja"));

// What is left of a text once its marked parts are taken out holds no letter: every word came
// through a translation.
TEST(UiLanguageMarks, EveryShownTextComesThroughATranslation)
{
    LanguageWalk walk(QStringLiteral("mark"));
    walk.walk(false);
    // Innermost first: a translated text may hold translated parts.
    const QRegularExpression marked(QStringLiteral("\u27EA[^\u27EA\u27EB]*\u27EB|\u27E6[^\u27E6\u27E7]*\u27E7"));
    const QRegularExpression letter(QStringLiteral("\\p{L}"));
    for (const Shown &shown : walk.texts()) {
        QString rest = shown.text;
        for (QString before; before != rest;) {
            before = rest;
            rest.remove(marked);
        }
        EXPECT_FALSE(rest.contains(letter)) << shown.where.toStdString() << ": " << shown.text.toStdString();
    }
}

} // namespace

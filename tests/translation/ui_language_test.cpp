// The language choice (the user's request, else the first of the desktop's languages the editor
// has, else English), the setup file's request, and the switch that installs a translation.
#include "support/test_language.hpp"
#include "translation/ui_language.hpp"

#include <QCoreApplication>

#include <gtest/gtest.h>

using kiv::translation::chooseLanguage;
using kiv::translation::languageInSettings;

namespace {

TEST(UiLanguage, TheRequestWinsThenTheFirstDesktopLanguageTheEditorHas)
{
    const struct {
        const char *requested;
        QStringList desktop;
        const char *chosen;
    } cases[] = {
        {"", {QStringLiteral("ja-JP"), QStringLiteral("en-US")}, "ja"},
        {"", {QStringLiteral("en-GB"), QStringLiteral("ja")}, "en"},
        {"", {QStringLiteral("de-DE"), QStringLiteral("ja-JP")}, "ja"},
        {"", {QStringLiteral("ja_JP.UTF-8")}, "ja"},
        {"", {QStringLiteral("JA")}, "ja"},
        {"", {QStringLiteral("de-DE"), QStringLiteral("fr")}, "en"},
        {"", {QStringLiteral("C")}, "en"},
        {"", {}, "en"},
        {"en", {QStringLiteral("ja-JP")}, "en"},
        {"ja", {QStringLiteral("en-US")}, "ja"},
        {"de", {QStringLiteral("ja-JP")}, "ja"}, // a language the editor lacks counts as no request
        {"jap", {QStringLiteral("en")}, "en"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(chooseLanguage(QString::fromLatin1(c.requested), c.desktop), QString::fromLatin1(c.chosen))
            << c.requested << " " << c.desktop.join(QLatin1Char(',')).toStdString();
}

TEST(UiLanguage, TheSetupFileAsksInItsEditorSection)
{
    const struct {
        const char *text;
        const char *language;
    } cases[] = {
        {"[editor]\nlanguage = ja\n", "ja"},
        {"[image]\nback_color = (1,2,3)\n[editor]\nLanguage:  EN \n", "en"},
        {"[DEFAULT]\nlanguage = ja\n[editor]\n", "ja"},
        {"[image]\nlanguage = ja\n", ""},
        {"[editor]\n", ""},
        {"", ""},
        {"language = ja\n", ""},             // before any section: a broken file
        {"[editor]\nlanguage = ja\nlanguage = en\n", ""}, // a key twice: a broken file
    };
    for (const auto &c : cases)
        EXPECT_EQ(languageInSettings(c.text), QString::fromLatin1(c.language)) << c.text;
}

TEST(UiLanguage, TheSwitchTranslatesAndPutsEnglishBack)
{
    const char *context = "kiv::app::CloseGuard";
    const char *source = "Confirm";
    {
        const ScopedTestLanguage japanese(QStringLiteral("ja"));
        ASSERT_TRUE(japanese.ok());
        EXPECT_EQ(testLanguage().language(), QStringLiteral("ja"));
        EXPECT_EQ(QCoreApplication::translate(context, source), QString::fromUtf8("確認"));
        // Qt's own texts come in Japanese too where the system has them.
        EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
    {
        const ScopedTestLanguage english(QStringLiteral("en"));
        ASSERT_TRUE(english.ok());
        EXPECT_EQ(QCoreApplication::translate(context, source), QStringLiteral("Confirm"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
    kiv::translation::LanguageSwitch unknown;
    EXPECT_FALSE(unknown.use(QStringLiteral("de")));
    EXPECT_EQ(unknown.language(), QStringLiteral("en"));
}

} // namespace

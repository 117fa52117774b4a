/*
 * Works out which interface languages can be used, picks one of them and swaps the running
 * application's translators to match. availableLanguages scans the folders of translationFolders
 * on each call, and a file name alone makes a language count as available; whether the file loads
 * shows only in LanguageSwitch::use. Codes are compared exactly, so text from the settings and the
 * desktop is lowered first. LanguageSwitch owns the translators it installs and drops them before
 * each change, so a failed change ends in English.
 */
#include "translation/ui_language.hpp"

#include "formats/settings_file.hpp"
#include "platform/paths.hpp"
#include "platform/resources.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <optional>
#include <string>

namespace kiv::translation {

namespace {

// "ja-JP", "ja_JP.UTF-8" and "JA" all name Japanese.
QString languageOf(const QString &uiLanguage)
{
    // The cuts work in any combination: "ja_JP.UTF-8" becomes "ja_JP.UTF" and then "ja", while
    // "C.UTF-8" becomes "C.UTF" and needs the last cut at the dot to give "c".
    QString language = uiLanguage.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
    return language.section(QLatin1Char('.'), 0, 0).toLower();
}

} // namespace

QStringList availableLanguages()
{
    // English is in the code; every other language is a translation file that was built or installed.
    QStringList languages{QString::fromLatin1(ENGLISH)};
    const QString prefix = QString::fromLatin1(TRANSLATION_FILE_BASE) + QLatin1Char('_');
    for (const QString &folder : translationFolders())
        for (const QString &file : QDir(folder).entryList({prefix + QStringLiteral("*.qm")}, QDir::Files)) {
            // For kiv_mv_layout_editor_ja.qm the prefix goes first, leaving "ja.qm", and dropping
            // three characters leaves "ja". A language found in both folders is listed once.
            const QString language = file.mid(prefix.size()).chopped(3);
            if (!language.isEmpty() && !languages.contains(language))
                languages << language;
        }
    return languages;
}

bool isAvailableLanguage(const QString &language)
{
    return availableLanguages().contains(language);
}

QString chooseLanguage(const QString &requested, const QStringList &uiLanguages)
{
    if (isAvailableLanguage(requested))
        return requested;
    // English is in the list at all times, so "en-US" ahead of "ja-JP" ends the search with
    // English.
    for (const QString &uiLanguage : uiLanguages) {
        const QString language = languageOf(uiLanguage);
        if (isAvailableLanguage(language))
            return language;
    }
    return QString::fromLatin1(ENGLISH);
}

QString languageInSettings(std::string_view settingsText)
{
    std::string error;
    const std::optional<formats::IniDocument> document = formats::IniDocument::parse(settingsText, &error);
    if (!document)
        return {};
    std::optional<std::string> value;
    if (!document->get("editor", "language", &value, &error) || !value)
        return {};
    return QString::fromStdString(*value).trimmed().toLower();
}

QStringList translationFolders()
{
    return {platform::joinPath(platform::installDataFolder(), QStringLiteral("translations")),
            QStringLiteral(":/i18n")};
}

LanguageSwitch::LanguageSwitch() = default;

LanguageSwitch::~LanguageSwitch()
{
    removeAll();
}

void LanguageSwitch::removeAll()
{
    for (const auto &translator : m_installed)
        QCoreApplication::removeTranslator(translator.get());
    m_installed.clear();
    m_language = QString::fromLatin1(ENGLISH);
}

bool LanguageSwitch::use(const QString &language)
{
    // The old translators go before the new language is checked, so each path that returns false
    // leaves the texts and m_language at English.
    removeAll();
    if (!isAvailableLanguage(language) || language == QLatin1String(ENGLISH))
        return isAvailableLanguage(language);

    const QString fileName = QString::fromLatin1(TRANSLATION_FILE_BASE) + QLatin1Char('_') + language;
    auto own = std::make_unique<QTranslator>();
    bool found = false;
    for (const QString &folder : translationFolders())
        if (own->load(fileName, folder)) {
            found = true;
            // The first folder that loads wins, so an installed file takes precedence over the
            // copy built into the program.
            break;
        }
    if (!found)
        return false;
    // Qt's own texts (standard dialogs, context menus) where the system has their translation.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        m_installed.push_back(std::move(qt));
    }
    // Qt asks the translator installed last first, so the program's own texts go in after Qt's and
    // win where both translate the same one.
    QCoreApplication::installTranslator(own.get());
    m_installed.push_back(std::move(own));
    m_language = language;
    return true;
}

} // namespace kiv::translation

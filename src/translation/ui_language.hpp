// The language the editor speaks: English (the texts in the code) or Japanese (a translation file).
// The user's choice wins (--language, or "language" in the setup file's "editor" section); without
// one, the first of the desktop's languages that the editor has.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <string_view>
#include <vector>

class QTranslator;

namespace kiv::translation {

// The base name of the program's translation files: kiv_mv_layout_editor_ja.qm.
inline constexpr char TRANSLATION_FILE_BASE[] = "kiv_mv_layout_editor";
inline constexpr char ENGLISH[] = "en";

// The languages the editor has, English first: English and every language whose translation file
// is built into the program or installed.
QStringList availableLanguages();
bool isAvailableLanguage(const QString &language);

// `requested` when it names an available language; otherwise the first of `uiLanguages` (as
// QLocale::uiLanguages() gives them: "ja-JP", "en", "de_DE", "C") whose language is available;
// English when none is.
QString chooseLanguage(const QString &requested, const QStringList &uiLanguages);

// The language asked for in the setup file's text ("[editor]" / "language = ja"), or empty when
// the text asks for none or cannot be read (the thumbnail settings report a broken file).
QString languageInSettings(std::string_view settingsText);

// Where the .qm files are looked for, in order: the installed data folder's "translations", then
// the copies built into the program.
QStringList translationFolders();

// Installs the translators of one language on the running application and removes them again
// when destroyed or when another language is chosen. English needs none.
class LanguageSwitch {
public:
    LanguageSwitch();
    ~LanguageSwitch();
    LanguageSwitch(const LanguageSwitch &) = delete;
    LanguageSwitch &operator=(const LanguageSwitch &) = delete;

    // False when the program's own translation of an available language was not found (the texts
    // then stay English).
    bool use(const QString &language);
    const QString &language() const { return m_language; }

private:
    void removeAll();

    QString m_language = QString::fromLatin1(ENGLISH);
    std::vector<std::unique_ptr<QTranslator>> m_installed;
};

} // namespace kiv::translation

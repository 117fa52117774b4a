// The language switch every Qt test program shares: main() chooses the suite's language, and a
// test that walks both languages switches it (and puts it back).
#pragma once

#include "translation/ui_language.hpp"

#include <QString>

inline kiv::translation::LanguageSwitch &testLanguage()
{
    static kiv::translation::LanguageSwitch language;
    return language;
}

// Uses `language` for one scope, then the suite's language again.
class ScopedTestLanguage {
public:
    explicit ScopedTestLanguage(const QString &language) : m_before(testLanguage().language())
    {
        m_ok = testLanguage().use(language);
    }
    ~ScopedTestLanguage() { testLanguage().use(m_before); }
    ScopedTestLanguage(const ScopedTestLanguage &) = delete;
    ScopedTestLanguage &operator=(const ScopedTestLanguage &) = delete;
    bool ok() const { return m_ok; }

private:
    QString m_before;
    bool m_ok = false;
};

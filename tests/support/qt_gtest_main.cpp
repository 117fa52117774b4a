// Test entry for programs that need a QApplication: offscreen unless the caller chose a platform,
// HOME and the XDG folders in a temporary folder, and the Japanese texts the tests were written
// against (KIV_TEST_LANGUAGE chooses another; a test may switch with ScopedTestLanguage).
#include "support/test_home.hpp"
#include "support/test_language.hpp"

#include <QApplication>

#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    const TestHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString language = qEnvironmentVariable("KIV_TEST_LANGUAGE", QStringLiteral("ja"));
    if (!testLanguage().use(language)) {
        std::fprintf(stderr, "no translation for \"%s\"\n", qPrintable(language));
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    testLanguage().use(QStringLiteral("en")); // its translators go before the application does
    return result;
}

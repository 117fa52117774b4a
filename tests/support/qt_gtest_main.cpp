// Test entry for programs that need a QApplication: offscreen unless the caller chose a platform,
// HOME and the XDG folders in a temporary folder.
#include "support/test_home.hpp"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    const TestHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

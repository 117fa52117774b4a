// Test entry for programs without a QApplication: HOME and the XDG folders in a temporary folder.
#include "support/test_home.hpp"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    const TestHome home;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The suite's own entry point runs every test with HOME and the XDG folders in a temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(TestHome, EveryTestRunsInATemporaryHome)
{
    const char *home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    const std::string root = std::string(home).substr(0, std::string(home).rfind('/'));
    EXPECT_NE(root.find("kiv-test-home-"), std::string::npos) << home;
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const char *value = std::getenv(name);
        ASSERT_NE(value, nullptr) << name;
        EXPECT_EQ(std::string(value).rfind(root + "/", 0), 0u) << name << " = " << value;
    }
}

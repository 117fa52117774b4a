// Test helper: every test program runs with HOME and the XDG folders in a temporary folder of its
// own, so that no test reads or writes the real user's settings, state (logs, recovery copy,
// lock) or caches. Made by the suite's main functions before anything else runs; removed at exit.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

class TestHome {
public:
    TestHome()
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path base = fs::temp_directory_path(ec);
#if defined(_WIN32)
        m_root = base / ("kiv-test-home-" + std::to_string(_getpid()));
        fs::create_directories(m_root, ec);
#else
        std::string pattern = (base / "kiv-test-home-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_root = pattern;
#endif
        if (m_root.empty())
            std::abort(); // no test may run against the real home
        const struct {
            const char *variable;
            const char *folder;
        } folders[] = {
            {"HOME", "home"},
            {"XDG_CONFIG_HOME", "home/.config"},
            {"XDG_STATE_HOME", "home/.local/state"},
            {"XDG_DATA_HOME", "home/.local/share"},
            {"XDG_CACHE_HOME", "home/.cache"},
            {"XDG_RUNTIME_DIR", "runtime"},
        };
        for (const auto &f : folders) {
            const fs::path path = m_root / f.folder;
            fs::create_directories(path, ec);
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, ec);
            set(f.variable, path.string());
        }
#if defined(_WIN32)
        set("USERPROFILE", (m_root / "home").string());
        set("LOCALAPPDATA", (m_root / "home/.local/state").string());
        set("APPDATA", (m_root / "home/.config").string());
#endif
    }
    ~TestHome()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    TestHome(const TestHome &) = delete;
    TestHome &operator=(const TestHome &) = delete;

    const std::filesystem::path &root() const { return m_root; }

private:
    static void set(const char *name, const std::string &value)
    {
#if defined(_WIN32)
        _putenv_s(name, value.c_str());
#else
        ::setenv(name, value.c_str(), 1);
#endif
    }

    std::filesystem::path m_root;
};

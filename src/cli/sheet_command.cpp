// mvlayout sheet: runs the PDF helper that lies beside mvlayout. The helper alone loads Qt, so
// the other commands keep starting without it.
#include "cli/commands.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace kiv::cli {

namespace {

#if defined(_WIN32)
constexpr wchar_t kHelperName[] = L"mvlayout_sheet.exe";

std::filesystem::path ownExecutable()
{
    std::wstring buffer(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    buffer.resize(n);
    return buffer;
}

// One argument as the C runtime splits a command line again.
std::wstring quoted(const std::wstring &arg)
{
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    out.append(backslashes * 2, L'\\');
    out.push_back(L'"');
    return out;
}
#else
constexpr char kHelperName[] = "mvlayout_sheet";

std::filesystem::path ownExecutable()
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}
#endif

} // namespace

// mvlayout sheet FILE.mvdata|FILE.mvpak OUT.pdf [--per-page 1|4] [--paper a4|letter] [--settings SETUP.INI]
int runSheet(const std::vector<std::string> &args)
{
    const std::filesystem::path self = ownExecutable();
    const std::filesystem::path helper = self.empty() ? std::filesystem::path(kHelperName)
                                                      : self.parent_path() / kHelperName;
#if defined(_WIN32)
    std::vector<std::wstring> wide{quoted(helper.wstring())};
    for (const std::string &a : args)
        wide.push_back(quoted(std::filesystem::path(std::u8string(a.begin(), a.end())).wstring()));
    std::vector<const wchar_t *> argv;
    for (const std::wstring &w : wide)
        argv.push_back(w.c_str());
    argv.push_back(nullptr);
    const intptr_t code = _wspawnv(_P_WAIT, helper.c_str(), argv.data());
    if (code == -1)
        return refuse("cannot start " + helper.string() + ": " + std::strerror(errno));
    return static_cast<int>(code);
#else
    const std::string path = helper.string();
    std::vector<char *> argv{const_cast<char *>(path.c_str())};
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    // The helper takes this process's place: its output and exit code are the command's.
    if (self.empty())
        execvp(path.c_str(), argv.data());
    else
        execv(path.c_str(), argv.data());
    return refuse("cannot start " + path + ": " + std::strerror(errno));
#endif
}

} // namespace kiv::cli

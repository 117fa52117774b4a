// The program's own folders without Qt.
#include "platform/private_folder.hpp"

#include "platform/app_folder_name.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kiv::platform {

namespace fs = std::filesystem;

namespace {

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

fs::path cleaned(const fs::path &path)
{
    fs::path p = path.lexically_normal();
    if (p.has_relative_path() && !p.has_filename())
        p = p.parent_path(); // no trailing separator
    return p;
}

} // namespace

fs::path stateFolderPath()
{
#if defined(_WIN32)
    return cleaned(fs::path(environment("LOCALAPPDATA"))) / MV_CUSTOM_LAYOUT_TOOL_PRODUCT_APP_NAME;
#else
    fs::path base = environment("XDG_STATE_HOME");
    // The XDG rules ignore a relative value.
    if (base.empty() || base.is_relative())
        base = fs::path(environment("HOME")) / ".local/state";
    return cleaned(base) / MV_CUSTOM_LAYOUT_TOOL_PRODUCT_APP_NAME;
#endif
}

fs::path applicationFolderPath()
{
    const std::string temp = environment("TEMP");
    return temp.empty() ? stateFolderPath() : cleaned(fs::path(temp)) / MV_CUSTOM_LAYOUT_TOOL_PRODUCT_APP_NAME;
}

fs::path exportWorkRootPath()
{
    return environment("TEMP").empty() ? stateFolderPath() / "work" : applicationFolderPath();
}

fs::path logFolderPath()
{
    return applicationFolderPath() / "logs";
}

bool makePrivateFolderPath(const fs::path &path)
{
    const fs::path clean = cleaned(fs::absolute(path));
    std::error_code ec;
    if (fs::exists(clean, ec))
        return fs::is_directory(clean, ec);
    if (clean.has_parent_path() && clean.parent_path() != clean && !makePrivateFolderPath(clean.parent_path()))
        return false;
    if (!fs::create_directory(clean, ec) && !fs::is_directory(clean, ec))
        return false;
    fs::permissions(clean, fs::perms::owner_all, fs::perm_options::replace, ec);
    return true;
}

std::string refusedPathReasonText(const fs::path &path)
{
#if defined(_WIN32)
    (void)path;
    return {};
#else
    const fs::path target = cleaned(fs::absolute(path));
    const fs::path root = cleaned(fs::absolute(applicationFolderPath()));
    // Outside the application folder only the path itself is looked at.
    auto [rootEnd, targetAt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    const bool inside = rootEnd == root.end();
    fs::path part = inside ? root : target;
    auto next = inside ? targetAt : target.end();
    for (;;) {
        struct stat info {};
        if (::lstat(part.c_str(), &info) != 0)
            return {}; // nothing there yet: it will be made by us
        if (S_ISLNK(info.st_mode))
            return part.string() + " is a symbolic link";
        if (info.st_uid != ::geteuid())
            return part.string() + " belongs to another user";
        if (next == target.end())
            return {};
        part /= *next++;
    }
#endif
}

} // namespace kiv::platform

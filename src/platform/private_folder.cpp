// The program's own folders without Qt.
#include "platform/private_folder.hpp"

#include "platform/app_folder_name.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kiv::platform {

namespace fs = std::filesystem;

namespace {

// Finds the program's private folders, and reads and writes its own files, with the standard
// library and, outside Windows, POSIX calls. A non-empty TEMP picks the application folder, else
// the state folder serves; the log folder and the export root build on that choice. Folders are
// made absolute and normalized before they are created or checked part by part. Reading examines
// the file it has opened, and writing fills a temporary file beside the target and renames it into
// place.
std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

fs::path cleaned(const fs::path &path)
{
    fs::path p = path.lexically_normal();
    // lexically_normal() keeps a trailing slash, so "/a/b/" has an empty file name and its parent
    // is "/a/b". Left in place, the slash would add an empty part to the walks over parents and
    // components below. A bare root such as "/" has no relative path and stays as it is.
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
    // A folder that is already there is accepted with its permissions untouched; anything else
    // under that name fails.
    if (fs::exists(clean, ec))
        return fs::is_directory(clean, ec);
    // Parents come first, through this same function: for /a/b/c with only /a present, b is made
    // and then c, each with its own permissions. A root is its own parent, which ends the
    // recursion.
    if (clean.has_parent_path() && clean.parent_path() != clean && !makePrivateFolderPath(clean.parent_path()))
        return false;
    // create_directory() also returns false when another process has just made the folder, so
    // is_directory() has the last word.
    if (!fs::create_directory(clean, ec) && !fs::is_directory(clean, ec))
        return false;
    // A new folder's mode depends on the umask, so owner-only access is set explicitly.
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
    // Whole components are compared. With the root /t/app, the target /t/app/x/y is inside and
    // `targetAt` points to x, while /t/app2 differs in its second name and counts as outside.
    const bool inside = rootEnd == root.end();
    fs::path part = inside ? root : target;
    auto next = inside ? targetAt : target.end();
    for (;;) {
        struct stat info {};
        // lstat() describes the link itself; stat() would follow it and the link test below could
        // not succeed.
        if (::lstat(part.c_str(), &info) != 0)
            return {}; // nothing there yet: it will be made by us
        if (S_ISLNK(info.st_mode))
            return part.string() + " is a symbolic link";
        if (info.st_uid != ::geteuid())
            return part.string() + " belongs to another user";
        if (next == target.end())
            return {};
        // Each part is examined before the next is added: /t/app, then /t/app/x, then /t/app/x/y.
        part /= *next++;
    }
#endif
}

namespace {

// Stores the text if the caller wants one and returns nullopt, so readOwnFile() can report and
// leave in one statement. writeOwnFile() uses it for the text alone.
std::nullopt_t refuse(std::string *why, std::string text)
{
    if (why)
        *why = std::move(text);
    return std::nullopt;
}

} // namespace

std::optional<std::string> readOwnFile(const fs::path &path, std::int64_t maxSize, std::string *why, bool *planted)
{
    if (planted)
        *planted = false;
    const std::string shown = path.string();
#if defined(_WIN32)
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        if (planted)
            *planted = true;
        return refuse(why, shown + " is not a regular file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return refuse(why, "cannot open " + shown);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (static_cast<std::int64_t>(bytes.size()) > maxSize)
        return refuse(why, shown + " is larger than " + std::to_string(maxSize) + " bytes");
    return bytes;
#else
    // O_NOFOLLOW covers the last component only; the folders above it are what
    // refusedPathReasonText() examines. O_NONBLOCK lets a pipe without a writer open at once, so
    // that the type check below can refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Kept at once, because later calls may overwrite errno.
        const int code = errno;
        // ELOOP: a symbolic link; ENXIO: a socket or a pipe's far end; others: missing, unreadable.
        if (planted)
            *planted = code == ELOOP || code == ENXIO;
        if (code == ELOOP)
            return refuse(why, shown + " is a symbolic link");
        return refuse(why, "cannot open " + shown + ": " + std::strerror(code));
    }
    struct stat info {};
    std::string fault;
    if (::fstat(fd, &info) != 0)
        fault = "cannot examine it: " + std::string(std::strerror(errno));
    else if (!S_ISREG(info.st_mode))
        fault = S_ISDIR(info.st_mode) ? "is a folder" : S_ISFIFO(info.st_mode) ? "is a named pipe" : "is not a regular file";
    else if (info.st_uid != ::geteuid())
        fault = "belongs to another user";
    else if (info.st_nlink != 1)
        fault = "has other names (hard links)";
    if (!fault.empty()) {
        ::close(fd);
        if (planted)
            *planted = true;
        return refuse(why, shown + " " + fault);
    }
    if (info.st_size > maxSize) {
        ::close(fd);
        return refuse(why, shown + " is larger than " + std::to_string(maxSize) + " bytes");
    }
    // One byte more than the reported size leaves room for the read that finds the end: a 10-byte
    // file gets 11 bytes, the first read can take 10 and the next returns 0 without the buffer
    // growing.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        // A read into no space would return 0 and look like the end of the file.
        if (got == bytes.size())
            bytes.resize(bytes.size() + 65536);
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && (errno == EINTR))
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            return refuse(why, "cannot read " + shown + ": " + std::strerror(code));
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
        // The file may have grown since fstat(), so the limit is applied again to the bytes really
        // read. Exactly maxSize bytes still pass.
        if (static_cast<std::int64_t>(got) > maxSize) {
            ::close(fd);
            return refuse(why, shown + " is larger than " + std::to_string(maxSize) + " bytes");
        }
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
#endif
}

bool writeOwnFile(const fs::path &path, std::string_view bytes, std::string *why)
{
    const std::string shown = path.string();
    auto failed = [&](const std::string &reason) {
        refuse(why, "cannot write " + shown + ": " + reason);
        return false;
    };
    std::random_device seed;
    fs::path temporary;
#if defined(_WIN32)
    temporary = path;
    temporary += "." + std::to_string(seed() % 1000000000u) + ".part";
    {
        // The inner block closes the stream before the rename, which Windows generally refuses for
        // a file that is still open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
            return failed("the temporary file cannot be written");
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return failed("the temporary file cannot be renamed");
    }
    return true;
#else
    int fd = -1;
    // O_EXCL fails with EEXIST when the name is taken, and another random name is tried, up to 16
    // in all. Other errors end the loop, since a new name would not cure them.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = path;
        temporary += "." + std::to_string(seed() % 1000000000u) + ".part";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return failed(std::strerror(errno));
    bool ok = ::fchmod(fd, 0600) == 0;
    // write() may take only part of the data, so `left` shrinks by what was accepted until it is
    // empty.
    for (std::string_view left = bytes; ok && !left.empty();) {
        const ssize_t n = ::write(fd, left.data(), left.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            left.remove_prefix(static_cast<std::size_t>(n));
    }
    // The data goes to disk before the rename, so that after a crash the final name does not stand
    // for contents that were never stored.
    ok = ok && ::fdatasync(fd) == 0;
    int code = errno;
    // close() can report a late write error. An earlier failure keeps its own code, saved above
    // before close() could change errno.
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    // rename() replaces whatever has the name, a link included, without following it.
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return failed(std::strerror(code));
    }
    return true;
#endif
}

} // namespace kiv::platform

// Whole-file reads and writes through POSIX calls (the temporary of an atomic replace needs
// O_EXCL and fdatasync, which the standard streams cannot ask for).
#include "formats/file_io.hpp"

#include "formats/utf8.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

// Where the system has no such flags (Windows), a pipe or a device is still refused by its type.
#if !defined(O_NONBLOCK)
#define O_NONBLOCK 0
#endif
#if !defined(O_NOCTTY)
#define O_NOCTTY 0
#endif

namespace kiv::formats {

namespace {

bool fail(std::string *error, const std::string &why)
{
    if (error)
        *error = why;
    return false;
}

std::string reason(int code)
{
    return std::strerror(code);
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes the pieces in order, as many at a time as one gathered write takes.
bool writeAll(int fd, std::span<const std::string_view> pieces)
{
    std::vector<iovec> batch;
    while (!pieces.empty()) {
        batch.clear();
        for (std::size_t i = 0; i < pieces.size() && batch.size() < IOV_MAX; ++i)
            if (!pieces[i].empty())
                batch.push_back({const_cast<char *>(pieces[i].data()), pieces[i].size()});
        if (batch.empty())
            return true;
        ssize_t n = ::writev(fd, batch.data(), static_cast<int>(batch.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // Drop the pieces written whole.
        auto left = static_cast<std::size_t>(n);
        std::size_t i = 0;
        for (; i < pieces.size() && left >= pieces[i].size(); ++i)
            left -= pieces[i].size();
        if (left == 0) {
            pieces = pieces.subspan(i);
            continue;
        }
        // A short write inside a piece: finish that piece on its own, then go on.
        if (!writeAll(fd, pieces[i].substr(left)))
            return false;
        pieces = pieces.subspan(i + 1);
    }
    return true;
}

} // namespace

std::string pathText(const std::filesystem::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path pathFromText(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::optional<std::string> readWholeFile(const std::filesystem::path &path, std::int64_t maxSize,
                                         std::string *error, int *errorNumber)
{
    const std::string shown = shownText(pathText(path));
    // Opened without blocking, so a named pipe with no writer (or a slow one) cannot hold the
    // caller: it is refused below, before any byte is read. Links are followed.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errorNumber)
            *errorNumber = errno;
        fail(error, "cannot open " + shown + ": " + reason(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        if (errorNumber)
            *errorNumber = code;
        ::close(fd);
        fail(error, "cannot read " + shown + ": " + reason(code));
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        if (errorNumber)
            *errorNumber = EISDIR;
        ::close(fd);
        fail(error, shown + " is a folder, not a file");
        return std::nullopt;
    }
    // Pipes, devices and sockets have no end to wait for (or none soon): only files are read.
    if (!S_ISREG(info.st_mode)) {
        if (errorNumber)
            *errorNumber = EINVAL;
        ::close(fd);
        fail(error, shown + " is not a regular file");
        return std::nullopt;
    }
    const std::string tooLarge = shown + " is larger than " + std::to_string(maxSize) + " bytes";
    if (info.st_size > maxSize) {
        if (errorNumber)
            *errorNumber = EFBIG;
        ::close(fd);
        fail(error, tooLarge);
        return std::nullopt;
    }
    // Read straight into a string of the file's size and one byte more, which shows a file that
    // grew while it was read; a growing file is read on up to one byte past the cap.
    std::string bytes(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size())
            bytes.resize(bytes.size() + 65536);
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            if (errorNumber)
                *errorNumber = code;
            ::close(fd);
            fail(error, "cannot read " + shown + ": " + reason(code));
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
        if (static_cast<std::int64_t>(got) > maxSize) {
            if (errorNumber)
                *errorNumber = EFBIG;
            ::close(fd);
            fail(error, tooLarge);
            return std::nullopt;
        }
    }
    bytes.resize(got);
    ::close(fd);
    return bytes;
}

std::string unreadableFileReason(const std::filesystem::path &path, std::int64_t maxSize)
{
    struct stat info {};
    const bool found = ::stat(path.c_str(), &info) == 0;
    const int code = errno;
    const std::string shown = shownText(pathText(path));
    if (!found)
        return code == ENOENT ? std::string() : "cannot open " + shown + ": " + reason(code);
    if (S_ISDIR(info.st_mode))
        return shown + " is a folder, not a file";
    if (!S_ISREG(info.st_mode))
        return shown + " is not a regular file";
    if (info.st_size > maxSize)
        return shown + " is larger than " + std::to_string(maxSize) + " bytes";
    return {};
}

bool writeWholeFile(const std::filesystem::path &path, std::string_view bytes, std::string *error)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail(error, "cannot write " + pathText(path) + ": " + reason(errno));
    const bool written = writeAll(fd, bytes);
    const int code = errno;
    if (::close(fd) != 0 || !written)
        return fail(error, "cannot write " + pathText(path) + ": " + reason(written ? errno : code));
    return true;
}

bool replaceFileAtomically(const std::filesystem::path &path, std::string_view bytes, std::string *error)
{
    return replaceFileAtomically(path, std::span<const std::string_view>(&bytes, 1), error);
}

bool replaceFileAtomically(const std::filesystem::path &path, std::span<const std::string_view> pieces,
                           std::string *error)
{
    const std::string shown = pathText(path);
    // A new file keeps the permissions a plain create would give; a replaced one keeps its own.
    struct stat old {};
    mode_t mode = 0666;
    if (::stat(path.c_str(), &old) == 0)
        mode = old.st_mode & 07777;

    std::random_device seed;
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = path;
        temporary += "." + std::to_string(seed() % 1000000000u) + ".part";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(error, "cannot write " + shown + ": " + reason(errno));
    if (mode != 0666)
        ::fchmod(fd, mode);
    bool ok = writeAll(fd, pieces) && ::fdatasync(fd) == 0;
    int code = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return fail(error, "cannot write " + shown + ": " + reason(code));
    }
    return true;
}

} // namespace kiv::formats

// The crash-recovery copy on disk, by the rules of the log and work folders: the folder and the
// copy must be the user's own and not links, the copy a regular file opened without following a
// link or blocking, and written 0600 whatever was there.
#include "app/recovery_store.hpp"

#include "formats/edit_data.hpp"
#include "formats/edit_data_path.hpp"
#include "platform/paths.hpp"
#include "platform/private_folder.hpp"

#include <QDateTime>
#include <QFile>
#include <QLockFile>

#include <filesystem>
#include <system_error>

namespace kiv::app {

namespace {
constexpr char COPY_NAME[] = "recovery.mvdata";
constexpr char LOCK_NAME[] = "editor.lock";

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}
} // namespace

RecoveryStore::RecoveryStore(QString folder, LogFunction log) : m_folder(std::move(folder)), m_log(std::move(log)) {}

RecoveryStore::~RecoveryStore() = default;

void RecoveryStore::warnOnce(const std::string &message)
{
    if (m_warned)
        return;
    m_warned = true;
    if (m_log)
        m_log("WARNING", message);
}

bool RecoveryStore::open()
{
    if (m_open)
        return true;
    // makePrivateFolder makes nothing through a link (mkdir does not follow one); a folder that
    // is a link, or another user's, is then never used, for the copy or the lock.
    if (!platform::makePrivateFolder(m_folder)) {
        warnOnce("crash recovery is off: cannot make the folder " + m_folder.toStdString());
        return false;
    }
    if (const QString refused = platform::refusedPathReason(m_folder); !refused.isEmpty()) {
        warnOnce("crash recovery is off: " + refused.toStdString());
        return false;
    }
    // Ours and not a link: private, whatever mode it was made with.
    std::error_code ec;
    std::filesystem::permissions(nativePath(m_folder), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    m_lock = std::make_unique<QLockFile>(platform::joinPath(m_folder, QString::fromLatin1(LOCK_NAME)));
    if (!m_lock->tryLock(0)) {
        const bool held = m_lock->error() == QLockFile::LockFailedError;
        m_lock.reset();
        warnOnce(held ? std::string("crash recovery is off: another editor of this user is running")
                      : "crash recovery is off: cannot lock " + m_folder.toStdString());
        return false;
    }
    m_open = true;
    return true;
}

QString RecoveryStore::copyPath() const
{
    return platform::joinPath(m_folder, QString::fromLatin1(COPY_NAME));
}

bool RecoveryStore::hasCopy() const
{
    // Whatever has the name, a link or a pipe included: what is not a copy is set aside.
    std::error_code ec;
    return m_open && std::filesystem::exists(std::filesystem::symlink_status(nativePath(copyPath()), ec));
}

std::optional<core::CustomLayoutList> RecoveryStore::takeCopy()
{
    if (!hasCopy())
        return std::nullopt;
    std::string error;
    bool planted = false;
    if (const auto bytes = platform::readOwnFile(nativePath(copyPath()), formats::kEditDataMaxFileSize, &error, &planted)) {
        std::string reason;
        auto list = formats::readEditData(
            {reinterpret_cast<const std::uint8_t *>(bytes->data()), bytes->size()}, &reason);
        if (list)
            return list;
        error = copyPath().toStdString() + ": " + reason;
    }
    // Renaming moves a link or a pipe itself, never what it points to.
    const QString aside = copyPath() + QStringLiteral(".unreadable-")
                          + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    std::error_code ec;
    std::filesystem::rename(nativePath(copyPath()), nativePath(aside), ec);
    if (m_log)
        m_log("WARNING", std::string(planted ? "recovery copy not read: " : "recovery copy not restored: ") + error
                             + (!ec ? "; kept as " + aside.toStdString() : std::string("; it could not be renamed")));
    return std::nullopt;
}

void RecoveryStore::write(const core::CustomLayoutList &list)
{
    if (!m_open)
        return;
    if (list.empty()) {
        discard();
        return;
    }
    const std::vector<std::uint8_t> bytes = formats::writeEditData(list);
    std::string error;
    if (!platform::writeOwnFile(nativePath(copyPath()),
                                {reinterpret_cast<const char *>(bytes.data()), bytes.size()}, &error))
        warnOnce("recovery copy not written: " + error);
}

void RecoveryStore::discard()
{
    // Removes the name (a link itself, never its target).
    std::error_code ec;
    if (m_open)
        std::filesystem::remove(nativePath(copyPath()), ec);
}

} // namespace kiv::app

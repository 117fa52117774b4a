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
// Slot 0 keeps the names of the time when one editor had the folder to itself.
QString slotName(const char *stem, const char *suffix, int slot)
{
    return QString::fromLatin1(stem) + (slot == 0 ? QString() : QStringLiteral("-%1").arg(slot)) +
           QString::fromLatin1(suffix);
}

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
    // Each running editor holds a slot of its own: a lock and a copy. A free slot that holds a
    // copy was left by an editor that is gone, so it is taken first and its copy offered.
    bool cannotLock = false;
    for (const bool wantCopy : {true, false}) {
        for (int slot = 0; slot < SLOT_COUNT && !m_open; ++slot) {
            if (wantCopy != slotHasCopy(slot))
                continue;
            auto lock = std::make_unique<QLockFile>(
                platform::joinPath(m_folder, slotName("editor", ".lock", slot)));
            if (lock->tryLock(0)) {
                m_lock = std::move(lock);
                m_slot = slot;
                m_open = true;
            } else if (lock->error() != QLockFile::LockFailedError) {
                cannotLock = true;
            }
        }
    }
    if (!m_open)
        warnOnce(cannotLock ? "crash recovery is off: cannot lock " + m_folder.toStdString()
                            : std::string("crash recovery is off: every slot is held by a running editor"));
    return m_open;
}

QString RecoveryStore::copyPathOf(int slot) const
{
    return platform::joinPath(m_folder, slotName("recovery", ".mvdata", slot));
}

bool RecoveryStore::slotHasCopy(int slot) const
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(nativePath(copyPathOf(slot)), ec));
}

QString RecoveryStore::copyPath() const
{
    return copyPathOf(m_slot);
}

bool RecoveryStore::hasCopy() const
{
    // Whatever has the name, a link or a pipe included: what is not a copy is set aside.
    return m_open && slotHasCopy(m_slot);
}

QString RecoveryStore::filePathsPath() const
{
    return copyPath() + QStringLiteral(".file");
}

editing::CollectionFile RecoveryStore::readFilePaths() const
{
    // Two lines of UTF-8: the edit-data file and the package. Anything odd gives no paths: the
    // first save then asks, which loses nothing.
    constexpr std::size_t kMaxSize = 2 * 4096 + 2;
    std::string error;
    bool planted = false;
    const auto bytes = platform::readOwnFile(nativePath(filePathsPath()), kMaxSize, &error, &planted);
    if (!bytes)
        return {};
    const QStringList lines = QString::fromUtf8(bytes->data(), qsizetype(bytes->size())).split(QLatin1Char('\n'));
    if (lines.size() != 3 || !lines[2].isEmpty() || lines[0].contains(QChar(0)) || lines[1].contains(QChar(0)))
        return {};
    return {lines[0], lines[1]};
}

std::optional<RecoveryStore::Copy> RecoveryStore::takeCopy()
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
            return Copy{std::move(*list), readFilePaths()};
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

void RecoveryStore::write(const core::CustomLayoutList &list, const editing::CollectionFile &file)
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
                                {reinterpret_cast<const char *>(bytes.data()), bytes.size()}, &error)) {
        warnOnce("recovery copy not written: " + error);
        return;
    }
    std::error_code ec;
    if (file.isEmpty()) {
        std::filesystem::remove(nativePath(filePathsPath()), ec);
        return;
    }
    const QByteArray paths = (file.editDataPath + QLatin1Char('\n') + file.packagePath + QLatin1Char('\n')).toUtf8();
    if (!platform::writeOwnFile(nativePath(filePathsPath()), {paths.constData(), std::size_t(paths.size())}, &error))
        warnOnce("recovery copy's file names not written: " + error);
}

void RecoveryStore::discard()
{
    // Removes the name (a link itself, never its target).
    std::error_code ec;
    if (m_open) {
        std::filesystem::remove(nativePath(copyPath()), ec);
        std::filesystem::remove(nativePath(filePathsPath()), ec);
    }
}

} // namespace kiv::app

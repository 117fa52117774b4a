// The crash-recovery copy on disk.
#include "app/recovery_store.hpp"

#include "formats/edit_data_file.hpp"
#include "platform/paths.hpp"

#include <QDateTime>
#include <QFile>
#include <QLockFile>

namespace kiv::app {

namespace {
constexpr char COPY_NAME[] = "recovery.mvdata";
constexpr char LOCK_NAME[] = "editor.lock";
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
    if (!platform::makePrivateFolder(m_folder)) {
        warnOnce("crash recovery is off: cannot make the folder " + m_folder.toStdString());
        return false;
    }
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
    return m_open && QFile::exists(copyPath());
}

std::optional<core::CustomLayoutList> RecoveryStore::takeCopy()
{
    if (!hasCopy())
        return std::nullopt;
    QString error;
    auto list = formats::loadEditDataFile(copyPath(), &error);
    if (list)
        return list;
    const QString aside = copyPath() + QStringLiteral(".unreadable-")
                          + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const bool moved = QFile::rename(copyPath(), aside);
    if (m_log)
        m_log("WARNING", "recovery copy not restored: " + error.toStdString()
                             + (moved ? "; kept as " + aside.toStdString() : std::string("; it could not be renamed")));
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
    QString error;
    if (!formats::saveEditDataFile(copyPath(), list, &error))
        warnOnce("recovery copy not written: " + error.toStdString());
}

void RecoveryStore::discard()
{
    if (m_open)
        QFile::remove(copyPath());
}

} // namespace kiv::app

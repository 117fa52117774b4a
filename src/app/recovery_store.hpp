// The crash-recovery copy: the collection (with the layout being edited) written to the user's
// state folder while the editor runs, removed at a clean quit, offered back after a crash.
#pragma once

#include "core/custom_layout.hpp"
#include "editing/collection_file.hpp"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLockFile;

namespace kiv::app {

class RecoveryStore {
public:
    using LogFunction = std::function<void(const std::string &level, const std::string &message)>;

    RecoveryStore(QString folder, LogFunction log);
    ~RecoveryStore();

    // Up to this many editors of one user keep a copy each.
    static constexpr int SLOT_COUNT = 8;

    // Makes the folder (private to the user, 0700) and takes a slot in it: a lock and the copy
    // beside it. A free slot holding a copy (its editor is gone) is taken first, so that copy is
    // offered; otherwise the first free slot. False, with a WARNING, when the folder is unusable
    // (a symbolic link, another user's, not a folder) or every slot is held by a running editor:
    // this editor then works without recovery.
    bool open();
    bool isOpen() const { return m_open; }

    // The copy of this editor's slot.
    QString copyPath() const;
    int slot() const { return m_slot; }
    // A copy left by a session that did not end cleanly (or anything else under its name).
    bool hasCopy() const;
    // What a copy holds: the layouts and the file they belong to (empty paths for a collection
    // never saved).
    struct Copy {
        core::CustomLayoutList layouts;
        editing::CollectionFile file;
    };
    // The copy's collection and file. Only a regular file of the user's own is read, opened without
    // following a link or blocking; anything else (a link, a named pipe, a folder, another user's
    // file) and a copy that cannot be read are set aside (renamed, never deleted or followed)
    // with a WARNING, and none is returned.
    // The file's paths are kept beside the copy; a copy without them (or with unreadable ones)
    // comes back with none, so its first save asks.
    std::optional<Copy> takeCopy();

    // Writes the copy atomically as a regular file of mode 0600, whatever had its name (a link is
    // replaced, not followed); an empty collection removes it instead. A failed write is logged
    // once at WARNING.
    void write(const core::CustomLayoutList &list, const editing::CollectionFile &file = {});
    // Removes the copy and its file's paths (a clean quit, or the user declined to restore it).
    void discard();

private:
    void warnOnce(const std::string &message);
    QString copyPathOf(int slot) const;
    QString filePathsPath() const;
    editing::CollectionFile readFilePaths() const;
    bool slotHasCopy(int slot) const;

    QString m_folder;
    LogFunction m_log;
    std::unique_ptr<QLockFile> m_lock;
    bool m_open = false;
    int m_slot = 0;
    bool m_warned = false;
};

} // namespace kiv::app

// Nothing is lost by closing: the question before a close with unsaved changes, and the recovery
// copy that the next start offers after a crash.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace kiv::app {

class MainWindow;
class RecoveryStore;

class CloseGuard : public QObject {
    Q_OBJECT

public:
    using LogFunction = std::function<void(const std::string &level, const std::string &message)>;

    CloseGuard(MainWindow &window, LogFunction log);
    ~CloseGuard() override;

    // The collection differs from what was last saved or loaded, or the editor holds an edit.
    bool hasUnsavedChanges() const;
    // Closing: asks first when there are unsaved changes; Yes saves and closes only when the file
    // was written. A clean quit removes the recovery copy. True when the window may close.
    bool mayClose();
    // Before another file replaces the collection: the same question and answers as a close
    // (Yes saves first, No goes on, Cancel stops). True when the collection may be replaced.
    bool mayReplaceCollection();

    // Recovery copies go to `folder` (made private to the user). Without this call the editor
    // keeps none (tests that do not ask for it).
    void enableRecovery(const QString &folder);
    RecoveryStore *recovery() const { return m_recovery.get(); }
    // Offers a copy left by a crash once the event loop runs.
    void offerRecoveryLater();
    // Writes (or removes) the recovery copy now; edits schedule this about a second later.
    void writeRecoveryCopy();

private:
    bool editorHoldsEdit() const;
    bool confirmClose();
    bool askToSave(const QString &question);
    void offerRecovery();

    MainWindow &m_window;
    LogFunction m_log;
    std::unique_ptr<RecoveryStore> m_recovery;
    QTimer m_recoveryTimer;
    bool m_closeConfirmed = false;
};

} // namespace kiv::app

// The desktop shell through Qt: tray icons (QSystemTrayIcon), the session
// manager's question and the end after it (commitDataRequest, the Quit
// that follows), the program losing the activation (applicationStateChanged),
// and one instance per login session (a QLockFile and a QLocalServer in the
// user's runtime directory).
//
// Invariants:
// - On a desktop without a tray nothing is shown and trayAdd answers false.
// - A question refused is refused through QSessionManager::cancel() after
//   allowsInteraction(); only a Quit after a question not refused (or one
//   the desktop sends without asking) is the session's end, and that Quit
//   is not taken by Qt: the program closes in order.
// - An instance's lock is held while the service lives; a lock left by a
//   dead process is stale and counts as none. Its socket takes "restore".
//   Without XDG_RUNTIME_DIR they live in a folder of the user's own under
//   the temporary folder; when that folder is someone else's (or open to
//   others) nothing is claimed and no instance is found.
// - Each shown tray icon is a child of the service, one per main window.
// - Made and used on the GUI thread, after the QApplication.
#pragma once

#include <QObject>

#include <map>
#include <memory>
#include <string>

#include "runtime/windows/os_shell.h"

class QLocalServer;
class QLockFile;
class QSystemTrayIcon;

namespace tevo {

class QtOsShell : public OsShell, public QObject {
public:
    QtOsShell();
    ~QtOsShell() override;

    bool trayAvailable() const override;
    bool trayAdd(const TrayIconRecord &r) override;
    bool trayModify(const TrayIconRecord &r) override;
    bool trayDelete(const TrayIconRecord &r) override;
    bool claimInstance(const std::string &name) override;
    long instanceHolder(const std::string &name) const override;
    bool sendRestore(const std::string &name) override;

    // Where instances keep their locks and sockets; "" when no folder safe
    // from other users can be had.
    static std::string instanceFolder();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void apply(QSystemTrayIcon &icon, const TrayIconRecord &r);

    std::map<long long, std::unique_ptr<QSystemTrayIcon>> icons_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    bool endAgreed_ = false;
};

} // namespace tevo

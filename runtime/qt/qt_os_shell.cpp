// QtOsShell: tray icons, the session's end, deactivation and the
// single-instance lock and socket.
#include "runtime/qt/qt_os_shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSessionManager>
#include <QSystemTrayIcon>

#include <optional>

#include "runtime/system/image_files.h"
#include "runtime/system/processes.h"

namespace tevo {

namespace {

// "" when there is no safe folder: the program then runs without the
// single-instance lock rather than with one others could tamper with.
QString instancePath(const std::string &name, const char *suffix)
{
    const std::string dir = QtOsShell::instanceFolder();
    return dir.empty() ? QString() : QString::fromStdString(dir + "/" + name + suffix);
}

QString lockPath(const std::string &name) { return instancePath(name, ".lock"); }
QString socketPath(const std::string &name) { return instancePath(name, ".socket"); }

// What a click on a tray icon is; Qt reports no right double-click.
std::optional<TrayClick> trayClickOf(QSystemTrayIcon::ActivationReason why)
{
    switch (why) {
    case QSystemTrayIcon::Trigger: return TrayClick::Trigger;
    case QSystemTrayIcon::Context: return TrayClick::Context;
    case QSystemTrayIcon::DoubleClick: return TrayClick::DoubleClick;
    default: return std::nullopt;
    }
}

} // namespace

std::string QtOsShell::instanceFolder()
{
    if (const char *dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir)
        return dir;
    // A folder of the user's own under the temporary folder, closed to
    // others. One that someone else made first (or a link in its place) is
    // not used: another user could then plant or read the lock and socket.
    const std::string dir = QDir::tempPath().toStdString() + "/tevo-" + std::to_string(::getuid());
    ::mkdir(dir.c_str(), 0700);
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return {};
    return dir;
}

QtOsShell::QtOsShell()
{
    qApp->installEventFilter(this);
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QObject::connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
            endAgreed_ = shellSessionQuestion();
            if (!endAgreed_ && manager.allowsInteraction()) {
                manager.cancel();
                manager.release();
            }
        });
        QObject::connect(gui, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState s) {
            if (s == Qt::ApplicationInactive)
                shellDeactivated();
        });
    }
}

QtOsShell::~QtOsShell()
{
    if (qApp)
        qApp->removeEventFilter(this);
    icons_.clear();
    if (server_)
        server_->close();
}

bool QtOsShell::eventFilter(QObject *watched, QEvent *e)
{
    // The session's end: the Quit after a question not refused, or one the
    // desktop sends without asking. The program closes in order instead.
    if (e->type() == QEvent::Quit && watched == qApp && (endAgreed_ || e->spontaneous())) {
        endAgreed_ = false;
        shellSessionEnd();
        return true;
    }
    return QObject::eventFilter(watched, e);
}

bool QtOsShell::trayAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void QtOsShell::apply(QSystemTrayIcon &icon, const TrayIconRecord &r)
{
    const std::string file = r.HIcon.empty() ? std::string() : findImageFile(r.HIcon);
    icon.setIcon(file.empty() ? QIcon() : QIcon(QString::fromStdString(file)));
    icon.setToolTip(QString::fromLatin1(r.ToolTip.data(), qsizetype(r.ToolTip.size())));
}

bool QtOsShell::trayAdd(const TrayIconRecord &r)
{
    if (!trayAvailable())
        return false;
    auto &slot = icons_[r.Hwnd];
    slot = std::make_unique<QSystemTrayIcon>(this);
    apply(*slot, r);
    const long long hwnd = r.Hwnd;
    QObject::connect(slot.get(), &QSystemTrayIcon::activated, this, [hwnd](QSystemTrayIcon::ActivationReason why) {
        if (const std::optional<TrayClick> how = trayClickOf(why))
            shellTrayClicked(hwnd, *how);
    });
    slot->show();
    return true;
}

bool QtOsShell::trayModify(const TrayIconRecord &r)
{
    const auto it = icons_.find(r.Hwnd);
    if (it == icons_.end())
        return false;
    apply(*it->second, r);
    return true;
}

bool QtOsShell::trayDelete(const TrayIconRecord &r) { return icons_.erase(r.Hwnd) > 0; }

bool QtOsShell::claimInstance(const std::string &name)
{
    if (lockPath(name).isEmpty())
        return true;   // no safe folder: nothing to claim, nobody to keep out
    auto lock = std::make_unique<QLockFile>(lockPath(name));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    lock_ = std::move(lock);
    server_ = std::make_unique<QLocalServer>();
    QLocalServer::removeServer(socketPath(name));
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath(name)))
        return true;   // the lock stands; only a restore cannot reach us
    QLocalServer *server = server_.get();
    QObject::connect(server, &QLocalServer::newConnection, this, [server] {
        while (QLocalSocket *s = server->nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            const auto take = [s] {
                while (s->canReadLine())
                    if (s->readLine().trimmed() == "restore")
                        shellRestoreAsked();
            };
            QObject::connect(s, &QLocalSocket::readyRead, s, take);
            take();   // what came before the connection was taken
        }
    });
    return true;
}

long QtOsShell::instanceHolder(const std::string &name) const
{
    if (lockPath(name).isEmpty())
        return 0;
    QLockFile probe(lockPath(name));
    qint64 pid = 0;
    QString host, app;
    if (!probe.getLockInfo(&pid, &host, &app) || !processAlive(long(pid)))
        return 0;
    return long(pid);
}

bool QtOsShell::sendRestore(const std::string &name)
{
    if (socketPath(name).isEmpty())
        return false;
    QLocalSocket s;
    s.connectToServer(socketPath(name));
    if (!s.waitForConnected(2000))
        return false;
    s.write("restore\n");
    const bool sent = s.waitForBytesWritten(2000);
    s.disconnectFromServer();
    return sent;
}

} // namespace tevo

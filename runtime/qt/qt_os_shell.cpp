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

#include "runtime/system/image_files.h"
#include "runtime/system/processes.h"

namespace tevo {

namespace {

QString lockPath(const std::string &name)
{
    return QString::fromStdString(QtOsShell::instanceFolder() + "/" + name + ".lock");
}

QString socketPath(const std::string &name)
{
    return QString::fromStdString(QtOsShell::instanceFolder() + "/" + name + ".socket");
}

} // namespace

std::string QtOsShell::instanceFolder()
{
    if (const char *dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir)
        return dir;
    // A folder of the user's own under the temporary folder, closed to others.
    const std::string dir = QDir::tempPath().toStdString() + "/tevo-" + std::to_string(::getuid());
    ::mkdir(dir.c_str(), 0700);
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
    slot = std::make_unique<QSystemTrayIcon>();
    apply(*slot, r);
    const long long hwnd = r.Hwnd;
    QObject::connect(slot.get(), &QSystemTrayIcon::activated, this, [hwnd](QSystemTrayIcon::ActivationReason why) {
        switch (why) {
        case QSystemTrayIcon::Trigger:
            shellTrayClicked(hwnd, TrayClick::Trigger);
            break;
        case QSystemTrayIcon::Context:
            shellTrayClicked(hwnd, TrayClick::Context);
            break;
        case QSystemTrayIcon::DoubleClick:
            shellTrayClicked(hwnd, TrayClick::DoubleClick);
            break;
        default:
            break;
        }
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
    QLockFile probe(lockPath(name));
    qint64 pid = 0;
    QString host, app;
    if (!probe.getLockInfo(&pid, &host, &app) || !processAlive(long(pid)))
        return 0;
    return long(pid);
}

bool QtOsShell::sendRestore(const std::string &name)
{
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

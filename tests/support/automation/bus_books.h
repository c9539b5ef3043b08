// An object of "another program" on a private session bus, for the
// automation host's D-Bus bridge: the test starts a dbus-daemon of its own
// (PrivateSessionBus), and exports a BusBooks from a thread of its own
// under the service name kBooksService, so that a call the host blocks on
// is answered while the test's thread waits.
//
// Invariants:
// - PrivateSessionBus starts dbus-daemon --session on a socket in a fresh
//   folder and points DBUS_SESSION_BUS_ADDRESS at it before anything of Qt
//   connects to a session bus; the daemon is stopped and the folder removed
//   when it goes.
// - The books object answers an error for Refuse() and an object path for
//   Chapter(n), each chapter an object of its own on the bus.
#pragma once

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <sys/types.h>

class QThread;

namespace tevo::testing {

inline constexpr const char *kBooksService = "org.tevo.TestBooks";
inline constexpr const char *kBooksPath = "/org/tevo/Books";
inline constexpr const char *kBooksInterface = "org.tevo.Books";

class BusChapter : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tevo.Chapter")
    Q_PROPERTY(QString Heading READ heading)

public:
    BusChapter(int number, QObject *parent) : QObject(parent), number_(number) {}
    QString heading() const { return QString("Chapter %1").arg(number_); }

public slots:
    int Number() const { return number_; }

private:
    int number_;
};

class BusBooks : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tevo.Books")
    Q_PROPERTY(QString Title READ title WRITE setTitle)
    Q_PROPERTY(int Pages READ pages WRITE setPages)

public:
    using QObject::QObject;
    QString title() const { return title_; }
    void setTitle(const QString &t) { title_ = t; }
    int pages() const { return pages_; }
    void setPages(int p) { pages_ = p; }

public slots:
    QString Echo(const QString &text) { return text; }
    int Add(int a, int b) { return a + b; }
    QDBusObjectPath Chapter(int n);
    void Refuse();

private:
    QString title_ = "Ledger";
    int pages_ = 12;
};

class PrivateSessionBus {
public:
    // Starts the daemon; ok() says whether it runs, why() why not.
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    bool ok() const { return !address_.empty(); }
    const std::string &why() const { return why_; }
    const std::string &address() const { return address_; }
    static bool daemonInstalled();

private:
    pid_t pid_ = -1;
    std::string folder_;
    std::string address_;
    std::string why_;
};

// BusBooks exported under kBooksService on a connection and thread of its
// own; false (with the reason) when the bus refused it.
class BooksService {
public:
    explicit BooksService(const std::string &address);
    ~BooksService();
    bool ok() const { return why_.empty(); }
    const std::string &why() const { return why_; }

private:
    std::unique_ptr<QThread> thread_;
    BusBooks *books_ = nullptr;
    std::string why_;
};

} // namespace tevo::testing

// The private session bus and the books object on it (bus_books.h).
#include "support/automation/bus_books.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMetaObject>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tevo::testing {

namespace {

// Runs a private dbus-daemon and serves a small object on it from a second thread.
// PrivateSessionBus has to be up first, since BooksService connects to the address it printed.
// Calls from the bus run in the service's QThread, where the books and their chapters live, so a
// caller blocked in another thread still gets its answer.
constexpr const char *kBooksConnection = "tevo-test-books";

bool onPath(const std::string &program)
{
    const char *path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/bin:/bin";
    // An entry ends at the next colon or at the end of the text: "/usr/bin:/bin" gives 0..8, then
    // 9..13, and start 14 is past size 13, which ends the loop.
    for (std::size_t start = 0; start <= rest.size();) {
        const std::size_t end = std::min(rest.find(':', start), rest.size());
        const std::string dir = rest.substr(start, end - start);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

// Works only during a call from the bus, as connection() comes from QDBusContext. Chapter(3)
// exports ".../Chapter3" once; later calls find it registered and return the same path. The
// chapter is deleted with its parent, the books.
QDBusObjectPath BusBooks::Chapter(int n)
{
    const QString path = QString("%1/Chapter%2").arg(kBooksPath).arg(n);
    QDBusConnection bus = connection();
    if (!bus.objectRegisteredAt(path))
        bus.registerObject(path, new BusChapter(n, this),
                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
    return QDBusObjectPath(path);
}

void BusBooks::Refuse() { sendErrorReply("org.tevo.Error.Refused", "the books refuse"); }

bool PrivateSessionBus::daemonInstalled() { return onPath("dbus-daemon"); }

PrivateSessionBus::PrivateSessionBus()
{
    char pattern[] = "/tmp/tevo-bus-XXXXXX";
    if (!::mkdtemp(pattern)) {
        why_ = "no folder for the bus socket";
        return;
    }
    folder_ = pattern;
    int out[2];
    if (::pipe(out) != 0) {
        why_ = "no pipe";
        return;
    }
    const std::string address = "--address=unix:path=" + folder_ + "/bus";
    // The daemon inherits the pipe's write end across exec and prints its address to that
    // descriptor.
    const std::string print = "--print-address=" + std::to_string(out[1]);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(out[0]);
        ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", address.c_str(), print.c_str(),
                 static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    // The line may arrive in pieces. If the daemon dies first, read returns 0 at once, because the
    // parent has closed its own write end.
    while (line.find('\n') == std::string::npos && ::poll(&p, 1, 10000) > 0) {
        char buf[256];
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0)
            break;
        line.append(buf, std::size_t(n));
    }
    ::close(out[0]);
    if (line.find('\n') == std::string::npos) {
        why_ = "dbus-daemon --session printed no address within 10 seconds";
        return;
    }
    address_ = line.substr(0, line.find('\n'));
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
}

PrivateSessionBus::~PrivateSessionBus()
{
    // Without a started child pid_ is -1, which kill would take as every process it may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    if (!folder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
}

BooksService::BooksService(const std::string &address) : thread_(std::make_unique<QThread>())
{
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(address), kBooksConnection);
    if (!bus.isConnected()) {
        why_ = "the books could not connect: " + bus.lastError().message().toStdString();
        return;
    }
    thread_->start();
    // Has no parent, because moveToThread cannot move an object that has one.
    books_ = new BusBooks;
    books_->moveToThread(thread_.get());
    if (!bus.registerObject(kBooksPath, books_, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties))
        why_ = "the books object was not exported";
    else if (!bus.registerService(kBooksService))
        why_ = "the service name was refused: " + bus.lastError().message().toStdString();
}

BooksService::~BooksService()
{
    if (books_) {
        QDBusConnection bus(kBooksConnection);
        bus.unregisterService(kBooksService);
        bus.unregisterObject(kBooksPath, QDBusConnection::UnregisterTree);
        // Deletes the books in their own thread and waits for it, so this must come before quit()
        // ends that thread's event loop, and never run in that thread, where it would deadlock.
        QMetaObject::invokeMethod(books_, [b = books_] { delete b; }, Qt::BlockingQueuedConnection);
    }
    thread_->quit();
    thread_->wait();
    QDBusConnection::disconnectFromBus(kBooksConnection);
}

} // namespace tevo::testing

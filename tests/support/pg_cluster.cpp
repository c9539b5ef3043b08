// Starting, guarding and stopping the test program's PostgreSQL cluster.
#include "tests/support/pg_cluster.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace tevo::test {

namespace {

// tests/support/ -> the source tree's root.
std::string serverScript() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "tools" /
            "pg-test-server.sh")
        .string();
}

// Runs the script with a command and the folder; its output (standard
// output and error) in `out`. The script sees no descriptor of this program
// but those three: the server it starts lives on past the test, and must
// hold none of the program's files or pipes open.
bool runServerScript(const char *command, const std::string &folder, std::string *out = nullptr) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    const std::string script = serverScript();
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, 0);
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close_range(3, ~0U, 0);
        ::execl("/bin/bash", "bash", script.c_str(), command, folder.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (child < 0) {
        ::close(fds[0]);
        return false;
    }
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        if (out)
            out->append(buf, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The cluster once started; never destroyed, since the exit handler may run
// after the program's statics are gone.
PgCluster *started = nullptr;

// The environment's tear-down stops the cluster at the end of the run (a
// run that never asked for one starts none); the exit handler covers a
// program that ends otherwise.
class PgClusterEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (started)
            started->stop();
    }
};

[[maybe_unused]] const ::testing::Environment *const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new PgClusterEnvironment);

} // namespace

PgCluster &PgCluster::shared() {
    static PgCluster *cluster = [] {
        auto *c = new PgCluster;
        c->start();
        started = c;
        std::atexit([] { started->stop(); });
        return c;
    }();
    return *cluster;
}

std::unique_ptr<PgCluster> PgCluster::startAnother() {
    std::unique_ptr<PgCluster> c(new PgCluster);
    c->start();
    return c;
}

void PgCluster::startWatchdog() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        start_.failed = "no pipe for the cluster's watchdog";
        return;
    }
    const std::string s = serverScript();
    const pid_t child = ::fork();
    if (child == 0) {
        // Its own session, and a parent gone at once: neither a signal to
        // the test's process group nor a kill of the test's process tree
        // reaches the watchdog, which outlives the program by design.
        ::setsid();
        if (::fork() != 0)
            ::_exit(0);
        ::dup2(fds[0], 0);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::close_range(3, ~0U, 0);
        ::execl("/bin/bash", "bash", s.c_str(), "watch", folder_.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(fds[0]);
    if (child < 0) {
        ::close(fds[1]);
        start_.failed = "cannot start the cluster's watchdog";
        return;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    guard_ = fds[1];
}

void PgCluster::start() {
    // A Unix socket's path holds at most 107 bytes: the folder stays short.
    char pattern[] = "/tmp/tevo-pg-XXXXXX";
    if (!::mkdtemp(pattern)) {
        start_.failed = std::string("cannot make the cluster's folder: ") + std::strerror(errno);
        return;
    }
    folder_ = pattern;
    owner_ = ::getpid();
    startWatchdog();
    if (!start_.running())
        return;
    std::string out;
    if (!runServerScript("start", folder_, &out)) {
        start_.failed = "no private PostgreSQL cluster could be started: " + out;
        return;
    }
    for (const char *key : {"HOST=", "USER="}) {
        const auto at = out.find(key);
        const auto end = out.find('\n', at);
        const std::string value =
            at == std::string::npos ? std::string() : out.substr(at + std::strlen(key), end - at - std::strlen(key));
        (std::string(key) == "HOST=" ? folder_ : user_) = value;
    }
}

void PgCluster::stop() {
    static std::mutex lock;
    std::lock_guard<std::mutex> g(lock);
    // A child process of a test (another workstation) that ends through
    // exit() runs this too: only the program that started the cluster
    // stops it.
    if (stopped_ || folder_.empty() || ::getpid() != owner_)
        return;
    stopped_ = true;
    if (!runScript("stop"))
        std::fprintf(stderr, "could not stop the private PostgreSQL cluster in %s\n", folder_.c_str());
    if (guard_ >= 0)
        ::close(guard_);
    guard_ = -1;
}

bool PgCluster::runScript(const char *command) { return runServerScript(command, folder_); }

bool PgCluster::pause() { return runScript("pause"); }
bool PgCluster::resume() { return runScript("resume"); }

pg::ConnectionKeys PgCluster::keys(const std::string &dbname) const {
    pg::ConnectionKeys k;
    k.host = folder_;
    k.dbname = dbname;
    k.user = user_;
    return k;
}

pg::ConnectionKeys PgCluster::freshDatabase() {
    const std::string name = "t" + std::to_string(++databases_);
    pg::Connection admin;
    Status s = admin.open(keys(), "postgres");
    if (s.ok())
        s = admin.exec("CREATE DATABASE " + name, "postgres");
    if (!s.ok())
        ADD_FAILURE() << "cannot make the test's database " << name << ": " << s.text;
    return keys(name);
}

void PgDatabaseTest::SetUp() {
    PgCluster &cluster = PgCluster::shared();
    if (!needService(cluster.state()))
        return;
    db = cluster.freshDatabase();
}

} // namespace tevo::test

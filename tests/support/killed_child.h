// A child process for tests of what survives a program killed outright: it
// does its work, reports one line to the parent, and then runs on until
// the parent kills it with SIGKILL, as a crash or a pulled plug would end
// it. The child never returns into the test framework: it ends only by the
// signal, or by _exit when its report cannot be written.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace tevo::test {

class KilledChild {
public:
    // Forks; the child runs `work` and reports what it answers (without a
    // line end). `report()` is empty when the child could not start or died
    // before it reported.
    explicit KilledChild(const std::function<std::string()> &work) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string line = work() + "\n";
            if (::write(fds[1], line.data(), line.size()) != ssize_t(line.size()))
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(fds[1]);
        char buf[256];
        for (ssize_t n; pid_ > 0 && report_.find('\n') == std::string::npos &&
                        (n = ::read(fds[0], buf, sizeof buf)) > 0;)
            report_.append(buf, std::size_t(n));
        ::close(fds[0]);
        report_ = report_.substr(0, report_.find('\n'));
    }
    ~KilledChild() { kill(); }
    KilledChild(const KilledChild &) = delete;
    KilledChild &operator=(const KilledChild &) = delete;

    const std::string &report() const { return report_; }
    // Kills the child with SIGKILL and waits until it is gone.
    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::string report_;
};

} // namespace tevo::test

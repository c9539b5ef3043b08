// The program file and the process id, read from the kernel each time (a
// moved or replaced program shows its path as the kernel reports it).
#include "runtime/threads/process.h"

#include <vector>

#include <unistd.h>

namespace tevo {

std::string executablePath()
{
    std::vector<char> buf(512);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return {};
        if (std::size_t(n) < buf.size())
            return std::string(buf.data(), std::size_t(n));
        if (buf.size() >= (1u << 16))
            return {};
        buf.resize(buf.size() * 2);
    }
}

std::string executableName()
{
    const std::string path = executablePath();
    return path.substr(path.rfind('/') + 1);
}

int processId()
{
    return int(::getpid());
}

} // namespace tevo

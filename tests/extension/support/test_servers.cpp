// Starting and stopping the tests' private servers (see test_servers.h).
#include "extension/support/test_servers.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace extension_tests {

namespace {

// Runs the tests' server scripts through the shell and wraps the small file chores the tests
// share. A ServerRun picks a folder name, runs the script's start command and keeps the KEY=VALUE
// lines it prints; its destructor runs the stop command with the same folder.
std::string quoted(const std::string &text)
{
    std::string out = "'";
    // A single quote cannot be escaped inside single quotes, so the text is closed, an escaped
    // quote added and the text reopened: it's becomes 'it'\''s'.
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

std::string runCommand(const std::string &command, int *status)
{
    std::string out;
    FILE *pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        if (status)
            *status = -1;
        return "popen failed";
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int raw = pclose(pipe);
    // A command ended by a signal has no exit status and gives -1, as a failed popen does.
    if (status)
        *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

std::string readWholeFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void writeWholeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool fileExists(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

std::vector<std::string> filesIn(const std::string &folder)
{
    std::vector<std::string> out;
    // A folder that cannot be opened gives an empty list, the same as an empty folder.
    if (DIR *dir = opendir(folder.c_str())) {
        while (const dirent *entry = readdir(dir))
            if (entry->d_name[0] != '.')
                out.push_back(entry->d_name);
        closedir(dir);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string newTemporaryFolder()
{
    // mkdtemp writes the chosen name over the X's in place, so pattern itself is the result.
    std::string pattern = "/tmp/tevo-extension-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

ServerRun::ServerRun(const std::string &script, const std::vector<std::string> &options)
    : script_(std::string(TEVO_SOURCE_DIR) + "/tools/" + script)
{
    // Made and removed at once: what is kept is the unused name.
    folder_ = newTemporaryFolder();
    // The run's folder is made by the script itself.
    rmdir(folder_.c_str());
    std::string command = quoted(script_) + " start " + quoted(folder_);
    for (const std::string &option : options)
        command += " " + quoted(option);
    int status = 0;
    const std::string out = runCommand(command, &status);
    if (status != 0) {
        failure_ = script + " could not start its server: " + out;
        return;
    }
    std::istringstream lines(out);
    // Splits at the first '=', so a value may contain more of them; lines without one are skipped.
    for (std::string line; std::getline(lines, line);)
        if (const size_t eq = line.find('='); eq != std::string::npos)
            values_[line.substr(0, eq)] = line.substr(eq + 1);
}

ServerRun::~ServerRun()
{
    // Runs after a failed start too.
    runCommand(quoted(script_) + " stop " + quoted(folder_));
}

std::string ServerRun::value(const std::string &key) const
{
    const auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

} // namespace extension_tests

// Reading and checking "tevodata.ini".
#include "storage/postgres/pg_connection_file.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

#include "runtime/system/ini_text.h"
#include "runtime/values/strfuncs.h"

namespace tevo::pg {

namespace {

constexpr const char *kSection = "Database";
constexpr const char *kDriver = "PostgreSQL";

// The keys a connection file may hold, and where each value goes.
struct KeyRule {
    const char *name;
    std::string ConnectionKeys::*target;   // nullptr: the driver
};

constexpr KeyRule kKeys[] = {
    {"Driver", nullptr},
    {"host", &ConnectionKeys::host},
    {"port", &ConnectionKeys::port},
    {"dbname", &ConnectionKeys::dbname},
    {"user", &ConnectionKeys::user},
};

std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string() : std::string(CLIP(s.substr(first)));
}

bool validPort(std::string_view p) {
    if (p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const int n = std::stoi(std::string(p));
    return n >= 1 && n <= 65535;
}

} // namespace

namespace {

Status parse(std::string_view text, ConnectionKeys &keys, std::string_view file) {
    const IniText ini = IniText::parse(text);
    const auto entries = ini.section(kSection);
    if (entries.empty())
        return fail(ErrorCode::BadOption, file, "the connection file has no [Database] section with its keys");
    std::string driver;
    bool seen[std::size(kKeys)] = {};
    for (const IniEntry &e : entries) {
        if (sameIniName(e.key, "Password") || sameIniName(e.key, "passfile"))
            return fail(ErrorCode::BadOption, file,
                        "the connection file holds a password key (" + e.key +
                            "); passwords are never stored by this program: give them in libpq's password file "
                            "(~/.pgpass) or let the server authenticate the user");
        std::size_t rule = 0;
        while (rule < std::size(kKeys) && !sameIniName(e.key, kKeys[rule].name))
            ++rule;
        if (rule == std::size(kKeys))
            return fail(ErrorCode::BadOption, file,
                        "the connection file's key \"" + e.key +
                            "\" is not known; [Database] takes Driver, host, port, dbname and user");
        if (seen[rule])
            return fail(ErrorCode::BadOption, file,
                        "the connection file gives \"" + std::string(kKeys[rule].name) + "\" twice");
        seen[rule] = true;
        std::string value = trimmed(e.value);
        if (kKeys[rule].target)
            keys.*kKeys[rule].target = std::move(value);
        else
            driver = std::move(value);
    }
    if (driver.empty())
        return fail(ErrorCode::BadOption, file, "the connection file names no driver (Driver=PostgreSQL)");
    if (!sameIniName(driver, kDriver))
        return fail(ErrorCode::BadOption, file,
                    "the connection file names the driver \"" + driver + "\", which this program does not know; "
                    "the one known is PostgreSQL");
    if (keys.dbname.empty())
        return fail(ErrorCode::BadOption, file, "the connection file names no database (dbname=)");
    if (!keys.port.empty() && !validPort(keys.port))
        return fail(ErrorCode::BadOption, file,
                    "the connection file's port \"" + keys.port + "\" is not a port number (1 to 65535)");
    return succeed();
}

} // namespace

Status parseConnectionFile(std::string_view text, ConnectionKeys &keys, std::string_view file) {
    // Nothing of a refused file is taken.
    ConnectionKeys read;
    Status s = parse(text, read, file);
    keys = s.ok() ? std::move(read) : ConnectionKeys{};
    return s;
}

Status readConnectionFile(const std::string &folder, bool &found, ConnectionKeys &keys) {
    found = false;
    keys = {};
    const std::string path = (folder.empty() ? std::string(".") : folder) + "/" + kConnectionFileName;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return succeed();
        return failErrno(errno, path);
    }
    found = true;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return failErrno(errno ? errno : EACCES, path, "the connection file cannot be read");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return fail(ErrorCode::IoError, path, "the connection file cannot be read");
    return parseConnectionFile(text, keys, path);
}

} // namespace tevo::pg

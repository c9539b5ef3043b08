// Special folders by their CSIDL numbers, mapped onto the user's home and
// XDG folders, and folder creation with every missing parent.
//
// ISystemFolder is the interface callers may implement themselves;
// CSIDLFolder is the default one, SpecialFolder the object callers hold.
// Result codes: 0 for success; 183 when the folder already exists; the
// length of the full path when it is 248 characters or more (nothing is
// created); folderUnknownCsidl for a number with no folder here; otherwise
// a code for the system's failure (folderErrorCode). Paths may use '\' or
// '/' as separators; what is created always uses '/'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/values/fixedstring.h"

namespace tevo {

constexpr std::int32_t folderAlreadyExists = 183;
constexpr std::int32_t folderAccessDenied = 5;
constexpr std::int32_t folderPathNotFound = 3;
constexpr std::int32_t folderFileInTheWay = 80;
constexpr std::int32_t folderBadName = 123;
constexpr std::int32_t folderDiskFull = 112;
constexpr std::int32_t folderNameTooLong = 206;
constexpr std::int32_t folderIoError = 1117;
constexpr std::int32_t folderUnknownCsidl = std::int32_t(0x80070057u);   // invalid argument
constexpr std::int32_t folderNoHome = std::int32_t(0x80004005u);         // unspecified failure
// Full paths of this many characters or more are refused.
constexpr std::size_t folderPathLimit = 248;

// The result code that stands for a C errno value of a failed mkdir.
std::int32_t folderErrorCode(int err);

class ISystemFolder {
public:
    virtual ~ISystemFolder() = default;
    // The folder's path without trailing blanks; "" when there is none.
    virtual std::string GetFolderPath(std::int32_t csidl) = 0;
    // Creates the folder's sub-path with every missing parent.
    virtual std::int32_t CreateDirIn(std::int32_t csidl, std::string_view subPath) = 0;
    // Creates the path (relative to the working directory) with its parents.
    virtual std::int32_t CreateDir(std::string_view path) = 0;
    virtual std::int32_t GetLastResult() const = 0;
};

class CSIDLFolder : public ISystemFolder {
public:
    std::string GetFolderPath(std::int32_t csidl) override;
    std::int32_t CreateDirIn(std::int32_t csidl, std::string_view subPath) override;
    std::int32_t CreateDir(std::string_view path) override;
    std::int32_t GetLastResult() const override { return LASTRESULT; }

private:
    std::int32_t createTree(const std::string &fullPath);

    std::int32_t LASTRESULT = 0;
};

class SpecialFolder {
public:
    SpecialFolder() = default;
    SpecialFolder(const SpecialFolder &) = delete;
    SpecialFolder &operator=(const SpecialFolder &) = delete;

    std::string GetDir(std::int32_t csidl);
    // The folder's path and the sub-path joined by exactly one separator.
    std::string GetDir(std::int32_t csidl, std::string_view subPath);
    std::int32_t CreateDirIn(std::int32_t csidl, std::string_view subPath);
    std::int32_t CreateDir(std::string_view path);
    // The same on a caller's CSTRING: its text up to the terminating zero.
    template <std::size_t N>
    std::int32_t CreateDirInCS(std::int32_t csidl, const CString<N> &subPath)
    {
        return CreateDirIn(csidl, subPath.view());
    }
    template <std::size_t N>
    std::int32_t CreateDirCS(const CString<N> &path)
    {
        return CreateDir(path.view());
    }
    std::int32_t GetError() const;
    // The implementation to use from now on; it stays the caller's and must
    // outlive its use here.
    void SetISystemFolder(ISystemFolder &implementation);
    // Sets the runtime-wide data path (see resolveDataPath in paths.h).
    void SetPropDataPath(std::string_view path);

private:
    CSIDLFolder DEFAULTISYSTEMFOLDER;
    ISystemFolder *REFISYSTEMFOLDER = &DEFAULTISYSTEMFOLDER;
};

} // namespace tevo

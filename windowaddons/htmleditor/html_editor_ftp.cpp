// HtmlEditorClass's FTP operations: the control transfers the files
// itself; the class hands it the settings, calls its upload, download,
// delete and cancel methods, and copies its directory listing into
// FtpFilesQ.
//
// Invariants: a call with an empty (or blank) name sends nothing and
// answers 0; names go to the control in the caller's order, each quoted
// with its inner quotes doubled; FtpFilesQ holds exactly the entries of the
// last listing (none when it gave no handle).
#include "windowaddons/htmleditor/html_editor_class.h"

#include <array>
#include <string>
#include <utility>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// method(q(first)[, q(second)]).
std::string fileCall(std::string_view method, std::string_view first, std::string_view second = {})
{
    std::string call = std::string(method) + "(" + HtmlEditorClass::quoted(first);
    if (!second.empty())
        call += ", " + HtmlEditorClass::quoted(second);
    return call + ")";
}

// The listing item's flag members, in the order they are read.
constexpr std::array<std::pair<const char *, std::uint8_t HtmlFtpFile::*>, 9> kFlagMembers{{
    {"Archive", &HtmlFtpFile::IsArchive},
    {"Compressed", &HtmlFtpFile::IsCompressed},
    {"Directory", &HtmlFtpFile::IsDirectory},
    {"Hidden", &HtmlFtpFile::IsHidden},
    {"Normal", &HtmlFtpFile::IsNormal},
    {"Offline", &HtmlFtpFile::IsOffline},
    {"readonly", &HtmlFtpFile::IsReadOnly},
    {"System", &HtmlFtpFile::IsSystem},
    {"Temporary", &HtmlFtpFile::IsTemporary},
}};

// The longest text kept as a listing handle.
constexpr std::size_t kHandleLength = 19;

} // namespace

void HtmlEditorClass::UpdateFtpSettings()
{
    const auto number = [](unsigned n) { return std::to_string(n); };
    const std::array<std::pair<const char *, std::string>, 12> settings{{
        {"FTPHost", FtpHost.text()},
        {"FTPUser", FtpUser.text()},
        {"FTPPassword", FtpPassword.text()},
        {"FTPInitDir", FtpInitDir.text()},
        {"FTPTransferType", number(FtpTransferType)},
        {"FTPPort", number(FtpPort)},
        {"FTPPassive", number(FtpPassive)},
        {"FTPProxyServer", FtpProxyServer.text()},
        {"FTPProxyBypassList", FtpProxyBypassList.text()},
        {"FTPSaveToURL", FtpSaveToUrl.text()},
        {"ShowFTPDialog", number(FtpShowDialog)},
        {"UploadAllImages", number(FtpUploadAllImages)},
    }};
    for (const auto &[property, value] : settings)
        SetProperty(property, value);
}

std::uint8_t HtmlEditorClass::PutFtpFile(std::string_view name1, std::string_view name2)
{
    const std::string_view a = CLIP(name1), b = CLIP(name2);
    return a.empty() || b.empty() ? 0 : getFlag(fileCall("PutFileFTP", a, b));
}

std::uint8_t HtmlEditorClass::GetFtpFile(std::string_view name1, std::string_view name2)
{
    const std::string_view a = CLIP(name1), b = CLIP(name2);
    return a.empty() || b.empty() ? 0 : getFlag(fileCall("GetFileFTP", a, b));
}

std::uint8_t HtmlEditorClass::DeleteFtpFile(std::string_view name)
{
    const std::string_view a = CLIP(name);
    return a.empty() ? 0 : getFlag(fileCall("DeleteFileFTP", a));
}

std::int32_t HtmlEditorClass::ListFtpFiles(std::string_view path, std::string_view second)
{
    FtpFilesQ.free();
    FtpFilesQ.buffer() = HtmlFtpFile{};
    const std::string_view folder = CLIP(path);
    if (folder.empty())
        return 0;
    const std::string answer = GetProperty(fileCall("ListFilesFTP", folder, CLIP(second)));
    const std::string handle(CLIP(std::string_view(answer).substr(0, kHandleLength)));
    if (handle.empty())
        return 0;
    const std::int32_t count = getWhole(handle + ".Count");
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::string item = handle + ".Item(" + std::to_string(i) + ").";
        HtmlFtpFile &e = FtpFilesQ.buffer();
        e = HtmlFtpFile{};
        e.CreationTime = getWhole(item + "CreationTime");
        e.FileName = GetProperty(item + "Filename");
        e.FileSize = getWhole(item + "FileSize");
        for (const auto &[member, flag] : kFlagMembers)
            e.*flag = getFlag(item + member);
        e.LastAccessTime = getWhole(item + "LastAccessTime");
        e.LastWriteTime = getWhole(item + "LastWriteTime");
        FtpFilesQ.add();
    }
    return count;
}

std::uint8_t HtmlEditorClass::GetFtpInProgress() { return getFlag("FTPActionInProgress"); }

void HtmlEditorClass::CancelFtpTransfer() { command("FTPCancelTransfer()"); }

} // namespace tevo

// The entry layouts of HtmlEditorClass's two queues: the FTP file list
// that ListFtpFiles fills (FtpFilesQ) and the navigation history (UrlQ).
//
// Invariants: plain bytes, described exactly by their layouts; DATE fields
// are day numbers of the runtime's date base.
#pragma once

#include <cstdint>

#include "runtime/values/fields.h"
#include "runtime/values/fixedstring.h"

namespace tevo {

struct HtmlFtpFile {                 // FtpFilesQ
    std::int32_t CreationTime = 0;   // DATE
    CString<301> FileName;
    std::int32_t FileSize = 0;
    std::uint8_t IsArchive = 0;
    std::uint8_t IsCompressed = 0;
    std::uint8_t IsDirectory = 0;
    std::uint8_t IsHidden = 0;
    std::uint8_t IsNormal = 0;
    std::uint8_t IsOffline = 0;
    std::uint8_t IsReadOnly = 0;
    std::uint8_t IsSystem = 0;
    std::uint8_t IsTemporary = 0;
    std::int32_t LastAccessTime = 0; // DATE
    std::int32_t LastWriteTime = 0;  // DATE
};

struct HtmlUrl {                     // UrlQ
    CString<301> Url;
};

const RecordLayout &htmlFtpFileLayout();
const RecordLayout &htmlUrlLayout();

} // namespace tevo

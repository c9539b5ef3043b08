// The files a posting reads and writes on the current logical thread, and
// the services it draws on.
//
// Each file is reached through a FileManager of the dictionary's
// declaration pointed at the thread's record buffer (the process-wide one
// for SYSNUMB), except Trans, whose manager works on a buffer of its own so
// that a posting never disturbs the document a form holds in TRN. The
// managers are made once per thread and data set; opens are counted, so a
// posting inside another procedure's opens costs nothing more.
//
// The id source is a function so that the posting does not depend on
// where ids come from: the utilities' SysId, or in tests of the posting
// alone drawFromCounters, which needs no dictionary managers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "dictionary/file_ids.h"
#include "dictionary/records_documents.h"
#include "framework/errorclass.h"
#include "framework/filemanager.h"
#include "storage/dataset.h"

namespace tevo {

struct PostingServices {
    // Where the posting's managers and its own messages report; nullptr:
    // the file managers' process-wide fallback.
    ErrorClass *errors = nullptr;
    // The first of `count` consecutive new values of the named counter
    // ("GLTRAN"); 0 when none could be drawn.
    std::function<std::int32_t(std::string_view counter, std::int32_t count)> sysIds;
};

// Process-wide; sysIds starts as SysIds.
PostingServices &postingServices();

// The default id source: adds `count` to the counter of SYSNUMB named
// "GLTRAN" (upper case or not) under the record's hold and returns the
// first value that hands out; a counters record is made when the file has
// none. Other names give 0.
std::int32_t drawFromCounters(std::string_view counter, std::int32_t count);

// The managers of the posting's files on this thread, made at first use.
class PostingFiles {
public:
    FileManager &file(FileId id);
    // Opens the files; on a failure (reported by the manager) closes
    // those opened and answers its level.
    int open(std::span<const FileId> ids);
    void close(std::span<const FileId> ids);
    // Lets go of every manager and its driver; the next use makes them
    // again (when the data set they were made for goes away).
    void release();
    // The buffer of the Trans manager.
    TransRecord &trans() { return trans_; }

private:
    void follow(const DataSet &ds);

    std::array<std::unique_ptr<FileManager>, kFileCount> managers_{};
    TransRecord trans_{};
    const DataSet *dataSet_ = nullptr;
    std::uint64_t dataSetId_ = 0;
};

// This logical thread's posting files.
PostingFiles &postingFiles();

// The files InsertPurchaseInvoice and DeletePurchaseInvoice open.
inline constexpr FileId kPostingFiles[] = {FileId::CUSTOMER, FileId::Jobs, FileId::NOMCOA,  FileId::NOMTRAN,
                                           FileId::TransDtl, FileId::Bank, FileId::Trans, FileId::SYSNUMB};

} // namespace tevo

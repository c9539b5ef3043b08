// The four files the main frame keeps open for its life (Central, SYSDATA,
// SYSNUMB, Users) and its two reads of the single settings and company
// records into their process-wide buffers.
//
// The frame's thread reaches them through file managers of its own, which
// report through the program's error manager. Invariants: close() closes
// exactly what open() opened, in the same order; a read that finds no
// record leaves the buffer as it was (all zeros in a new data set), so the
// module flags of an empty data set read 0.
#pragma once

#include <array>
#include <memory>

#include "dictionary/file_ids.h"
#include "framework/errorclass.h"
#include "framework/filemanager.h"

namespace tevo::shell {

class FrameFiles {
public:
    explicit FrameFiles(ErrorClass &errors);
    ~FrameFiles();
    FrameFiles(const FrameFiles &) = delete;
    FrameFiles &operator=(const FrameFiles &) = delete;

    // Opens the four files in order; each failure is reported by its
    // manager. True when all four opened.
    bool open();
    void close();
    bool opened() const { return opened_; }

    // The first record in file order into the shared buffer; the result is
    // not an error either way (an empty file keeps the buffer).
    void readSettings();
    void readCompany();

private:
    static constexpr std::array kFiles = {FileId::Central, FileId::SYSDATA, FileId::SYSNUMB, FileId::Users};
    FileManager &manager(FileId id);
    void readFirst(FileId id);

    std::array<std::unique_ptr<FileManager>, kFiles.size()> managers_;
    std::array<bool, kFiles.size()> open_{};
    bool opened_ = false;
};

} // namespace tevo::shell

// The frame's files, through file managers of the frame's thread.
#include "shell/frame_files.h"

#include "dictionary/files.h"

namespace tevo::shell {

// Keeps one file manager for each entry of kFiles and opens, reads and closes the files through
// them; kFiles, managers_ and open_ share one index. The constructor ties each manager to its
// file, record buffer and error manager before Init. open() has to come before the reads, which do
// nothing on a file that is not open.
FrameFiles::FrameFiles(ErrorClass &errors)
{
    for (std::size_t i = 0; i < kFiles.size(); ++i) {
        const FileEntry &f = dictionaryFile(kFiles[i]);
        auto m = std::make_unique<FileManager>();
        m->SetFile(f.decl);
        m->SetBuffer(f.buffer(), f.recordSize());
        m->SetErrors(&errors);
        m->Init();
        managers_[i] = std::move(m);
    }
}

FrameFiles::~FrameFiles() { close(); }

FileManager &FrameFiles::manager(FileId id)
{
    for (std::size_t i = 0; i < kFiles.size(); ++i)
        if (kFiles[i] == id)
            return *managers_[i];
    return *managers_[0];
}

bool FrameFiles::open()
{
    bool all = true;
    for (std::size_t i = 0; i < kFiles.size(); ++i) {
        open_[i] = managers_[i]->Open() == Level::Benign;
        all = all && open_[i];
    }
    // Set even when some opens failed, so that close() still closes those that succeeded.
    opened_ = true;
    return all;
}

void FrameFiles::close()
{
    if (!opened_)
        return;
    for (std::size_t i = 0; i < kFiles.size(); ++i)
        if (open_[i]) {
            managers_[i]->Close();
            open_[i] = false;
        }
    opened_ = false;
}

void FrameFiles::readFirst(FileId id)
{
    FileManager &m = manager(id);
    if (!m.IsOpen())
        return;
    m.Set();
    m.Next();
}

void FrameFiles::readSettings() { readFirst(FileId::SYSDATA); }
void FrameFiles::readCompany() { readFirst(FileId::Central); }

} // namespace tevo::shell

// The posting's file managers per thread, and its id source.
#include "payables/posting_files.h"

#include "dictionary/files.h"
#include "dictionary/records_settings.h"
#include "dictionary/sysid.h"
#include "framework/filemanager_driver.h"
#include "runtime/threads/local.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

// Gives each logical thread its own file managers and draws transaction numbers through them.
// Every use goes through file(), which drops the managers when the data set in use has changed,
// then builds the one asked for or reuses it. open() and close() take that path too, so a pair of
// them must run under the same data set to reach the same managers.
PostingServices &postingServices()
{
    static PostingServices services{nullptr, SysIds};
    return services;
}

std::int32_t drawFromCounters(std::string_view counter, std::int32_t count)
{
    if (UPPER(CLIP(counter)) != "GLTRAN" || count < 1)
        return 0;
    PostingFiles &files = postingFiles();
    FileManager &numbers = files.file(FileId::SYSNUMB);
    if (numbers.Open() != Level::Benign)
        return 0;
    std::int32_t drawn = 0;
    numbers.Hold(0);
    numbers.Set(-1);
    if (numbers.TryNext() == Level::Benign) {
        // With the counter at 100 and a count of 3, this draws 101 to 103 and stores 103. The
        // result stays 0 unless the write succeeds.
        const std::int32_t first = SNB->GLTRANSACTIONNUMBER + 1;
        SNB->GLTRANSACTIONNUMBER += count;
        if (numbers.Update() == Level::Benign)
            drawn = first;
    } else {
        numbers.ReleaseHold();
        numbers.ClearBuffer();
        SNB->GLTRANSACTIONNUMBER = count;
        if (numbers.Insert() == Level::Benign)
            drawn = 1;
    }
    numbers.Close();
    return drawn;
}

void PostingFiles::release()
{
    for (auto &m : managers_)
        if (m)
            m->Kill();
    managers_ = {};
    dataSet_ = nullptr;
    dataSetId_ = 0;
}

void PostingFiles::follow(const DataSet &ds)
{
    release();
    dataSet_ = &ds;
    dataSetId_ = ds.id();
}

FileManager &PostingFiles::file(FileId id)
{
    const DataSet &ds = dataSetInUse();
    // The id is compared as well as the address, since a new data set can be created where an old
    // one stood.
    if (dataSet_ != &ds || dataSetId_ != ds.id())
        follow(ds);
    std::unique_ptr<FileManager> &m = managers_.at(std::size_t(id));
    if (!m) {
        const FileEntry &e = dictionaryFile(id);
        m = std::make_unique<FileManager>();
        if (id == FileId::Trans)
            m->SetBuffer(trans_);
        else
            m->SetBuffer(e.buffer(), e.recordSize());
        m->SetFile(e.decl);
        m->SetDataSet(&ds);
        m->Init();
    }
    // Set on every call, so managers made earlier also report to the handler now in place.
    m->SetErrors(postingServices().errors);
    return *m;
}

int PostingFiles::open(std::span<const FileId> ids)
{
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (int r = file(ids[i]).Open(); r != Level::Benign) {
            // Only the files before the failing one are closed.
            close(ids.first(i));
            return r;
        }
    }
    return Level::Benign;
}

void PostingFiles::close(std::span<const FileId> ids)
{
    for (FileId id : ids)
        file(id).Close();
}

PostingFiles &postingFiles()
{
    static ThreadLocal<PostingFiles> files;
    return files.get();
}

} // namespace tevo

// The two drivers as managed files: the indexed record file passes every
// call on; the comma-separated file reads in file order, is made empty when
// missing, and refuses the rest, naming the file.
#include "framework/filemanager_driver.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <vector>

#include "storage/binfile.h"
#include "storage/csvfile.h"

namespace tevo {

namespace {

class IndexedFile final : public ManagedFile {
public:
    // The record file's own creation is switched off so that a missing file comes back to
    // FileManager::realOpen, which creates it or not according to Create.
    IndexedFile(const DataSet &ds, const FileDecl &decl) : f_(ds, decl) { f_.createWhenMissing(false); }

    Status open(OpenMode mode, std::string_view name) override { return f_.open(mode, name); }
    Status create(std::string_view name) override { return f_.create(name); }
    Status close() override { return f_.close(); }
    bool isOpen() const override { return f_.isOpen(); }
    Status option(std::string_view text) override { return f_.option(text); }
    std::string name() const override { return f_.name(); }

    std::uint8_t *record() override { return f_.record(); }
    void clear() override { f_.clearRecord(); }
    int memoCount() const override { return int(f_.declaration().memos.size()); }
    std::string &memo(int i) override { return f_.memo(i); }
    void readMemos(bool on) override { f_.readMemos(on); }

    Status setStart(int key) override { return f_.setStart(key); }
    Status setAt(int key, int parts) override { return f_.setAt(key, parts); }
    Status next() override { return f_.next(); }
    Status previous() override { return f_.previous(); }
    Status get(int key) override { return f_.get(key); }
    Status records(std::int64_t &count) override { return f_.records(count); }

    Status add() override { return f_.add(); }
    Status put() override { return f_.put(); }
    Status remove() override { return f_.remove(); }
    Status empty() override { return f_.empty(); }
    Status prime() override { return f_.prime(); }
    void cancelAutoNumber() override { f_.cancelAutoNumber(); }
    void hold(long seconds) override { f_.hold(seconds); }
    Status release() override { return f_.release(); }

    RecordFile *indexed() override { return &f_; }

private:
    RecordFile f_;
};

class CommaFile final : public ManagedFile {
public:
    // f_ is handed the address of buffer_'s bytes, so buffer_ must stay declared before f_ and
    // must not be resized. decl is held by reference and must outlive this object.
    explicit CommaFile(const FileDecl &decl)
        : decl_(decl), buffer_(decl.layout.size()), f_(decl.layout, buffer_.data())
    {
        clear();
    }

    Status open(OpenMode, std::string_view name) override
    {
        // The mode is ignored. An empty name, which the manager passes when it has no name
        // variable or a blank one, means the declaration's label. name_ is kept even if the open
        // fails, for use in refusals.
        name_ = std::string(name.empty() ? std::string_view(decl_.label) : name);
        return f_.open(name_);
    }
    // A missing import file is made empty, as every managed file is; one
    // that appeared meanwhile is left as it is.
    Status create(std::string_view name) override
    {
        std::string path;
        if (Status s = filePathOf(name.empty() ? std::string_view(decl_.label) : name, path); !s.ok())
            return s;
        // O_EXCL makes the call fail rather than touch a file that exists, and EEXIST then counts
        // as success, so realOpen's second open reads whatever is there. fd is -1 in that case,
        // hence the test before close.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return failErrno(errno, path);
        if (fd >= 0)
            ::close(fd);
        return succeed();
    }
    Status close() override { return f_.close(); }
    bool isOpen() const override { return f_.isOpen(); }
    // Driver options tune the indexed driver; this one has none to tune.
    Status option(std::string_view) override { return succeed(); }
    std::string name() const override { return name_; }

    std::uint8_t *record() override { return buffer_.data(); }
    void clear() override { clearGroup(decl_.layout, buffer_.data(), -1); }
    int memoCount() const override { return 0; }
    std::string &memo(int) override { return noMemo_; }
    void readMemos(bool) override {}

    // FileManager::Set with its default key -1 goes through to the file; Set(0) is refused with
    // BadRequest, which the manager treats as Fatal.
    Status setStart(int key) override { return key < 0 ? f_.set() : refuse({}, "the file has no keys"); }
    Status setAt(int, int) override { return refuse({}, "the file has no keys"); }
    Status next() override { return f_.next(); }
    Status previous() override { return refuse({}, "the file is read forward only"); }
    Status get(int) override { return refuse({}, "the file has no keys"); }
    Status records(std::int64_t &count) override { return f_.records(count); }
    int recordLine() const override { return f_.recordLine(); }

    Status add() override { return refuse({}, "a comma-separated file is read only"); }
    Status put() override { return add(); }
    Status remove() override { return add(); }
    Status empty() override { return add(); }
    Status prime() override
    {
        // Succeeds without giving a number, so that PrimeRecord works here too; add still refuses
        // the record.
        clear();
        return succeed();
    }
    void cancelAutoNumber() override {}
    void hold(long) override {}
    Status release() override { return succeed(); }

    RecordFile *indexed() override { return nullptr; }

private:
    Status refuse(std::string_view name, std::string_view why)
    {
        // name_ is empty until the first open, so an earlier refusal carries no file name.
        return fail(ErrorCode::BadRequest, name.empty() ? std::string_view(name_) : name, why);
    }

    const FileDecl &decl_;
    std::vector<unsigned char> buffer_;
    CsvFile f_;
    std::string name_;
    // memo must return a reference to something; with memoCount 0 the manager's own loops never
    // ask for it.
    std::string noMemo_;
};

// Atomic so that one thread may set it while another reads it. The data set is not owned and must
// outlive its use.
std::atomic<const DataSet *> chosen{nullptr};

} // namespace

std::unique_ptr<ManagedFile> makeManagedFile(ManagedDriver driver, const DataSet &ds, const FileDecl &decl)
{
    // ds plays no part for a comma-separated file, which is found by its name or label.
    if (driver == ManagedDriver::CommaSeparated)
        return std::make_unique<CommaFile>(decl);
    return std::make_unique<IndexedFile>(ds, decl);
}

void useDataSet(const DataSet *ds) { chosen = ds; }

const DataSet &dataSetInUse()
{
    // Loaded once into ds, so the pointer tested is the one returned even if useDataSet runs in
    // between. After useDataSet(nullptr) the working directory is used again.
    if (const DataSet *ds = chosen.load())
        return *ds;
    static const DataSet workingDirectory(".");
    return workingDirectory;
}

} // namespace tevo

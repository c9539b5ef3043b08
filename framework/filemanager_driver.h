// The file behind a FileManager: one interface over the drivers a managed
// file may have (the indexed record file, the read-only comma-separated
// file), and the data set that indexed files live in.
//
// A ManagedFile keeps its own record buffer; the manager moves the bytes
// between it and the buffer procedures use. Every operation answers a
// Status that is also the thread's last error; an operation a driver
// cannot do fails with BadRequest and changes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "storage/dataset.h"
#include "storage/declaration.h"
#include "storage/record_file.h"

namespace tevo {

enum class ManagedDriver : std::uint8_t { Indexed, CommaSeparated };

class ManagedFile {
public:
    virtual ~ManagedFile() = default;

    virtual Status open(OpenMode mode, std::string_view name) = 0;
    virtual Status create(std::string_view name) = 0;
    virtual Status close() = 0;
    virtual bool isOpen() const = 0;
    virtual Status option(std::string_view text) = 0;
    // The name the file was last opened under.
    virtual std::string name() const = 0;

    virtual std::uint8_t *record() = 0;
    virtual void clear() = 0;
    virtual int memoCount() const = 0;
    virtual std::string &memo(int i) = 0;
    virtual void readMemos(bool on) = 0;

    // key -1: file order.
    virtual Status setStart(int key) = 0;
    virtual Status setAt(int key, int parts) = 0;
    virtual Status next() = 0;
    virtual Status previous() = 0;
    virtual Status get(int key) = 0;
    virtual Status records(std::int64_t &count) = 0;
    // The line (from 1) on which the record last read began, in a file of
    // lines; 0 in a file of another kind.
    virtual int recordLine() const { return 0; }

    virtual Status add() = 0;
    virtual Status put() = 0;
    virtual Status remove() = 0;
    // Removes every record; the file must be open exclusively.
    virtual Status empty() = 0;
    virtual Status prime() = 0;
    virtual void cancelAutoNumber() = 0;
    virtual void hold(long seconds) = 0;
    virtual Status release() = 0;

    // The indexed file, for frames and views; nullptr for other drivers.
    virtual RecordFile *indexed() = 0;
};

std::unique_ptr<ManagedFile> makeManagedFile(ManagedDriver driver, const DataSet &ds, const FileDecl &decl);

// The data set that managed files are opened in: the one set here, or else
// one in the working directory, made on first use.
void useDataSet(const DataSet *ds);
const DataSet &dataSetInUse();

} // namespace tevo

// CsvFile: a read-only record file kept as comma-separated text, one record
// per line (splitting rules in csvparse.h), read in file order into a record
// buffer described by a RecordLayout.
//
// The file's name is given at each open, so a name held in a variable is
// read when the file is opened. The whole file is read at the open; later
// changes to it are seen at the next open. Its text is Latin-1, unless it
// begins with the UTF-8 byte-order mark or is valid UTF-8 throughout with a
// character beyond ASCII (latin1_text.h's looksUtf8): then it is UTF-8 and
// is turned into Latin-1, and a character that Latin-1 lacks fails the open
// naming its line.
//
// A line gives the layout's fields in declared order: every field but a
// GROUP (whose members follow it and are given one by one), each element of
// an array in turn. A line is taken only when all of it is sound, and then
// replaces the whole buffer; otherwise next() fails naming the line and
// leaves the buffer exactly as it was. A line is refused (BadLine unless
// said otherwise) when it has fewer or more fields than the layout, when a
// quote is not closed or is followed by other text, when a numeric field
// holds something that is not a number, when a whole-number field holds a
// fraction, when a text field holds a NUL (a CSTRING would end there, and
// the server's text cannot hold one), and (ValueTooLarge) when a number is out of its field's range or
// a text is longer than its field (trailing blanks do not count). An empty
// numeric field reads as 0; a DECIMAL with more places rounds as assignment
// does. After a refused line the position is past it, so reading can go on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/fields.h"
#include "storage/csvparse.h"
#include "storage/errors.h"

namespace tevo {

class CsvFile {
public:
    // The layout and the buffer must outlive the object.
    CsvFile(const RecordLayout &layout, void *record);

    Status open(std::string_view name);
    Status close();
    bool isOpen() const { return open_; }
    const std::string &path() const { return path_; }

    // To the first record.
    Status set();
    // The next record into the buffer; EndOfFile after the last one.
    Status next();
    // Number of records in the file, faulty lines included.
    Status records(std::int64_t &count);
    // The line (from 1) on which the record last read, or refused, began.
    int recordLine() const { return scanner_.recordLine(); }

private:
    Status notOpen() const;
    Status take(const std::vector<std::string> &fields);

    struct Slot {
        int field;
        int element;
    };

    const RecordLayout &layout_;
    void *record_;
    std::vector<Slot> slots_;
    std::vector<unsigned char> scratch_;
    std::vector<std::string> fields_;
    std::string path_;
    std::string text_;
    CsvScanner scanner_{{}};
    std::int64_t count_ = -1;   // records, once counted
    bool open_ = false;
};

} // namespace tevo

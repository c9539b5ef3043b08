// Splitting comma-separated text into records and fields (RFC 4180 quoting).
//
// A record ends at LF, at CR LF, or at the end of the text (a last line
// without a line ending is a record). A field that begins with a double
// quote runs to the matching closing quote and may hold commas, CR, LF and
// doubled quotes ("" stands for one "); the closing quote must be followed by
// a comma or the end of the record. A field that does not begin with a quote
// is taken as written up to the next comma or record end, quotes inside it
// included, blanks included. A line of no characters at all holds no record
// and is passed over.
//
// The scanner never reads outside the text and always moves forward: every
// call either returns End or advances the position, so a caller that goes on
// after an error cannot loop.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tevo {

enum class CsvScan {
    Record,          // `fields` holds one record
    End,             // no record is left
    Unterminated,    // a quoted field is not closed before the end of the text
    JunkAfterQuote,  // something other than a comma or line end follows a closing quote
};

class CsvScanner {
public:
    explicit CsvScanner(std::string_view text) : text_(text) {}

    // Reads the next record into `fields`. On a fault the position moves to
    // the start of the next line after the fault (or to the end for an
    // unterminated quote).
    CsvScan next(std::vector<std::string> &fields);

    // 1-based line on which the record last returned (or the fault) began.
    int recordLine() const { return recordLine_; }
    // 1-based field number of the fault last returned.
    int faultField() const { return faultField_; }

    void rewind();
    // Records (faulty ones included) from the current position to the end.
    long long countRest();

private:
    bool atRecordEnd() const;
    void skipRecordEnd();
    void skipToNextLine();

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;            // line of pos_
    int recordLine_ = 0;
    int faultField_ = 0;
};

} // namespace tevo

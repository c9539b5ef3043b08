// Record and field splitting of comma-separated text; the rules are in
// csvparse.h.
#include "storage/csvparse.h"

namespace tevo {

bool CsvScanner::atRecordEnd() const
{
    if (pos_ >= text_.size() || text_[pos_] == '\n')
        return true;
    // A CR with no LF after it is ordinary text, so an unquoted a, CR, b is one field.
    return text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n';
}

void CsvScanner::skipRecordEnd()
{
    if (pos_ < text_.size() && text_[pos_] == '\r')
        ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') {
        ++pos_;
        ++line_;
    }
}

void CsvScanner::skipToNextLine()
{
    // Quotes are not looked at here, so the next record starts after the first LF even if that LF
    // lies inside a later quoted field.
    std::size_t lf = text_.find('\n', pos_);
    pos_ = lf == std::string_view::npos ? text_.size() : lf;
    skipRecordEnd();
}

void CsvScanner::rewind()
{
    pos_ = 0;
    line_ = 1;
    recordLine_ = 0;
    faultField_ = 0;
}

CsvScan CsvScanner::next(std::vector<std::string> &fields)
{
    fields.clear();
    // Lines of no characters hold no record.
    while (pos_ < text_.size() && atRecordEnd())
        skipRecordEnd();
    if (pos_ >= text_.size())
        return CsvScan::End;
    // Taken after blank lines are passed and before LFs inside quotes advance line_, so it names
    // the line the record begins on.
    recordLine_ = line_;
    for (;;) {
        // Added before its text is read, so fields.size() is the field's 1-based number in a
        // fault, and "a," gives two fields, the second empty.
        std::string &field = fields.emplace_back();
        if (pos_ < text_.size() && text_[pos_] == '"') {
            ++pos_;
            for (;;) {
                std::size_t quote = text_.find('"', pos_);
                if (quote == std::string_view::npos) {
                    faultField_ = int(fields.size());
                    pos_ = text_.size();
                    return CsvScan::Unterminated;
                }
                std::string_view part = text_.substr(pos_, quote - pos_);
                for (char c : part)
                    line_ += c == '\n';
                field.append(part);
                pos_ = quote + 1;
                // A second quote directly after the first is a doubled one: for "a""b" the loop
                // appends a, then one quote, then goes round again for b.
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    field += '"';
                    ++pos_;
                    continue;
                }
                break;
            }
            if (!atRecordEnd() && text_[pos_] != ',') {
                faultField_ = int(fields.size());
                skipToNextLine();
                return CsvScan::JunkAfterQuote;
            }
        } else {
            std::size_t start = pos_;
            while (!atRecordEnd() && text_[pos_] != ',')
                ++pos_;
            field.assign(text_.substr(start, pos_ - start));
        }
        if (atRecordEnd()) {
            skipRecordEnd();
            return CsvScan::Record;
        }
        ++pos_;   // the comma
    }
}

// Reads through next(), so it leaves the position at the end of the text and rewind() is needed
// before reading again. A sound line, a line with text after a closing quote and another sound
// line count as 3.
long long CsvScanner::countRest()
{
    std::vector<std::string> fields;
    long long n = 0;
    for (CsvScan s; (s = next(fields)) != CsvScan::End;)
        ++n;
    return n;
}

} // namespace tevo

// The staged detail lines of a purchase document and their one write.
#include "payables/document_lines.h"

#include <algorithm>
#include <cstring>

#include "dictionary/dictionary.h"
#include "dictionary/opened_file.h"

namespace tevo {

namespace {

// Keeps a document's detail lines twice, as read and as edited, and turns the difference into
// deletes, updates and inserts on TransDtl. load() fills both copies from one keyed read; write()
// pairs them by SYSID to choose what happens to each line. File access goes through the thread's
// one TDT buffer, which is put back afterwards. stampWith() has to run before write(), and write()
// leaves asRead_ alone, so saved() must follow the commit.
constexpr int kCommentsMemo = 0;

// The thread's TDT buffer and memo put back when the scope ends, so a
// form's line buffer survives the reads and writes made for it.
class KeptLineBuffer {
public:
    explicit KeptLineBuffer(FileManager &m) : m_(m), kept_(m.SaveBuffer()) {}
    ~KeptLineBuffer() { m_.RestoreBuffer(kept_); }
    KeptLineBuffer(const KeptLineBuffer &) = delete;
    KeptLineBuffer &operator=(const KeptLineBuffer &) = delete;

private:
    FileManager &m_;
    FileManager::Snapshot kept_;
};

// The stored line `id` into TDT; false when it is not there.
bool fetchLine(FileManager &m, std::int32_t id)
{
    m.ClearBuffer();
    TDT->SYSID = id;
    return m.TryFetch(TransDtlRecord::SysIdkey.index) == Level::Benign;
}

const StagedLine *findById(const std::vector<StagedLine> &lines, std::int32_t id)
{
    auto it = std::find_if(lines.begin(), lines.end(), [id](const StagedLine &l) { return l.line.SYSID == id; });
    return it == lines.end() ? nullptr : &*it;
}

bool readInto(FileManager &m, std::int32_t documentId, std::vector<StagedLine> &out)
{
    out.clear();
    m.ClearBuffer();
    TDT->INVOICESYSID = documentId;
    if (m.SetAt(TransDtlRecord::InvoiceKey.index, 1) != Level::Benign)
        return false;
    for (;;) {
        const int r = m.Next();
        // A row of another document or the end of the key ends the read with true. Only a Fatal
        // read answers false, leaving the lines read so far in `out`, which is why load() clears
        // them.
        if (r != Level::Benign || TDT->INVOICESYSID != documentId)
            return r != Level::Fatal;
        out.push_back({*TDT, m.Memo(kCommentsMemo)});
    }
}

} // namespace

bool StagedLine::operator==(const StagedLine &o) const
{
    return std::memcmp(&line, &o.line, sizeof line) == 0 && comments == o.comments;
}

const char *lineSide(const TransRecord &doc) { return doc.TYPE == std::string_view("I") ? "C" : "D"; }

bool readLines(std::int32_t documentId, std::vector<StagedLine> &out)
{
    OpenedFile details(Access::TransDtl);
    if (!details.ok())
        return false;
    KeptLineBuffer kept(*details);
    return readInto(*details, documentId, out);
}

bool DocumentLines::load(std::int32_t documentId)
{
    const bool read = readLines(documentId, asRead_);
    if (!read)
        asRead_.clear();
    staged_ = asRead_;
    return read;
}

void DocumentLines::clear()
{
    staged_.clear();
    asRead_.clear();
}

std::vector<TransDtlRecord> DocumentLines::records() const
{
    std::vector<TransDtlRecord> out;
    out.reserve(staged_.size());
    for (const StagedLine &l : staged_)
        out.push_back(l.line);
    return out;
}

void DocumentLines::stampWith(const TransRecord &doc)
{
    // Renumbering a document makes its lines differ from asRead_, so write() updates them even
    // when the user edited none.
    for (StagedLine &l : staged_) {
        l.line.INVOICESYSID = doc.SYSID;
        l.line.INVOICENUMBER = doc.INVOICENUMBER;
        l.line.DRCR = lineSide(doc);
    }
}

bool DocumentLines::write() const
{
    OpenedFile details(Access::TransDtl);
    if (!details.ok())
        return false;
    FileManager &m = *details;
    KeptLineBuffer kept(m);
    // With ids 1, 2 and 3 as read, and 1, 3 and a new line staged, this loop deletes 2. The next
    // one skips 1 if unchanged, updates 3 if edited and inserts the new line.
    for (const StagedLine &old : asRead_)
        if (!findById(staged_, old.line.SYSID))
            if (!fetchLine(m, old.line.SYSID) || m.Delete() != Level::Benign)
                return false;
    for (const StagedLine &l : staged_) {
        const StagedLine *old = findById(asRead_, l.line.SYSID);
        if (old && *old == l)
            continue;
        // The fetch refills TDT with the stored row, so the staged values are copied in after it;
        // copied before, they would be overwritten.
        if (old && !fetchLine(m, l.line.SYSID))
            return false;
        *TDT = l.line;
        m.Memo(kCommentsMemo) = l.comments;
        if ((old ? m.Update() : m.Insert()) != Level::Benign)
            return false;
    }
    return true;
}

bool DocumentLines::deleteAll(std::int32_t documentId)
{
    OpenedFile details(Access::TransDtl);
    if (!details.ok())
        return false;
    FileManager &m = *details;
    KeptLineBuffer kept(m);
    std::vector<StagedLine> stored;
    if (!readInto(m, documentId, stored))
        return false;
    // The list is complete before the first delete, because fetchLine() reuses the TDT buffer in
    // which readInto() tests the document's id.
    for (const StagedLine &l : stored)
        if (!fetchLine(m, l.line.SYSID) || m.Delete() != Level::Benign)
            return false;
    return true;
}

} // namespace tevo

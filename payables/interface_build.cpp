// The interface build over Trans, TransDtl, Bank, NOMTRAN and ARNomTrn.
#include "payables/interface_build.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/records_documents.h"
#include "dictionary/records_ledger.h"
#include "dictionary/records_settings.h"
#include "payables/chart_check.h"
#include "payables/interface_claims.h"
#include "payables/posting.h"
#include "payables/posting_files.h"
#include "payables/posting_ledger.h"
#include "payables/posting_rules.h"
#include "runtime/dialogs/message.h"
#include "runtime/values/joined.h"
#include "storage/transaction.h"

namespace tevo {

std::uint8_t AllPeriods = 0;
std::uint8_t GLPostingPeriod = 0;

namespace {

constexpr FileId kReadFiles[] = {FileId::Trans, FileId::TransDtl, FileId::Bank, FileId::NOMTRAN, FileId::NOMCOA};
constexpr std::string_view kNotBuilt = "The AP-GL interface records were not built: ";

// ARNomTrn opened against every other program and emptied; false (told)
// when either cannot be done. This program's other windows may have it
// open as a related file of theirs: only the proof reports and the posting
// run read it, and those runs are kept apart by InterfaceRunClaim.
bool takeInterfaceFile(FileManager &arn)
{
    if (arn.IsOpen()) {
        MESSAGE(joined({kNotBuilt, "the interface file is in use here."}));
        return false;
    }
    arn.Mode = OpenMode::ProgramExclusive;
    const int opened = arn.Open();
    arn.Mode = OpenMode::Shared;
    if (opened != Level::Benign) {
        // Only a claim in the way is another user's doing; a server that
        // cannot be reached or is starting says so in its own words.
        const LastError &failed = lastError();
        MESSAGE(failed.code == ErrorCode::AccessDenied || failed.text.empty()
                    ? joined({kNotBuilt, "another user has the interface file open."})
                    : joined({kNotBuilt, failed.text, "."}));
        return false;
    }
    // A file that cannot be emptied is told by the file manager.
    if (arn.Empty() != Level::Benign) {
        arn.Close();
        return false;
    }
    return true;
}

} // namespace

struct InterfaceBuilder::State {
    std::optional<InterfaceRunClaim> claim;
    PostingFiles &files = postingFiles();
    BatchFrames frames{dataSetInUse(), kInterfaceBatch, kPostingFrameSeconds};
    bool readOpen = false, taken = false, stopped = false;
    // The counts as the last commit left them, and the documents written
    // since.
    InterfaceBuild committed;
    std::vector<std::int32_t> writtenSince;
};

InterfaceBuilder::InterfaceBuilder() : s_(std::make_unique<State>())
{
    s_->frames.whenEnded([this](bool committed) { frameEnded(committed); });
}

void InterfaceBuilder::frameEnded(bool committed)
{
    if (!committed) {
        out_.rows = s_->committed.rows;
        out_.documents = s_->committed.documents;
        out_.discountsLeftOut = s_->committed.discountsLeftOut;
        out_.discountLeftOut = s_->committed.discountLeftOut;
        static const std::string notStored = "its rows could not be stored";
        for (std::int32_t number : s_->writtenSince) {
            DocumentLeftOut &left = out_.leftOut.emplace_back();
            left.number = number;
            left.why = notStored;
        }
    }
    s_->committed = out_;
    s_->writtenSince.clear();
}

InterfaceBuilder::~InterfaceBuilder() { end(); }

bool InterfaceBuilder::begin()
{
    s_->claim.emplace(InterfaceRun::Build);
    if (!s_->claim->taken()) {
        MESSAGE(std::string(kNotBuilt) + s_->claim->refusal() + ".");
        s_->claim.reset();
        return false;
    }
    if (s_->files.open(kReadFiles) != Level::Benign)
        return false;
    s_->readOpen = true;
    if (!takeInterfaceFile(s_->files.file(FileId::ARNomTrn))) {
        end();
        return false;
    }
    s_->taken = true;
    out_.built = true;
    return true;
}

bool InterfaceBuilder::chosen(const TransRecord &doc) { return AllPeriods != 0 || doc.PERIOD == GLPostingPeriod; }

bool InterfaceBuilder::take(const TransRecord &doc)
{
    if (!s_->taken || s_->stopped)
        return false;
    const bool framed = s_->frames.within([&] {
        if (hasLedgerLines(s_->files.file(FileId::NOMTRAN), doc.SYSID)) {
            ++out_.postedAtOnce;
            return;
        }
        // A document's rows go in whole or not at all: the ledger posting
        // run posts what it finds of a document as the whole of it.
        Savepoint part(dataSetInUse());
        const int rowsBefore = out_.rows;
        std::string why = part.status().ok() ? writeRows(doc) : part.status().text;
        if (why.empty() && part.keep().ok()) {
            s_->writtenSince.push_back(doc.INVOICENUMBER);
            return;
        }
        part.undo();
        out_.rows = rowsBefore;
        out_.leftOut.push_back({doc.INVOICENUMBER, why});
    });
    return framed && !s_->stopped;
}

std::string InterfaceBuilder::writeRows(const TransRecord &doc)
{
    PostingFiles &files = s_->files;
    bool ok = true;
    std::vector<TransDtlRecord> details;
    if (invoiceSide(doc) && doc.DETAILEDPOSTING != 0)
        details = readDetailLines(files.file(FileId::TransDtl), doc.SYSID, ok);
    if (!ok)
        return "its detail lines could not be read";
    BankRecord bank;
    const bool haveBank = cashSide(doc) && readBank(files.file(FileId::Bank), doc.BANKACCOUNT, bank);
    const std::vector<PlannedLine> rows =
        ledgerLines(doc, details, haveBank ? &bank : nullptr, *SDT, 0, LedgerTarget::Interface);
    // What the posting run would refuse is not offered to it: the rows are
    // what it will post.
    if (std::string why = postingRefusal(rows); !why.empty())
        return why;
    FileManager &arn = files.file(FileId::ARNomTrn);
    for (const PlannedLine &p : rows) {
        ARNomTrnRecord row;
        static_assert(sizeof(NOMTRANRecord) == offsetof(ARNomTrnRecord, LASTCHANGED));
        std::memcpy(static_cast<void *>(&row), &p.line, sizeof p.line);
        row.SYSID = out_.rows + 1;
        row.LASTCHANGED = doc.LASTCHANGED;
        *ARN = row;
        if (arn.Insert() != Level::Benign) {
            if (p.role == LineRole::Expense && doc.DETAILEDPOSTING != 0
                && STOP("Adding ARNOMTRN error-" + arn.ErrorManager().Status().errorText) == StopChoice::EndProgram)
                s_->stopped = true;
            return "its row of account " + std::to_string(row.ACCOUNTNUMBER) + " could not be written";
        }
        ++out_.rows;
    }
    if (!rows.empty())
        ++out_.documents;
    if (const Decimal left = discountLeftOut(doc, *SDT); !left.isZero()) {
        ++out_.discountsLeftOut;
        out_.discountLeftOut += left;
    }
    return {};
}

std::string InterfaceBuilder::postingRefusal(std::span<const PlannedLine> rows)
{
    if (std::string why = chartRefusal(s_->files.file(FileId::NOMCOA), rows); !why.empty())
        return why;
    for (const PlannedLine &p : rows)
        if (p.line.YEAR == SDT->CURRENTGLYEAR && (p.line.PERIODNUMBER < 1 || p.line.PERIODNUMBER > kLedgerPeriods))
            return "its ledger line of account " + std::to_string(p.line.ACCOUNTNUMBER) + " names period "
                   + std::to_string(p.line.PERIODNUMBER) + ", outside 1 to 15";
    return {};
}

void InterfaceBuilder::commit()
{
    if (s_->taken)
        s_->frames.finish();
}

void InterfaceBuilder::end()
{
    commit();
    if (s_->taken)
        s_->files.file(FileId::ARNomTrn).Close();
    if (s_->readOpen)
        s_->files.close(kReadFiles);
    s_->taken = s_->readOpen = false;
    s_->claim.reset();
}

InterfaceBuild BuildAPGLInterfaceRows()
{
    InterfaceBuilder b;
    if (!b.begin())
        return b.result();
    PostingFiles &files = postingFiles();
    FileManager &trn = files.file(FileId::Trans);
    TransRecord &t = files.trans();
    t = TransRecord{};
    t.SOURCE = "P";   // and posting number 0: the documents not yet posted
    if (trn.SetAt(TransRecord::PostingKey.index, 2) == Level::Benign)
        while (trn.Next() == Level::Benign && t.POSTINGNUMBER == 0 && t.SOURCE == "P")
            if (InterfaceBuilder::chosen(t) && !b.take(TransRecord(t)))
                break;
    b.end();
    return b.result();
}

} // namespace tevo

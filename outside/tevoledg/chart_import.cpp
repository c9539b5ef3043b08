// The chart of accounts imported from a comma-separated file (see
// chart_import.h).
#include "outside/tevoledg/chart_import.h"

#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include "dictionary/defined_window.h"
#include "dictionary/dictionary.h"
#include "dictionary/globals.h"
#include "dictionary/sysid.h"
#include "outside/tevoledg/tevoledg.h"
#include "runtime/dialogs/message.h"
#include "runtime/dialogs/standard.h"
#include "runtime/values/strfuncs.h"
#include "storage/errors.h"
#include "storage/record_file.h"
#include "storage/transaction.h"

namespace tevo::tevoledg {

namespace {

// Imports a chart of accounts in three passes: readLines collects the lines the driver can parse,
// checkLines tests them against each other and the stored chart, and storeLines writes them in one
// transaction. Faults from the first two passes gather in one list, and storing runs only while it
// is empty. The passes work through the shared IGL and COA buffers, which importChartOfAccounts
// saves and restores. ChartImportWindow supplies the name through GLImportFilename and shows the
// outcome.
constexpr long kFrameSeconds = 5;
constexpr std::size_t kFaultsShown = 20;
constexpr std::string_view kCaption = "Import GL Chart of Accounts";

struct Line {
    int number;
    ImpCoaRecord account;
};

// Names an account for a fault message: 4000 in department A1 gives "account 4000 department A1",
// and a blank department is left out.
std::string accountName(const ImpCoaRecord &a)
{
    const std::string department(CLIP(a.DEPARTMENT.view()));
    return "account " + std::to_string(a.ACCOUNTNUMBER) + (department.empty() ? "" : " department " + department);
}

// The driver's text from the line it names on ("line 3: field 3 ...").
std::string refusedLine(const LastError &why)
{
    const std::size_t at = why.text.find("line ");
    return at == std::string::npos ? why.text : why.text.substr(at);
}

// Every line of the open import file; the faults of those refused. False
// when the file could not be read (reported).
bool readLines(OpenedFile &file, std::vector<Line> &lines, std::vector<std::string> &faults)
{
    file->Set();
    for (;;) {
        if (file->TryNext() == Level::Benign) {
            // The line number is taken now, while the driver is still on this record; later fault
            // messages have only this copy to name the line by.
            lines.push_back({file->Driver()->recordLine(), *IGL});
            continue;
        }
        const LastError why = lastError();
        if (why.code == ErrorCode::EndOfFile)
            return true;
        // These two errors concern a single line, so its fault is noted and reading goes on,
        // letting one run report many bad lines. The loop counts on the next TryNext moving past
        // the refused line. Any other error ends the reading.
        if (why.code != ErrorCode::BadLine && why.code != ErrorCode::ValueTooLarge) {
            file->ReportFailure(ErrorId::ReadFailed, -1, why);
            return false;
        }
        faults.push_back(refusedLine(why));
    }
}

// The faults of lines the driver took: the account's number, a second line
// of one account, an account the chart holds.
void checkLines(OpenedFile &chart, const std::vector<Line> &lines, std::vector<std::string> &faults)
{
    std::map<std::pair<std::int32_t, std::string>, int> seen;
    for (const Line &l : lines) {
        const std::string at = "line " + std::to_string(l.number) + ": ";
        const ImpCoaRecord &a = l.account;
        if (a.ACCOUNTNUMBER <= 0) {
            faults.push_back(at + "the account number must be above 0");
            continue;
        }
        // Keyed by number and by trimmed, upper-cased department, so 4000/ab and 4000/AB count as
        // one account. emplace leaves an existing entry alone, so the message names the first line
        // that gave the account.
        const auto [first, added] =
            seen.emplace(std::pair{std::int32_t(a.ACCOUNTNUMBER), UPPER(CLIP(a.DEPARTMENT.view()))}, l.number);
        if (!added) {
            faults.push_back(at + accountName(a) + " is on line " + std::to_string(first->second) + " too");
            continue;
        }
        // The key fields go into the chart's own buffer because TryFetch looks up what that buffer
        // holds; importChartOfAccounts puts the caller's record back afterwards.
        COA->ACCOUNTNUMBER = a.ACCOUNTNUMBER;
        COA->DEPARTMENT = a.DEPARTMENT.view();
        if (chart->TryFetch(NOMCOARecord::AccountNumberKey.index) == Level::Benign)
            faults.push_back(at + accountName(a) + " is already in the chart of accounts");
    }
}

// Stores the accounts in one frame; a fault when one could not be. The
// first id is drawn before the frame begins, so that any question about
// the counters is asked while the database is free.
std::optional<std::string> storeLines(OpenedFile &chart, const std::vector<Line> &lines)
{
    const std::int32_t first = SysId("NOMCOA");
    if (first == 0)
        return "no id could be drawn for the accounts";
    const DataSet &ds = chart->Driver()->indexed()->dataSet();
    if (Status s = logout(ds, kFrameSeconds); !s.ok())
        return "the chart of accounts could not be written: " + s.text;
    for (const Line &l : lines) {
        const ImpCoaRecord &a = l.account;
        *COA = NOMCOARecord{};
        // The record was reset just above, so fields the import does not supply hold their
        // defaults instead of carrying over from the previous account.
        COA->DESCRIPTION = a.DESCRIPTION.view();
        COA->ACCOUNTTYPENO = a.ACCOUNTTYPENO;
        COA->ACCOUNTNUMBER = a.ACCOUNTNUMBER;
        COA->DEPARTMENT = a.DEPARTMENT.view();
        COA->GROUPCODE = a.GROUPCODE.view();
        COA->GROUPSUBCODE = a.GROUPSUBCODE.view();
        COA->CLASS = a.CLASS.view();
        // Comparing addresses picks out the first line, which takes the id drawn before the
        // transaction; later lines draw their own. With three accounts, one id is drawn outside
        // the transaction and two inside it.
        COA->SYSID = &l == &lines.front() ? first : SysId("NOMCOA");
        std::optional<std::string> fault;
        if (COA->SYSID == 0)
            fault = "line " + std::to_string(l.number) + ": no id could be drawn for " + accountName(a);
        else if (chart->TryInsert() != Level::Benign)
            fault = "line " + std::to_string(l.number) + ": " + accountName(a) + " could not be stored: " +
                    lastError().text;
        if (fault) {
            // One failed line undoes the accounts already inserted, so a fault on the ninth leaves
            // none of the first eight stored.
            rollback(ds);
            return fault;
        }
    }
    if (Status s = commit(ds); !s.ok()) {
        rollback(ds);
        return "the chart of accounts could not be written: " + s.text;
    }
    return std::nullopt;
}

} // namespace

ChartImport importChartOfAccounts()
{
    ChartImport result;
    const std::string name(CLIP(GLImportFilename.view()));
    if (name.empty()) {
        result.faults.push_back("Name the file to import.");
        return result;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name, ec)) {   // the name as the import file is opened under
        result.faults.push_back("The file " + name + " does not exist.");
        return result;
    }
    OpenedFile file(Access::ImpCoa);
    OpenedFile chart(Access::NOMCOA);
    if (!file.ok() || !chart.ok()) {
        result.faults.push_back("The file " + name + " could not be read.");
        return result;
    }
    // From here to the restores there is no early return: readLines overwrites the import buffer,
    // and checkLines and storeLines overwrite the chart buffer.
    const FileManager::Snapshot keptLine = file->SaveBuffer();
    const FileManager::Snapshot keptAccount = chart->SaveBuffer();
    std::vector<Line> lines;
    // An incomplete reading skips checkLines, and the fault added here keeps the lines already
    // read from being stored.
    if (!readLines(file, lines, result.faults))
        result.faults.push_back("The file " + name + " could not be read to its end.");
    else
        checkLines(chart, lines, result.faults);
    // Asked only when there are no faults, so a file whose lines were all refused reports those
    // faults and not that it is empty.
    if (result.faults.empty() && lines.empty())
        result.faults.push_back("The file " + name + " holds no accounts.");
    if (result.faults.empty()) {
        if (std::optional<std::string> fault = storeLines(chart, lines))
            result.faults.push_back(*fault);
        else
            result.imported = int(lines.size());
    }
    chart->RestoreBuffer(keptAccount);
    file->RestoreBuffer(keptLine);
    return result;
}

namespace {

class ChartImportWindow : public DefinedWindow {
public:
    ChartImportWindow() : DefinedWindow("COAImport", Library, kChartImportModule, kPlainWindow) {}

    int Init() override
    {
        if (int r = DefinedWindow::Init(); r != Level::Benign)
            return r;
        w.bindVariable("GLImportFilename", GLImportFilename);
        AddItem(control("?Cancel"), tevo::Response::Cancelled);
        FirstField = control("?GLImportFilename");
        Open(w);
        SetAlerts();
        return Level::Benign;
    }

    int TakeAccepted() override
    {
        const std::string_view label = eventLabel();
        if (label == "?LookupFile") {
            Update();
            std::string name(CLIP(GLImportFilename.view()));
            if (fileDialog("Choose the Chart of Accounts to Import", name,
                           "Comma-separated files|*.csv;*.txt|All files|*.*", 0, GLImportFilename.size())) {
                GLImportFilename = name;
                w.display();
            }
            return Level::Benign;
        }
        if (label == "?OK") {
            // Moves what is on the screen into GLImportFilename first, since importChartOfAccounts
            // takes the name from there and not from a parameter.
            Update();
            const ChartImport done = importChartOfAccounts();
            if (done.faults.empty()) {
                MESSAGE(std::to_string(done.imported) + (done.imported == 1 ? " account was" : " accounts were") +
                            " imported into the chart of accounts.",
                        kCaption, MessageIcon::Information);
                SetResponse(tevo::Response::Completed);
            } else {
                tell(done.faults);
                // No response is set on this path and the file name is selected again, so the user
                // can correct the name or the file and retry.
                w.select(control("?GLImportFilename"));
            }
            return Level::Benign;
        }
        return DefinedWindow::TakeAccepted();
    }

private:
    static void tell(const std::vector<std::string> &faults)
    {
        std::string text = "Nothing was imported.";
        // Each bar starts a new line in MESSAGE's text. With 23 faults, 20 are listed, followed by
        // "and 3 more".
        for (std::size_t i = 0; i < faults.size() && i < kFaultsShown; ++i)
            text += "|" + faults[i];
        if (faults.size() > kFaultsShown)
            text += "|and " + std::to_string(faults.size() - kFaultsShown) + " more";
        MESSAGE(text, kCaption, MessageIcon::Exclamation);
    }
};

} // namespace

void COAImport() { runWindow<ChartImportWindow>(); }

} // namespace tevo::tevoledg

// What holds across the payables reports whatever else runs: no report
// writes (after all ten, Trans, CUSTOMER and Bank are unchanged byte for
// byte and only the windows' places were written to the INI files); a run
// prints one state of the files, though another user changes, deletes and
// renames between its batches, with every vendor's total the sum of the
// lines printed above it; and two reports of different kinds at once, on
// two logical threads, each print by their own limits although their
// windows share the vendor codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/reports/preview.h"
#include "tests/payables/support/every_report.h"

namespace tevo::testing {
namespace {

// An INI file's keys by section.
using IniSections = std::map<std::string, std::map<std::string, std::string>>;

// Every INI file of the folder, by file name.
std::map<std::string, IniSections> iniFilesIn(const std::string &folder)
{
    std::map<std::string, IniSections> out;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        if (ext != ".INI" || !entry.is_regular_file())
            continue;
        IniSections &sections = out[entry.path().filename().string()];
        std::ifstream in(entry.path());
        std::string line, section;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty() && line.front() == '[' && line.back() == ']') {
                section = line.substr(1, line.size() - 2);
                sections[section];
            } else if (const auto eq = line.find('='); eq != std::string::npos) {
                sections[section][line.substr(0, eq)] = line.substr(eq + 1);
            }
        }
    }
    return out;
}

// A key written between two readings (added, changed or removed).
struct IniKeyWritten {
    std::string file, section, key;
    bool operator<(const IniKeyWritten &o) const
    {
        return std::tie(file, section, key) < std::tie(o.file, o.section, o.key);
    }
};

std::set<IniKeyWritten> keysWritten(const std::map<std::string, IniSections> &before,
                                    const std::map<std::string, IniSections> &after)
{
    std::set<IniKeyWritten> out;
    auto valueIn = [](const std::map<std::string, IniSections> &files, const IniKeyWritten &k) -> const std::string * {
        const auto f = files.find(k.file);
        if (f == files.end())
            return nullptr;
        const auto s = f->second.find(k.section);
        if (s == f->second.end())
            return nullptr;
        const auto v = s->second.find(k.key);
        return v == s->second.end() ? nullptr : &v->second;
    };
    for (const auto *files : {&before, &after})
        for (const auto &[file, sections] : *files)
            for (const auto &[section, keys] : sections)
                for (const auto &[key, value] : keys) {
                    const IniKeyWritten k{file, section, key};
                    const std::string *a = valueIn(before, k), *b = valueIn(after, k);
                    if (!a || !b || *a != *b)
                        out.insert(k);
                }
    return out;
}

// The keys of a window's place; the preview keeps its zoom beside it.
bool isPlaceKey(const IniKeyWritten &k)
{
    static const std::set<std::string> place = {"Maximize", "Minimize", "XPos", "YPos", "Width", "Height"};
    return place.count(k.key) || (k.section == kPreviewIniSection && k.key == "Zoom");
}

// The records of a file that differ, byte for byte, between two readings
// of it in file order: "record <index>", or "records <n> and <m>" when
// their numbers differ.
template <class R>
std::vector<std::string> recordsChanged(const std::vector<R> &before, const std::vector<R> &after)
{
    if (before.size() != after.size())
        return {"records " + std::to_string(before.size()) + " and " + std::to_string(after.size())};
    std::vector<std::string> out;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (std::memcmp(&before[i], &after[i], sizeof(R)) != 0)
            out.push_back("record " + std::to_string(i));
    return out;
}

// A vendor of the detailed aged report as printed: the documents' numbers
// and balances, the name in its footer and the total it prints.
struct PrintedVendor {
    std::vector<std::string> documents;   // "number balance"
    std::string name;
    std::string outstanding;
    long long linesSum = 0;   // the balances printed, in cents
};

long long cents(std::string text)
{
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ',' || c == '.'; }), text.end());
    return text.empty() ? 0 : std::stoll(text);
}

// The vendors of a detailed aged report in printed order, pages read in
// turn, each line by height; and the report total.
std::vector<PrintedVendor> printedVendors(const PageModel &m, std::string *grandTotal)
{
    std::vector<PrintedVendor> out(1);
    for (const Page &p : m.pages) {
        std::map<int, std::map<int, std::string>> lines;   // y, control, text
        for (const PageText *t : p.texts())
            lines[t->box.y][t->feq] = t->text;
        for (auto &[y, line] : lines) {
            PrintedVendor &v = out.back();
            if (line.count(aged::InvoiceNumber)) {
                v.documents.push_back(line[aged::InvoiceNumber] + " " + line[aged::Balance]);
                v.linesSum += cents(line[aged::Balance]);
            }
            if (line.count(aged::FooterName))
                v.name = line[aged::FooterName];
            if (line.count(aged::Outstanding)) {
                v.outstanding = line[aged::Outstanding];
                out.emplace_back();
            }
            if (line.count(aged::GrandOutstanding) && grandTotal)
                *grandTotal = line[aged::GrandOutstanding];
        }
    }
    out.pop_back();
    return out;
}

struct ReportConsistency : EveryReport {
    std::int32_t sysIdOf(std::int32_t number)
    {
        for (const TransRecord &t : stored<TransRecord>(FileId::Trans))
            if (t.INVOICENUMBER == number)
                return t.SYSID;
        ADD_FAILURE() << "no document " << number;
        return 0;
    }

    // On a logical thread of its own, with its own connection, as another
    // user: D's invoice 5001 left owing 4.40, its payment 5002 deleted and
    // D renamed. Returns once it is written.
    void anotherUserChangesVendorD()
    {
        const std::int32_t invoice = sysIdOf(5001), payment = sysIdOf(5002);
        bool written = false;
        drv->start([&] {
            {
                OpenedFile trans(FileId::Trans);
                TRN->SYSID = invoice;
                ASSERT_EQ(trans->Fetch(TransRecord::SysIdKey.index), Level::Benign);
                TRN->BALANCE = *Decimal::parse("4.40");
                ASSERT_EQ(trans->Update(), Level::Benign);
                TRN->SYSID = payment;
                ASSERT_EQ(trans->Fetch(TransRecord::SysIdKey.index), Level::Benign);
                ASSERT_EQ(trans->Delete(), Level::Benign);
                OpenedFile vendors(FileId::CUSTOMER);
                CUS->CODE = "D";
                ASSERT_EQ(vendors->Fetch(CUSTOMERRecord::CodeKey.index), Level::Benign);
                CUS->NAME = "Delta Renamed";
                ASSERT_EQ(vendors->Update(), Level::Benign);
            }
            closeThreadConnections();
            written = true;
        });
        ASSERT_TRUE(drv->waitUntil([&] { return written; }));
    }
};

TEST_F(ReportConsistency, NoReportWritesARecordAndOnlyWindowPlacesReachTheIniFiles)
{
    crowdTheFile();
    const auto trans = stored<TransRecord>(FileId::Trans);
    const auto vendors = stored<CUSTOMERRecord>(FileId::CUSTOMER);
    const auto banks = stored<BankRecord>(FileId::Bank);
    const auto iniBefore = iniFilesIn(folder);

    // The procedures (their progress windows), the range windows and the
    // preview that opened.
    std::set<std::string> placesOf = {std::string(kPreviewIniSection)};
    for (const EveryReportRow &row : reports()) {
        SCOPED_TRACE(row.procedure);
        auto report = row.make();
        EXPECT_TRUE(runToPreview(row, *report));
        placesOf.insert(row.procedure);
        placesOf.insert(row.rangeWindow);
    }

    const std::vector<std::string> none;
    EXPECT_EQ(recordsChanged(trans, stored<TransRecord>(FileId::Trans)), none) << "Trans";
    EXPECT_EQ(recordsChanged(vendors, stored<CUSTOMERRecord>(FileId::CUSTOMER)), none) << "CUSTOMER";
    EXPECT_EQ(recordsChanged(banks, stored<BankRecord>(FileId::Bank)), none) << "Bank";

    std::set<std::string> placed;
    for (const IniKeyWritten &k : keysWritten(iniBefore, iniFilesIn(folder))) {
        EXPECT_TRUE(placesOf.count(k.section) && isPlaceKey(k)) << k.file << " [" << k.section << "] " << k.key;
        placed.insert(k.section);
    }
    EXPECT_EQ(placed, placesOf) << "each procedure's and window's place is kept";
}

// A detailed aged report read a record a batch; between two batches
// another user changes a document, deletes one and renames their vendor,
// all read after the change. The pages print the files as they stood at
// the start, every vendor's total is the sum of its lines, and the next run
// prints the changes.
TEST_F(ReportConsistency, ARunPrintsTheFilesAsTheyStoodWhenItBegan)
{
    // Enough of C100's documents between the first vendor and D that D is
    // read batches after the change.
    for (int i = 0; i < 100; ++i)
        addDocument({"C100", 40000 + i, "I", 20 + i % 40, 0, "1.00", "1.00"}, 5000 + i);
    StatementDate = kToday;
    FromCustomerCode.clear();
    ToCustomerCode.clear();

    auto runOnce = [&](bool meanwhile, std::string &grandTotal) {
        tevopays::AgedPayablesReport report(tevopays::AgedPayablesReport::Kind::Detail);
        report.OneRecordPerTick = true;
        ReportRun run;
        run.start(*drv, report, "StatementDateAndVendorRange");
        drv->press(drv->window("StatementDateAndVendorRange"), "?Continue");
        if (meanwhile) {
            EXPECT_TRUE(drv->waitUntil([&] { return report.RecordsAccepted >= 1; }));
            EXPECT_LT(report.RecordsAccepted, 10) << "the run has read only its first vendor yet";
            anotherUserChangesVendorD();
            EXPECT_FALSE(run.ended);
        }
        EXPECT_TRUE(drv->waitUntil([&] { return drv->isOpen("Print Preview") || run.ended; }));
        return printedVendors(run.close(*drv, report), &grandTotal);
    };

    std::string grandTotal;
    const std::vector<PrintedVendor> first = runOnce(true, grandTotal);
    ASSERT_EQ(first.size(), 6u);
    long long sum = 0;
    for (const PrintedVendor &v : first) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(cents(v.outstanding), v.linesSum) << "the total is the sum of its lines";
        sum += v.linesSum;
    }
    EXPECT_EQ(cents(grandTotal), sum);
    EXPECT_EQ(first[4].name, "Delta Paints");
    EXPECT_EQ(first[4].documents, (std::vector<std::string>{"5001 440.00", "5002 -60.00"}));
    EXPECT_EQ(first[4].outstanding, "380.00");

    const std::vector<PrintedVendor> next = runOnce(false, grandTotal);
    ASSERT_EQ(next.size(), 6u);
    EXPECT_EQ(next[4].name, "Delta Renamed");
    EXPECT_EQ(next[4].documents, (std::vector<std::string>{"5001 4.40"}));
    EXPECT_EQ(next[4].outstanding, "4.40");
    EXPECT_EQ(cents(grandTotal), sum - 44000 + 440 + 6000);
}

// Two reports of different kinds, whose range windows share the vendor
// codes: how each is made, how its limits for one vendor are typed in its
// window, which of the vendor's documents it then lists, and the controls
// that print a document's number and its vendor's code.
struct CrossKind {
    const char *procedure;
    const char *rangeWindow;
    std::function<std::unique_ptr<PayablesReport>()> make;
    std::function<void(Headless &, Window &, const char *code)> typeLimits;
    std::function<bool(const TransRecord &)> lists;
    int numberControl, codeControl;
};

const CrossKind &crossLog()
{
    static const CrossKind log = {
        "PurchaseInvoiceTransactionLog", kRangeWindow, datedReports()[0].make,
        [](Headless &drv, Window &w, const char *code) {
            drv.typeAndLeave(w, transactionrange::FromCode, code);
            drv.typeAndLeave(w, transactionrange::ToCode, code);
            drv.typeAndLeave(w, transactionrange::FromDate, DatedReports::day(200));
            drv.typeAndLeave(w, transactionrange::ToDate, DatedReports::day(0));
        },
        [](const TransRecord &t) {
            return t.INVOICEORCASH.str() == "I" && t.DATE >= ReportData::kToday - 200 && t.DATE <= ReportData::kToday;
        },
        translog::InvoiceNumber, translog::Code};
    return log;
}

const CrossKind &crossAged()
{
    static const CrossKind aged = {
        "DetailAPAgedReport", "StatementDateAndVendorRange",
        [] { return std::make_unique<tevopays::AgedPayablesReport>(tevopays::AgedPayablesReport::Kind::Detail); },
        [](Headless &drv, Window &w, const char *code) {
            drv.typeAndLeave(w, "?StatementDate", "");
            drv.typeAndLeave(w, "?FromCustomerCode", code);
            drv.typeAndLeave(w, "?ToCustomerCode", code);
        },
        [](const TransRecord &t) { return t.PAID == 0; }, aged::InvoiceNumber, aged::VendorCode};
    return aged;
}

// The first report reads ACME01's documents a record a batch while the
// second's window is given BETA02 and continued, each kind first in turn:
// each prints only its own vendor's documents.
TEST_F(ReportConsistency, TwoReportsOfDifferentKindsAtOnceEachPrintByTheirOwnLimits)
{
    for (int i = 0; i < 40; ++i) {
        addDocument({"ACME01", 50000 + i, "I", 150 + i, 0, "2.00", "2.00"}, 6000 + i);
        addDocument({"BETA02", 60000 + i, "I", 150 + i, 0, "3.00", "3.00"}, 7000 + i);
    }
    // The numbers of the vendor's payables documents the kind lists, sorted.
    auto listed = [&](const CrossKind &kind, const char *code) {
        std::vector<std::string> out;
        for (const TransRecord &t : stored<TransRecord>(FileId::Trans))
            if (t.SOURCE.str() == "P" && t.CUSTOMER.str() == code && kind.lists(t))
                out.push_back(std::to_string(t.INVOICENUMBER));
        std::sort(out.begin(), out.end());
        return out;
    };
    auto printed = [](const PayablesReport &report, int control) {
        std::vector<std::string> out = DatedReports::column(report.Pages, control);
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::pair<const CrossKind *, const CrossKind *> orders[] = {{&crossLog(), &crossAged()},
                                                                      {&crossAged(), &crossLog()}};
    for (const auto &[one, two] : orders) {
        SCOPED_TRACE(std::string(one->procedure) + " first");
        auto first = one->make();
        first->OneRecordPerTick = true;
        ReportRun firstRun;
        firstRun.start(*drv, *first, one->rangeWindow);
        one->typeLimits(*drv, drv->window(one->rangeWindow), "ACME01");
        drv->press(drv->window(one->rangeWindow), "?Continue");
        ASSERT_TRUE(drv->waitUntil([&] { return first->RecordsAccepted >= 2; }));

        auto second = two->make();
        ReportRun secondRun;
        secondRun.start(*drv, *second, two->rangeWindow);
        two->typeLimits(*drv, drv->window(two->rangeWindow), "BETA02");
        ASSERT_FALSE(firstRun.ended);
        ASSERT_LT(first->RecordsAccepted, 20) << "the first is still reading";
        drv->press(drv->window(two->rangeWindow), "?Continue");
        for (int previews = 0; previews < 2; ++previews) {
            ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen("Print Preview"); }));
            drv->press(drv->window("Print Preview"), "?Close");
            drv->settle();
        }
        ASSERT_TRUE(firstRun.ended && secondRun.ended);
        EXPECT_EQ(FromCustomerCode.str(), "BETA02") << "the windows show the last values entered";

        EXPECT_EQ(printed(*first, one->numberControl), listed(*one, "ACME01"));
        const std::vector<std::string> codes = printed(*first, one->codeControl);
        EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()), std::set<std::string>{"ACME01"});
        EXPECT_EQ(printed(*second, two->numberControl), listed(*two, "BETA02"));
    }
}

} // namespace
} // namespace tevo::testing

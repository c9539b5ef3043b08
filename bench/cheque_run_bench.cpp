// A cheque run of 1,000 tagged payments to a PDF, timed from the start
// number confirmed to the file written: the process over the tags, the
// cheque pages and the PDF of 1,000 pages, drawn with the real fonts
// (offscreen). The preview's own first drawing is part of it, as a user
// waits for it too.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/tevobase.h"
#include "payables/print_checks.h"
#include "runtime/dialogs/script.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/headless.h"
#include "storage/record_file.h"
#include "storage/transaction.h"

namespace tevo::cheque_run_bench {
namespace {

constexpr int kCheques = 1000;
constexpr int kVendors = 50;

// The payments, their tags and their vendors, written once straight
// through the driver in one frame.
struct ChequeSet {
    std::string folder;
    std::unique_ptr<DataSet> ds;

    ChequeSet()
    {
        char tmpl[] = "/tmp/tevo-bench-cheques-XXXXXX";
        folder = mkdtemp(tmpl);
        ds = std::make_unique<DataSet>(folder);
        RecordFile vendors(*ds, dictionaryFile(FileId::CUSTOMER).decl);
        RecordFile trans(*ds, dictionaryFile(FileId::Trans).decl);
        RecordFile tags(*ds, dictionaryFile(FileId::Tag2Prnt).decl);
        for (RecordFile *f : {&vendors, &trans, &tags}) {
            f->create();
            f->open();
        }
        logout(*ds, 0);
        for (int v = 0; v < kVendors; ++v) {
            vendors.clearRecord();
            CUSTOMERRecord &c = *reinterpret_cast<CUSTOMERRecord *>(vendors.record());
            c.SYSID = v + 1;
            c.CODE = "V" + std::to_string(v);
            c.NAME = "Vendor " + std::to_string(v) + " Supplies";
            c.ADDRESS1 = std::to_string(v + 1) + " Harbour Road";
            c.ADDRESS3 = "Porttown";
            c.ADDRESS4 = "PT" + std::to_string(v) + " 1AA";
            c.CLASS = "V";
            vendors.add();
        }
        for (int i = 1; i <= kCheques; ++i) {
            trans.clearRecord();
            TransRecord &t = *reinterpret_cast<TransRecord *>(trans.record());
            t.SYSID = i;
            t.INVOICENUMBER = 50000 + i;
            t.CUSTOMER = "V" + std::to_string(i % kVendors);
            t.DESCRIPTION = "Payment " + std::to_string(i);
            t.SOURCE = "P";
            t.INVOICEORCASH = "C";
            t.TYPE = "P";
            t.TOTAL = *Decimal::parse(std::to_string(1000 + i * 37) + ".45");
            t.BALANCE = t.TOTAL;
            t.TAGGED = 1;
            trans.add();
            tags.clearRecord();
            reinterpret_cast<Tag2PrntRecord *>(tags.record())->SYSID = i;
            tags.add();
        }
        commit(*ds);
        for (RecordFile *f : {&vendors, &trans, &tags})
            f->close();
    }
    ~ChequeSet() { std::filesystem::remove_all(folder); }
};

struct Program;
Program &program();

// tevobase loaded once for the run, a graphical application offscreen (the
// PDF draws with the real fonts), a scheduler, the headless driver and a
// script that names the PDF file.
struct Program {
    ManualClock clock;
    std::unique_ptr<Scheduler> sched;
    std::unique_ptr<Headless> drv;
    std::unique_ptr<ChequeSet> set;
    std::shared_ptr<ScriptPresenter> script;

    Program()
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "tevobench";
        static char *argv[] = {name, nullptr};
        if (!QGuiApplication::instance())
            new QGuiApplication(argc, argv);
        set = std::make_unique<ChequeSet>();
        // Window places are kept in the working directory's INI files: the
        // data folder's, not the source tree's.
        std::filesystem::current_path(set->folder);
        useDataSet(set->ds.get());
        tevobase::LibraryStartup();
        sched = std::make_unique<Scheduler>(&clock);
        drv = std::make_unique<Headless>(*sched);
        script = std::make_shared<ScriptPresenter>();
        installDialogPresenter(script);
        std::atexit([] { program().shutdown(); });
    }
    void shutdown()
    {
        installDialogPresenter(nullptr);
        drv.reset();
        sched.reset();
        tevobase::LibraryShutdown();
        closeThreadConnections();
        useDataSet(nullptr);
        set.reset();
    }
};

Program &program()
{
    static auto *p = new Program;
    return *p;
}

void BM_ChequeRunToPdf(benchmark::State &state)
{
    Program &p = program();
    const std::string pdf = p.set->folder + "/cheques.pdf";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(pdf);
        tevopays::CheckAttempt printed;
        p.drv->start([&printed] { tevopays::PrintChecks(1, printed); });
        Window &start = p.drv->window("Starting Check Number");
        p.drv->type(start, "?STARTCHECKNO", "1001");
        DialogAnswer file;
        file.confirmed = true;
        file.file = pdf;
        p.script->expect({DialogKind::File}, file);
        state.ResumeTiming();

        p.drv->press(start, "?Ok");
        if (!p.drv->waitUntil([&] { return p.drv->isOpen("Print Preview"); }, std::chrono::seconds(60))) {
            state.SkipWithError("the preview did not open");
            break;
        }
        p.drv->press(p.drv->window("Print Preview"), "?Pdf");

        state.PauseTiming();
        p.drv->press(p.drv->window("Print Preview"), "?Close");
        p.drv->settle();
        if (!std::filesystem::exists(pdf) || printed.cheques.size() != std::size_t(kCheques)) {
            state.SkipWithError("the run did not write its 1,000 cheques");
            break;
        }
        state.counters["pdf_MB"] = double(std::filesystem::file_size(pdf)) / (1024.0 * 1024.0);
        state.ResumeTiming();
    }
    state.counters["cheques"] = kCheques;
}

BENCHMARK(BM_ChequeRunToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace tevo::cheque_run_bench

// The HTML editor class's page setup and printing with the real control:
// the six page-setup values saved, replaced and written back by Kill
// against a temporary registry file (and nothing written without a
// backup); and, against the tests' private CUPS, a document printed on the
// queue named with the applied header, footer and page number in its PDF,
// the user's default printer untouched, an unknown printer giving way to
// the current one, and the mode-0 wait ending when the job completes or,
// with the queue stopped, when TimeOutPrint has passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/hosted/component_registry.h"
#include "runtime/system/printer_queues.h"
#include "runtime/system/registry.h"
#include "runtime/system/registry_values.h"
#include "runtime/threads/process.h"
#include "runtime/values/datetime.h"
#include "tests/runtime/support/private_cups.h"
#include "tests/support/held_clock.h"
#include "tests/windowaddons/support/html_editor_caller.h"
#include "tests/windowaddons/support/widget_app.h"
#include "windowaddons/htmleditor/component/html_control.h"
#include "windowaddons/htmleditor/component/html_print.h"

namespace tevo {
namespace html_editor_print_test {

namespace fs = std::filesystem;

// Where the user's default printer would be written, were it written.
constexpr const char *kWindowsKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";

struct HtmlEditorPages : ::testing::Test, testing::HtmlEditorCaller {
    static void SetUpTestSuite() { testing::ensureWidgetApp(); }
    HtmlEditorPages()
    {
        dir = fs::temp_directory_path()
              / ("tevo-editorpages-" + std::to_string(processId()) + "-"
                 + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        setRegistryFile(RegistryRoot::CurrentUser, registry().string());
        ComponentRegistry::instance().add(html::HtmlControl::kProgId,
                                          [] { return std::make_unique<html::HtmlControl>(); });
    }
    ~HtmlEditorPages() override
    {
        close();
        ComponentRegistry::instance().remove(html::HtmlControl::kProgId);
        setRegistryFile(RegistryRoot::CurrentUser, "");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path registry() const { return dir / "registry"; }
    std::string registryText() const
    {
        std::ifstream in(registry());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string pageValue(const char *name) { return getRegistryEntry(html::kPageSetupKey, name); }
    static void setUsersPageSetup()
    {
        setRegistryEntry(html::kPageSetupKey, "header", "&w&bPage &p of &P");
        setRegistryEntry(html::kPageSetupKey, "footer", "&u&b&d");
        for (const char *margin : {"margin_top", "margin_bottom", "margin_left", "margin_right"})
            setRegistryEntry(html::kPageSetupKey, margin, "0.750000");
    }

    fs::path dir;
};

TEST_F(HtmlEditorPages, KillWritesBackOnlyWhatABackupRead)
{
    setUsersPageSetup();
    start();
    onCaller([&] {
        editor.BackupPageSetup();
        editor.PageSetupOverride = 1;
        editor.ApplyPageSetup("Ledger &p  ", "Tevo ", "0.5 ", "0.25", "1", "1.5   ");
    });
    EXPECT_EQ(editor.PageSetupHeader.str(), "&w&bPage &p of &P");
    EXPECT_EQ(editor.PageSetupMarginRight.str(), "0.750000");
    EXPECT_EQ(pageValue("header"), "Ledger &p");
    EXPECT_EQ(pageValue("footer"), "Tevo");
    EXPECT_EQ(pageValue("margin_top"), "0.5");
    EXPECT_EQ(pageValue("margin_right"), "1.5");
    close();
    EXPECT_EQ(pageValue("header"), "&w&bPage &p of &P");
    EXPECT_EQ(pageValue("footer"), "&u&b&d");
    EXPECT_EQ(pageValue("margin_top"), "0.750000");
    EXPECT_EQ(pageValue("margin_right"), "0.750000");
}

TEST_F(HtmlEditorPages, KillWithoutABackupWritesNothing)
{
    setUsersPageSetup();
    start();
    onCaller([&] {
        editor.PageSetupOverride = 1;
        editor.ApplyPageSetup("Mine", "", "1", "1", "1", "1");
    });
    const std::string applied = registryText();
    close();
    EXPECT_EQ(registryText(), applied);
    EXPECT_EQ(pageValue("header"), "Mine");
}

using EditorClassOnCups = sample::PrintingOnPrivateCups<HtmlEditorPages>;

int runQuietly(const std::string &command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// This user's newest job at the printer: its id and status (0, 0 for none).
PrinterJob newestJob(const std::string &printer)
{
    const auto jobs = printerQueues()->jobs(printer, true);
    return jobs.empty() ? PrinterJob{} : jobs.back();
}

TEST_F(EditorClassOnCups, ThePrintGoesToTheQueueNamedWithThePageSetupAndTheDefaultStays)
{
    ASSERT_EQ(runQuietly("lpadmin -p hclass2-aside -E -v ipp://127.0.0.1:9/ipp/print -D Aside"), 0);
    ASSERT_EQ(runQuietly("lpadmin -d hclass2-aside"), 0);
    struct Restore {
        std::string printer;
        ~Restore()
        {
            runQuietly("lpadmin -d " + printer);
            runQuietly("lpadmin -x hclass2-aside");
        }
    } restore{cups_->printer};
    programPrinter().printer.clear();   // the current printer: the spooler's default
    ASSERT_EQ(printerQueues()->defaultPrinter(), "hclass2-aside");
    setUsersPageSetup();
    start();
    onCaller([&] {
        editor.BackupPageSetup();
        editor.PageSetupOverride = 1;
        editor.ApplyPageSetup("Ledger &p of &P", "Printed for Tevo", "0.5", "0.5", "0.5", "0.5");
        editor.SetDocumentHtml("<h1>Invoice 4471</h1><p>Due in thirty days.</p>");
        editor.TimeOutPrint = 120;
        editor.PrintDocument(0, cups_->printer);
    });
    const std::string text = cups_->nextPdf();
    EXPECT_NE(text.find("Invoice 4471"), std::string::npos) << text;
    EXPECT_NE(text.find("Due in thirty days."), std::string::npos) << text;
    EXPECT_NE(text.find("Ledger 1 of 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Printed for Tevo"), std::string::npos) << text;
    EXPECT_EQ(printerQueues()->defaultPrinter(), "hclass2-aside");
    EXPECT_FALSE(registryGetValue(RegistryRoot::CurrentUser, kWindowsKey, "Device").has_value());
    close();
    EXPECT_EQ(pageValue("header"), "&w&bPage &p of &P");
}

// The spooler the program uses, watched: every answer to a question about
// this user's jobs is kept, and `tick` (when set) runs after each.
class WatchedQueues : public PrinterQueues {
public:
    explicit WatchedQueues(std::shared_ptr<PrinterQueues> spooler) : spooler_(std::move(spooler)) {}
    std::vector<std::vector<PrinterJob>> answers;
    std::function<void()> tick;

    std::vector<PrinterDestination> destinations() override { return spooler_->destinations(); }
    int activeJobs(std::string_view printer) override { return spooler_->activeJobs(printer); }
    int jobStatus(std::string_view printer, int position) override { return spooler_->jobStatus(printer, position); }
    std::vector<PrinterJob> jobs(std::string_view printer, bool mine) override
    {
        std::vector<PrinterJob> answer = spooler_->jobs(printer, mine);
        if (mine) {
            answers.push_back(answer);
            if (tick)
                tick();
        }
        return answer;
    }
    std::string defaultPrinter() override { return spooler_->defaultPrinter(); }

private:
    std::shared_ptr<PrinterQueues> spooler_;
};

// Watches the spooler while it lives, and puts the one before back.
struct Watching {
    std::shared_ptr<WatchedQueues> queues = std::make_shared<WatchedQueues>(printerQueues());
    std::shared_ptr<PrinterQueues> before = installPrinterQueues(queues);
    ~Watching() { installPrinterQueues(before); }
};

bool ended(const PrinterJob &j) { return (j.status & (jobstatus::Printed | jobstatus::Deleted | jobstatus::Error)) != 0; }

TEST_F(EditorClassOnCups, AnUnknownPrinterGivesWayToTheCurrentOneAndTheWaitEndsWithTheJob)
{
    start();
    Watching watching;
    PrinterJob job;
    std::size_t asked = 0;
    onCaller([&] {
        editor.SetDocumentHtml("<p>Statement for March</p>");
        editor.TimeOutPrint = 120;   // only a hang guard
        editor.PrintDocument(0, "no-such-printer");
        asked = watching.queues->answers.size();
        job = newestJob(cups_->printer);   // as the wait left it
    });
    EXPECT_EQ(job.status, jobstatus::Printed) << job.id;
    // It ended with the job, not with the time: at the first answer that
    // showed the job ended.
    ASSERT_GT(asked, 0u);
    for (std::size_t i = 0; i < asked; ++i) {
        SCOPED_TRACE("answer " + std::to_string(i + 1) + " of " + std::to_string(asked));
        const auto &answer = watching.queues->answers[i];
        const auto it = std::find_if(answer.begin(), answer.end(), [&](const PrinterJob &j) { return j.id == job.id; });
        EXPECT_EQ(it != answer.end() && ended(*it), i + 1 == asked);
    }
    const std::string text = cups_->nextPdf();
    EXPECT_NE(text.find("Statement for March"), std::string::npos) << text;
    EXPECT_FALSE(registryGetValue(RegistryRoot::CurrentUser, kWindowsKey, "Device").has_value());
}

TEST_F(EditorClassOnCups, WithTheQueueStoppedTheWaitEndsAfterTheTimeOut)
{
    ASSERT_EQ(runQuietly("cupsdisable " + cups_->printer), 0);
    struct Restart {
        std::string printer;
        ~Restart()
        {
            runQuietly("cancel -a " + printer);
            runQuietly("cupsenable " + printer);
        }
    } restart{cups_->printer};
    const int before = newestJob(cups_->printer).id;
    start();
    // The wait reads the system's clock, which the test holds and moves on
    // by half a second at every question the wait asks the spooler.
    const testing::HeldClock held(DATE(3, 12, 2026), TIME(10, 0));
    const Time start = TIME(10, 0);
    Watching watching;
    std::vector<Time> askedAt;
    watching.queues->tick = [&] {
        askedAt.push_back(CLOCK());
        setClock(CLOCK() + 50);
    };
    PrinterJob job;
    Time returnedAt = 0;
    onCaller([&] {
        editor.SetDocumentHtml("<p>Held back</p>");
        editor.TimeOutPrint = 2;
        editor.PrintDocument(0, cups_->printer);
        returnedAt = CLOCK();
        watching.queues->tick = nullptr;
        job = newestJob(cups_->printer);
    });
    EXPECT_EQ(askedAt, (std::vector<Time>{start, start + 50, start + 100, start + 150}))
        << "asked through the two seconds, and not after them";
    EXPECT_EQ(returnedAt, start + 200);
    EXPECT_GT(job.id, before);
    EXPECT_EQ(job.status, jobstatus::Spooling);   // still waiting in the stopped queue
}

} // namespace html_editor_print_test
} // namespace tevo

// The HTML editor class's page setup and printing with the real control:
// the six page-setup values saved, replaced and written back by Kill
// against a temporary registry file (and nothing written without a
// backup); and, against the tests' private CUPS, a document printed on the
// queue named with the applied header, footer and page number in its PDF,
// the user's default printer untouched, an unknown printer giving way to
// the current one, and the mode-0 wait ending when the job completes or,
// with the queue stopped, when TimeOutPrint has passed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "runtime/hosted/component_registry.h"
#include "runtime/system/printer_queues.h"
#include "runtime/system/registry.h"
#include "runtime/system/registry_values.h"
#include "runtime/threads/process.h"
#include "runtime/values/datetime.h"
#include "tests/runtime/support/private_cups.h"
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

TEST_F(EditorClassOnCups, AnUnknownPrinterGivesWayToTheCurrentOneAndTheWaitEndsWithTheJob)
{
    start();
    const Date d0 = TODAY();
    const Time t0 = CLOCK();
    PrinterJob job;
    onCaller([&] {
        editor.SetDocumentHtml("<p>Statement for March</p>");
        editor.TimeOutPrint = 120;
        editor.PrintDocument(0, "no-such-printer");
        job = newestJob(cups_->printer);   // as the wait left it
    });
    // It ended with the job, not with the time.
    EXPECT_EQ(job.status, jobstatus::Printed) << job.id;
    EXPECT_LT(elapsedHundredths(d0, t0, TODAY(), CLOCK()), 120 * 100);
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
    Date d0 = 0;
    Time t0 = 0;
    PrinterJob job;
    onCaller([&] {
        editor.SetDocumentHtml("<p>Held back</p>");
        editor.TimeOutPrint = 2;
        d0 = TODAY();
        t0 = CLOCK();
        editor.PrintDocument(0, cups_->printer);
        job = newestJob(cups_->printer);
    });
    EXPECT_GE(elapsedHundredths(d0, t0, TODAY(), CLOCK()), 200);
    EXPECT_GT(job.id, before);
    EXPECT_EQ(job.status, jobstatus::Spooling);   // still waiting in the stopped queue
}

} // namespace html_editor_print_test
} // namespace tevo

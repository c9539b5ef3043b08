// What the HTML editor class sends its control for FTP, the toolbar and
// printing, against the recording control under the editor's ProgID: the
// call texts (empty names sending nothing, quotes doubled), the answers
// read as flags, the twelve FTP settings in their order, a listing copied
// into FtpFilesQ, the hidden-button list, and the printer named to the
// control; with a scripted print spooler, the mode-0 wait following the
// one job the print made, whatever other programs' jobs do.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/dialogs/standard.h"
#include "runtime/hosted/component_registry.h"
#include "runtime/system/printer_queues.h"
#include "runtime/system/trace.h"
#include "runtime/values/datetime.h"
#include "runtime/windows/system_props.h"
#include "runtime/windows/window.h"
#include "tests/support/held_clock.h"
#include "tests/windowaddons/support/html_editor_caller.h"
#include "windowaddons/htmleditor/html_editor_class.h"

namespace tevo {
namespace html_editor_ftp_calls_test {

using testing::RecordingControl;
using Log = std::vector<std::string>;

constexpr const char *kEditorProgId = "rmpHTML.HTMLed";

// A print spooler whose printers are given and whose jobs a test scripts:
// `script` answers every jobs() question (all users' jobs; `mine` keeps
// those of "me"). It is asked on the printing caller's logical thread.
class ScriptedQueues : public PrinterQueues {
public:
    std::vector<PrinterDestination> printers;
    std::function<std::vector<PrinterJob>()> script = [] { return std::vector<PrinterJob>{}; };
    int asked = 0;

    std::vector<PrinterDestination> destinations() override { return printers; }
    // This count and the status below are fixed at 0, so a wait can only follow a job through
    // jobs(); one built on the number of active jobs would see none outstanding and end at once.
    int activeJobs(std::string_view) override { return 0; }
    int jobStatus(std::string_view, int) override { return 0; }
    // The printer's name is ignored, so a script answers alike for "Office" and "Labels". The
    // script always hands over every user's jobs and the filter is applied here, which lets a test
    // put foreign jobs in the list and still see whether the editor asks for its own only.
    std::vector<PrinterJob> jobs(std::string_view, bool mine) override
    {
        ++asked;
        std::vector<PrinterJob> out;
        for (const PrinterJob &j : script())
            if (!mine || j.user == "me")
                out.push_back(j);
        return out;
    }
    std::string defaultPrinter() override { return "Office"; }
};

// Every display flag, so a test can show all buttons at once.
constexpr std::uint8_t HtmlEditorClass::*kDisplayFlags[] = {
    &HtmlEditorClass::DisplayToggleView, &HtmlEditorClass::DisplayPrint, &HtmlEditorClass::DisplayCopy,
    &HtmlEditorClass::DisplayCut, &HtmlEditorClass::DisplayPaste, &HtmlEditorClass::DisplayAlignLeft,
    &HtmlEditorClass::DisplayAlignCenter, &HtmlEditorClass::DisplayAlignRight, &HtmlEditorClass::DisplayBold,
    &HtmlEditorClass::DisplayItalic, &HtmlEditorClass::DisplayUnderline, &HtmlEditorClass::DisplayStrike,
    &HtmlEditorClass::DisplayIndent, &HtmlEditorClass::DisplayUnindent, &HtmlEditorClass::DisplayFont,
    &HtmlEditorClass::DisplaySpellCheck, &HtmlEditorClass::DisplayUndo, &HtmlEditorClass::DisplayRedo,
    &HtmlEditorClass::DisplayHyperlink, &HtmlEditorClass::DisplayImage, &HtmlEditorClass::DisplayRemoteImage,
    &HtmlEditorClass::DisplayNumberList, &HtmlEditorClass::DisplayBulletList, &HtmlEditorClass::DisplayTable,
    &HtmlEditorClass::DisplayHr, &HtmlEditorClass::DisplayForm, &HtmlEditorClass::DisplayTextBox,
    &HtmlEditorClass::DisplayTextArea, &HtmlEditorClass::DisplayFileField, &HtmlEditorClass::DisplayHiddenField,
    &HtmlEditorClass::DisplayImageField, &HtmlEditorClass::DisplayCheckBox, &HtmlEditorClass::DisplayDropList,
    &HtmlEditorClass::DisplayCmdButton, &HtmlEditorClass::DisplaySubmitButton, &HtmlEditorClass::DisplayResetButton,
    &HtmlEditorClass::DisplayRadio,
};

struct HtmlEditorTransferCalls : ::testing::Test, testing::HtmlEditorCaller {
    // Kept by the fixture as well as installed, so that a test can swap the script after the
    // window is already running.
    std::shared_ptr<ScriptedQueues> queues = std::make_shared<ScriptedQueues>();
    std::shared_ptr<PrinterQueues> systemQueues;
    // A copy, taken while the members are initialised and so before the constructor body names
    // "Office" as the program's printer; the destructor puts it back for the tests that follow.
    PrintSettings printerBefore = programPrinter();
    // Borrowed from the editor, not owned. It is null until SetUp has started the window, and the
    // fixture's destructor does not touch it after close().
    RecordingControl *fake = nullptr;

    // The ProgID and the print queues have to be in place before SetUp calls start(), because the
    // window looks up its control by that ProgID as it opens.
    HtmlEditorTransferCalls()
    {
        testing::registerRecordingControl(ComponentRegistry::instance(), kEditorProgId);
        queues->printers = {{.name = "Office"}, {.name = "Labels"}};
        systemQueues = installPrinterQueues(queues);
        programPrinter().printer = "Office";
    }
    // The window closes first, while the scripted queues and the ProgID it was opened with still
    // stand. Only then do the process-wide settings go back; leaving one out would carry this
    // test's printers or control into the next test.
    ~HtmlEditorTransferCalls() override
    {
        close();
        installPrinterQueues(systemQueues);
        programPrinter() = printerBefore;
        ComponentRegistry::instance().remove(kEditorProgId);
    }
    void SetUp() override
    {
        start();
        fake = testing::recordingControlOf(editor);
        // Fatal on purpose: each test reads through this pointer, and googletest skips the test
        // body when SetUp fails fatally.
        ASSERT_NE(fake, nullptr);
    }
    // What the control was asked while `body` ran inside the caller's loop.
    Log sent(std::function<void()> body)
    {
        // Drops what opening the window or an earlier step logged, so the result holds this body's
        // calls alone. The print scripts rely on it too: they take the last log line as the sign
        // that the print has returned.
        fake->log.clear();
        // The bodies capture the tests' locals by reference and the log is read on the next line,
        // so this has to come back only after the body has run.
        onCaller(std::move(body));
        return fake->log;
    }
    void showEveryButton()
    {
        for (auto flag : kDisplayFlags)
            editor.*flag = 1;
    }
};

TEST_F(HtmlEditorTransferCalls, EachOperationSendsItsCallTextAndReadsTheAnswerAsAFlag)
{
    // One operation and all it should cause: the answers the control gives, keyed by the text
    // logged after "get ", the complete log, and the editor's own result. Operations that return
    // nothing give 0 from their lambda.
    struct Row {
        const char *what;
        std::map<std::string, std::string> answers;
        std::function<int()> act;
        Log logged;
        int result;
    };
    // With the C++ escapes undone this reads PutFileFTP("c:\site\index.htm", "/www/index.htm"),
    // the local name before the remote one. It serves both as the key of the answer and as the
    // expected log text.
    const std::string put = "PutFileFTP(\"c:\\site\\index.htm\", \"/www/index.htm\")";
    // The rows run in order on one editor and its display flags carry over: the row with every
    // button hidden needs the flags still at 0, the next sets them all, and the one after clears
    // two of those. A row that changes flags must therefore not go in front of these.
    const std::vector<Row> rows = {
        {"an upload in the caller's order, blanks clipped", {{put, "1"}},
         [&] { return editor.PutFtpFile("c:\\site\\index.htm  ", "/www/index.htm "); }, {"get " + put}, 1},
        {"an answer of 0 is a failure", {{put, "0"}},
         [&] { return editor.PutFtpFile("c:\\site\\index.htm", "/www/index.htm"); }, {"get " + put}, 0},
        {"and so is one that is not a number", {{put, "refused"}},
         [&] { return editor.PutFtpFile("c:\\site\\index.htm", "/www/index.htm"); }, {"get " + put}, 0},
        {"any other number is success", {{put, "-2"}},
         [&] { return editor.PutFtpFile("c:\\site\\index.htm", "/www/index.htm"); }, {"get " + put}, 1},
        {"an empty second name sends nothing", {}, [&] { return editor.PutFtpFile("a.htm", ""); }, {}, 0},
        {"nor does a blank first one", {}, [&] { return editor.PutFtpFile("   ", "b.htm"); }, {}, 0},
        {"a download", {{"GetFileFTP(\"local.htm\", \"remote.htm\")", "1"}},
         [&] { return editor.GetFtpFile("local.htm", "remote.htm"); },
         {"get GetFileFTP(\"local.htm\", \"remote.htm\")"}, 1},
        {"quotes in a name are doubled, so the name stays one argument", {},
         [&] { return editor.GetFtpFile("say \"hi\".htm", "x\", \"y"); },
         {"get GetFileFTP(\"say \"\"hi\"\".htm\", \"x\"\", \"\"y\")"}, 0},
        {"a download with an empty name sends nothing", {}, [&] { return editor.GetFtpFile("", "remote.htm"); }, {},
         0},
        {"a delete", {{"DeleteFileFTP(\"old.htm\")", "1"}}, [&] { return editor.DeleteFtpFile("old.htm"); },
         {"get DeleteFileFTP(\"old.htm\")"}, 1},
        {"a delete without a name sends nothing", {}, [&] { return editor.DeleteFtpFile(" "); }, {}, 0},
        {"a transfer running", {{"FTPActionInProgress", "1"}}, [&] { return editor.GetFtpInProgress(); },
         {"get FTPActionInProgress"}, 1},
        {"none running", {{"FTPActionInProgress", ""}}, [&] { return editor.GetFtpInProgress(); },
         {"get FTPActionInProgress"}, 0},
        {"a cancel is a method call", {}, [&] { editor.CancelFtpTransfer(); return 0; },
         {"call FTPCancelTransfer()", "returned FTPCancelTransfer()"}, 0},
        {"a listing without a path sends nothing", {}, [&] { return editor.ListFtpFiles("  ", "*.htm"); }, {}, 0},
        {"a listing without a mask, and no handle given", {}, [&] { return editor.ListFtpFiles("/pub ", " "); },
         {"get ListFilesFTP(\"/pub\")"}, 0},
        {"a listing with a mask", {{"ListFilesFTP(\"/pub\", \"*.htm\")", "FTPLIST1"}, {"FTPLIST1.Count", "0"}},
         [&] { return editor.ListFtpFiles("/pub", "*.htm"); },
         {"get ListFilesFTP(\"/pub\", \"*.htm\")", "get FTPLIST1.Count"}, 0},
        {"every button hidden, in toolbar order, with the names' case", {},
         [&] { editor.DisplayToolbarButtons(); return 0; },
         {"set HiddenButtons=Toggle;Print;Copy;Cut;Paste;Align Left;Center;Align Right;Bold;Italic;Underline;"
          "Strike Through;indent;Unindent;Text;Spell Check;Undo;Redo;Link;Image;RemoteImage;orderedlist;"
          "unorderedlist;Table;HR;Form;TextField;Textarea;FileField;HiddenField;ImageField;checkbox;dropdown;"
          "Button;Submit;Reset;Radio;"}, 0},
        {"every button shown: an empty list", {},
         [&] {
             // From here on the flags stay at 1. With nothing hidden the property is still set, to
             // an empty text, which clears a list sent earlier.
             showEveryButton();
             editor.DisplayToolbarButtons();
             return 0;
         },
         {"set HiddenButtons="}, 0},
        {"two hidden, in toolbar order", {},
         [&] {
             // Cleared in the reverse of toolbar order, so the expected "Print;HR;" shows that the
             // list follows the toolbar and not the order of the assignments.
             editor.DisplayHr = 0;
             editor.DisplayPrint = 0;
             editor.DisplayToolbarButtons();
             return 0;
         },
         {"set HiddenButtons=Print;HR;"}, 0},
        {"a print with the dialog, on the current printer", {},
         [&] { editor.PrintDocument(1); return 0; },
         {"set PrinterName=Office", "call Print_document(0)", "returned Print_document(0)"}, 0},
        {"any other mode prints at once, without a wait", {},
         [&] { editor.PrintDocument(2, "Labels "); return 0; },
         {"set PrinterName=Labels", "call Print_document(1)", "returned Print_document(1)"}, 0},
        {"a printer not in the list prints on the current one", {},
         [&] { editor.PrintDocument(1, "Nowhere"); return 0; },
         {"set PrinterName=Office", "call Print_document(0)", "returned Print_document(0)"}, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // Replaces the whole map, so an answer meant for one row cannot reach a later one. Rows
        // with no answers also check what the editor makes of a question the control leaves
        // unanswered, such as the download with quotes, which gives 0.
        fake->answers = r.answers;
        // No row expects -1, so an operation that never ran shows up as a wrong result and is not
        // mistaken for a failure answer of 0.
        int result = -1;
        // The whole log is compared, not searched, so an extra call fails the row just as a
        // missing one does.
        EXPECT_EQ(sent([&] { result = r.act(); }), r.logged);
        EXPECT_EQ(result, r.result);
    }
}

TEST_F(HtmlEditorTransferCalls, FtpSettingsGoInTheirOrderAsTextsAndUnsignedNumbers)
{
    // The setting refers to this buffer and to the description below, so both must stay in place
    // until the second send. The trailing blanks belong to the stored text and are clipped when it
    // is sent.
    CString<40> folder("/www/site   ");
    FieldDesc folderDesc;
    folderDesc.label = "Folder";
    folderDesc.type = FieldType::CString;
    folderDesc.size = 40;
    editor.FtpHost = Value("ftp.example.com  ");
    editor.FtpUser = Value("clerk");
    // A property is set to the text itself, so the quote goes out single and the inner blank
    // stays. Only names placed inside a call text, as in PutFileFTP, have their quotes doubled.
    editor.FtpPassword = Value("p\"w d");
    editor.FtpInitDir.refer(FieldRef{&folderDesc, folder.data, nullptr});
    editor.FtpTransferType = 1;
    // The highest 16-bit port number: read as a signed 16-bit number it would go out as -1.
    editor.FtpPort = 65535;
    editor.FtpPassive = 1;
    // Given as a number where the settings above are texts; it has to arrive as the plain digits
    // "8080".
    editor.FtpProxyServer = Value(8080);
    editor.FtpSaveToUrl = Value("http://example.com/img/");
    editor.FtpShowDialog = 0;
    editor.FtpUploadAllImages = 1;
    // The bypass list was not assigned above and is still sent, as an empty text, so the control
    // gets twelve settings however few the caller filled in.
    const Log expected = {
        "set FTPHost=ftp.example.com", "set FTPUser=clerk", "set FTPPassword=p\"w d", "set FTPInitDir=/www/site",
        "set FTPTransferType=1", "set FTPPort=65535", "set FTPPassive=1", "set FTPProxyServer=8080",
        "set FTPProxyBypassList=", "set FTPSaveToURL=http://example.com/img/", "set ShowFTPDialog=0",
        "set UploadAllImages=1",
    };
    EXPECT_EQ(sent([&] { editor.UpdateFtpSettings(); }), expected);
    // A referred variable is read when the settings go, not when it was named.
    folder = "/other";
    // Position 3 counts from 0 and is the fourth setting, FTPInitDir. Using at() makes a log that
    // is too short throw instead of reading past its end.
    EXPECT_EQ(sent([&] { editor.UpdateFtpSettings(); }).at(3), "set FTPInitDir=/other");
}

TEST_F(HtmlEditorTransferCalls, AListingFillsTheQueueFromTheItemsMembers)
{
    const Date today = TODAY();
    std::map<std::string, std::string> &a = fake->answers;
    a["ListFilesFTP(\"/pub\")"] = "FTPLIST12345678901234567";   // a handle is at most 19 characters
    // The answer above has 24 characters: "FTPLIST" and 17 digits. Cut to 19 it keeps 12 digits,
    // and the count and item reads must use this shorter handle, so the answers below are stored
    // under it.
    const std::string h = "FTPLIST123456789012";
    // A fraction in the count is cut off, not rounded: 3.9 gives three items, and rounding up
    // would ask for a fourth.
    a[h + ".Count"] = "3.9";
    // The texts the control answers with, followed by the flags and the numbers the queue entry
    // should hold after reading them.
    struct Item {
        std::string name, size, created, written;
        bool directory, hidden, readOnly;
        std::int32_t fileSize;
        Date createdDay, writtenDay;
    };
    const std::string t = std::to_string(today);
    // The values sit where cutting and rounding differ: today's number with .999 stays today,
    // -3.75 becomes -3 and not -4, and "77.9" becomes 77. A text that is no number ("junk") and an
    // empty one both give 0.
    const std::vector<Item> items = {
        {"index.htm", "1234", t + ".5", t + ".999", false, false, false, 1234, today, today},
        {"images", "0", "-3.75", t, true, false, true, 0, -3, today},
        {".hidden", "77.9", "junk", "", false, true, false, 77, 0, 0},
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The control numbers its items from 1, so index 0 here answers for ".Item(1).".
        const std::string item = h + ".Item(" + std::to_string(i + 1) + ").";
        const Item &it = items[i];
        a[item + "Filename"] = it.name;
        a[item + "FileSize"] = it.size;
        a[item + "Directory"] = it.directory ? "1" : "0";
        a[item + "Normal"] = it.directory ? "0" : "1";
        a[item + "Hidden"] = it.hidden ? "1" : "0";
        // A true flag comes as -1 here and as 1 for the others; either must be stored as 1.
        a[item + "readonly"] = it.readOnly ? "-1" : "0";
        a[item + "Archive"] = "";
        a[item + "CreationTime"] = it.created;
        // With .99 on it, yesterday's number would turn into today's if the time of day were
        // rounded.
        a[item + "LastAccessTime"] = std::to_string(today - 1) + ".99";
        a[item + "LastWriteTime"] = it.written;
    }
    // Entries of an earlier listing go.
    editor.FtpFilesQ.buffer().FileName = "stale.htm";
    // Adds the buffer as a record, so one old entry is in the queue when the listing starts. Had
    // it stayed, the record count checked below would be 4.
    editor.FtpFilesQ.add();

    std::int32_t n = 0;
    const Log log = sent([&] { n = editor.ListFtpFiles("/pub"); });
    EXPECT_EQ(n, 3);
    // Fatal, because the loop further down fetches records 1 to 3.
    ASSERT_EQ(editor.FtpFilesQ.records(), 3u);
    // One read per member, in the queue's field order.
    const std::vector<std::string> members = {"CreationTime", "Filename", "FileSize", "Archive", "Compressed",
                                              "Directory", "Hidden", "Normal", "Offline", "readonly",
                                              "System", "Temporary", "LastAccessTime", "LastWriteTime"};
    // Two reads open the log, the listing and its count; then come 14 members for each of 3 items,
    // 2 + 3 * 14 = 44 in all.
    ASSERT_EQ(log.size(), 2 + 3 * members.size());
    // Checks the second item's block, log positions 16 to 29: past the two opening reads and the
    // first item's 14. A middle block shows both the order of members and that the items are read
    // one after another.
    for (std::size_t m = 0; m < members.size(); ++m)
        EXPECT_EQ(log[2 + members.size() + m], "get " + h + ".Item(2)." + members[m]);
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i].name);
        // Queue records count from 1, and get() brings the record into the buffer that the
        // reference below reads.
        editor.FtpFilesQ.get(i + 1);
        const HtmlFtpFile &e = editor.FtpFilesQ.buffer();
        EXPECT_EQ(e.FileName.str(), items[i].name);
        EXPECT_EQ(e.FileSize, items[i].fileSize);
        EXPECT_EQ(e.IsDirectory, items[i].directory ? 1 : 0);
        EXPECT_EQ(e.IsNormal, items[i].directory ? 0 : 1);
        EXPECT_EQ(e.IsHidden, items[i].hidden ? 1 : 0);
        EXPECT_EQ(e.IsReadOnly, items[i].readOnly ? 1 : 0);
        // Archive was answered with an empty text and the other four have no answer at all; all
        // five have to read as 0.
        EXPECT_EQ(e.IsArchive + e.IsCompressed + e.IsOffline + e.IsSystem + e.IsTemporary, 0);
        // Day numbers of the runtime's own base, the fraction of the day cut off toward zero.
        EXPECT_EQ(e.CreationTime, items[i].createdDay);
        EXPECT_EQ(e.LastWriteTime, items[i].writtenDay);
        EXPECT_EQ(e.LastAccessTime, today - 1);
    }

    // A count below one adds nothing and comes back as it came.
    a[h + ".Count"] = "-2";
    // The two calls are the listing and its count: no item is asked for. The three entries of the
    // listing before are gone as well, so the queue is emptied even when nothing replaces them.
    EXPECT_EQ(sent([&] { n = editor.ListFtpFiles("/pub"); }).size(), 2u);
    EXPECT_EQ(n, -2);
    EXPECT_EQ(editor.FtpFilesQ.records(), 0u);
}

TEST_F(HtmlEditorTransferCalls, TheCurrentPrinterIsTheProgramsElseTheSpoolersDefault)
{
    // The program's printer and the spooler's default are both "Office" at this point, so it is
    // the change to "Labels" below that shows which of the two comes first.
    EXPECT_EQ(systemProp(0x7B28).text(), "Office");
    programPrinter().printer = "Labels";
    EXPECT_EQ(systemProp(0x7B28).text(), "Labels");
    programPrinter().printer.clear();
    EXPECT_EQ(systemProp(0x7B28).text(), "Office");   // the spooler's default
    // The current printer named is not looked up in the printer list.
    EXPECT_EQ(sent([&] { editor.PrintDocument(1, "Office"); }).front(), "set PrinterName=Office");
    // Still empty after the print: the name matched the current printer, so the printer list was
    // not fetched to look it up.
    EXPECT_EQ(editor.PrinterQ.records(), 0u);
}

TEST_F(HtmlEditorTransferCalls, TheWaitFollowsTheJobThePrintMadeNotTheQueuesCount)
{
    // Before the print another program's job waits; during the wait that
    // one finishes and another program's job arrives, so the count of jobs
    // neither rises nor falls because of ours. Our job completes on the
    // fourth question after it shows.
    int afterPrint = 0;
    // The log tells the script which side of the print a question falls on. Beforehand the user's
    // own list holds only job 12, already printed; afterwards it holds 12 and 41, so 41 is the new
    // one to follow. Job 42 keeps spooling for another user, and a wait that took it in would run
    // to the time-out.
    queues->script = [&] {
        const bool printed = !fake->log.empty() && fake->log.back() == "returned Print_document(1)";
        if (!printed)
            return std::vector<PrinterJob>{{.id = 40, .status = jobstatus::Spooling, .user = "other"},
                                           {.id = 12, .status = jobstatus::Printed, .user = "me"}};
        ++afterPrint;
        return std::vector<PrinterJob>{
            {.id = 12, .status = jobstatus::Printed, .user = "me"},
            {.id = 40, .status = jobstatus::Printed, .user = "other"},
            {.id = 41, .status = afterPrint >= 4 ? jobstatus::Printed : jobstatus::Printing, .user = "me"},
            {.id = 42, .status = jobstatus::Spooling, .user = "other"},
        };
    };
    // Long enough that the wait ends through the job and not through the time. Mode 0 sends the
    // control the same Print_document(1) as mode 2 does and adds the wait, during which the
    // control is asked nothing.
    editor.TimeOutPrint = 60;
    const Log log = sent([&] { editor.PrintDocument(0, "Labels"); });
    EXPECT_EQ(log, (Log{"set PrinterName=Labels", "call Print_document(1)", "returned Print_document(1)"}));
    EXPECT_EQ(afterPrint, 4);   // asked until our job completed, and no more

    // A job cancelled, or one the spooler no longer lists, ends the wait too.
    for (const int ending : {jobstatus::Deleted, jobstatus::Error, -1}) {
        SCOPED_TRACE(ending);
        int asked = 0;
        queues->script = [&] {
            const bool printed = !fake->log.empty() && fake->log.back() == "returned Print_document(1)";
            if (!printed)
                return std::vector<PrinterJob>{};
            // The job shows as spooling for two questions and meets its end on the third, so a
            // count of 3 below means the wait stopped at the first answer that showed the ending.
            if (++asked < 3)
                return std::vector<PrinterJob>{{.id = 50, .status = jobstatus::Spooling, .user = "me"}};
            // The -1 in the list of endings is this test's own mark for a job that vanishes; no
            // job is given it as a status.
            if (ending < 0)
                return std::vector<PrinterJob>{};
            return std::vector<PrinterJob>{{.id = 50, .status = ending, .user = "me"}};
        };
        // sent() empties the log first, so the "returned" line of the previous round cannot make
        // this print look finished before it starts. The time-out of 60 set above still holds.
        sent([&] { editor.PrintDocument(0); });
        EXPECT_EQ(asked, 3);
    }
}

// The wait reads the system's clock, which the test holds and moves on by
// 0.3 seconds at every question the wait asks the spooler: it asks while its
// second has not passed and stops once it has, whatever real time took.
TEST_F(HtmlEditorTransferCalls, AWaitForAJobThatNeverEndsStopsAfterTheTimeOut)
{
    const testing::HeldClock held(DATE(3, 12, 2026), TIME(10, 0));
    const Time start = TIME(10, 0);
    std::vector<Time> askedAt;
    queues->script = [&] {
        // Questions asked before the print has returned neither count nor move the clock, so the
        // first time noted is the moment the wait begins. The list stays empty throughout: no job
        // ever appears that could end the wait.
        if (!fake->log.empty() && fake->log.back() == "returned Print_document(1)") {   // the wait's questions
            askedAt.push_back(CLOCK());
            setClock(CLOCK() + 30);
        }
        return std::vector<PrinterJob>{};
    };
    editor.TimeOutPrint = 1;
    sent([&] { editor.PrintDocument(0); });
    // The clock counts hundredths of a second, so the time-out of 1 is 100. Questions at 0, 30, 60
    // and 90 fall within it; the fourth moves the clock to 120, which is past the limit, and a
    // fifth is not asked.
    EXPECT_EQ(askedAt, (std::vector<Time>{start, start + 30, start + 60, start + 90}))
        << "asked through the second, and not after it";
    EXPECT_EQ(CLOCK(), start + 120);
}

} // namespace html_editor_ftp_calls_test
} // namespace tevo

// The HTML editor control's FTP against a private pyftpdlib server on the
// loopback address (tools/ftp-test-server.py): upload, download and
// delete; listings by MLSD and by LIST with their members; a wrong password
// and a refused connection; a transfer cancelled while it runs, by the
// method and by the progress window, with a second transfer refused
// meanwhile; images uploaded on insertion.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QWidget>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <map>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "extension/support/test_servers.h"
#include "runtime/dialogs/message_box.h"
#include "runtime/dialogs/script.h"
#include "runtime/threads/process.h"
#include "runtime/threads/scheduler.h"
#include "runtime/threads/threads.h"
#include "runtime/values/datetime.h"
#include "tests/windowaddons/support/widget_app.h"
#include "windowaddons/htmleditor/component/html_control.h"
#include "windowaddons/htmleditor/component/html_ftp.h"

namespace tevo {
namespace {

namespace fs = std::filesystem;
using extension_tests::readWholeFile;
using extension_tests::ServerRun;
using extension_tests::writeWholeFile;
using html::HtmlControl;

// Bytes no line-ending conversion may touch.
const std::string kBinary = std::string("GIF89a\r\n\0\x01\xff\r\x1a end", 16);

// The day number of a file's modification time, as TODAY() counts days.
Date ftpDayOf(const fs::path &file)
{
    struct stat info {};
    stat(file.c_str(), &info);
    std::tm tm{};
    // Local time, not UTC, is used here: the listing test compares this day with the one the
    // control reports and with TODAY(), and near midnight a UTC day could differ by one.
    localtime_r(&info.st_mtime, &tm);
    // tm_mon counts from 0 and tm_year from 1900, so 29 February 2024 arrives as 1, 29, 124 and
    // leaves as DATE(2, 29, 2024).
    return DATE(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
}

// A loopback port nothing listens on: one the system handed out and took
// back.
int ftpClosedPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    // The braces leave sin_port at 0, which makes bind choose a free port itself.
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    bind(s, reinterpret_cast<sockaddr *>(&at), sizeof at);
    // The chosen port is known only after bind and only while the socket is open, so this call has
    // to stand between the two. listen is never called, so a connection to the port is refused.
    getsockname(s, reinterpret_cast<sockaddr *>(&at), &size);
    close(s);
    return ntohs(at.sin_port);
}

// One control set to one private server, with a local folder of its own.
struct FtpEditor {
    // A constructor cannot use the ASSERT macros, so a server that did not start only cuts the
    // setup short: root stays empty and the control has no host. Each test therefore asserts
    // server.started() before anything else.
    explicit FtpEditor(const std::vector<std::string> &options = {}) : server("ftp-test-server.py", options)
    {
        testing::ensureWidgetApp();
        // The process id keeps test processes running side by side apart, and the counter keeps
        // editors within one process apart: the cancel test builds two in its loop, and their
        // folders end in different numbers.
        local = fs::temp_directory_path() / ("tevo-htmlftp-" + std::to_string(processId()) + "-" + std::to_string(++runs));
        fs::create_directories(local);
        if (!server.started())
            return;
        root = server.value("ROOT");
        configure(control);
    }
    // Points a control at the server.
    void configure(HtmlControl &c) const
    {
        // Kept apart from the constructor because the test that destroys its control while a
        // transfer runs sets up a second control of its own with the same four values.
        for (const auto &[name, value] : {std::pair<std::string, std::string>{"FTPHost", "127.0.0.1"},
                                          {"FTPPort", server.value("PORT")},
                                          {"FTPUser", server.value("USER")},
                                          {"FTPPassword", server.value("PASSWORD")}})
            c.set(*HostedCall::parse(name), value);
    }
    ~FtpEditor()
    {
        // With an error code remove_all reports a failure instead of throwing it; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(local, ec);
    }

    // Reads a property or runs a method for its answer, as both are written as text:
    // "FTPLastError" or "PutFileFTP(...)". The parse result is dereferenced unchecked, so the text
    // must be well formed.
    std::string get(const std::string &text) { return control.get(*HostedCall::parse(text)); }
    void set(const std::string &name, const std::string &value) { control.set(*HostedCall::parse(name), value); }
    void call(const std::string &text) { control.call(*HostedCall::parse(text)); }
    // Nothing is escaped, so the path itself must not contain a double quote.
    std::string quoted(const fs::path &p) const { return "\"" + p.string() + "\""; }

    static inline int runs = 0;
    // Declared before the control, so it is destroyed after it: the control still has its server
    // while it is being torn down.
    ServerRun server;
    fs::path root;    // the server's folder, "/" to the client
    fs::path local;
    HtmlControl control;
};

TEST(HtmlControlFtp, FilesGoUpComeBackAndAreDeleted)
{
    FtpEditor e;
    ASSERT_TRUE(e.server.started()) << e.server.failure();
    // Made directly on disk, so the test does not depend on the control creating remote folders.
    fs::create_directories(e.root / "site");
    writeWholeFile((e.local / "logo.gif").string(), kBinary);
    e.set("FTPInitDir", "site");

    // The first name is the local file, the second the remote one, relative
    // to the initial folder unless it begins with "/".
    EXPECT_EQ(e.get("PutFileFTP(" + e.quoted(e.local / "logo.gif") + ", \"logo.gif\")"), "1") << e.get("FTPLastError");
    EXPECT_EQ(e.get("FTPLastError"), "");
    EXPECT_EQ(readWholeFile((e.root / "site/logo.gif").string()), kBinary);
    // The leading "/" sets the initial folder aside: the file lands in the server's root although
    // FTPInitDir is still "site".
    EXPECT_EQ(e.get("PutFileFTP(" + e.quoted(e.local / "logo.gif") + ", \"/top.gif\")"), "1") << e.get("FTPLastError");
    EXPECT_EQ(readWholeFile((e.root / "top.gif").string()), kBinary);

    // A download replaces an older local file.
    writeWholeFile((e.local / "copy.gif").string(), "older");
    EXPECT_EQ(e.get("GetFileFTP(" + e.quoted(e.local / "copy.gif") + ", \"logo.gif\")"), "1") << e.get("FTPLastError");
    EXPECT_EQ(readWholeFile((e.local / "copy.gif").string()), kBinary);

    // A download that fails leaves it whole and says what the server said.
    writeWholeFile((e.local / "copy.gif").string(), "older");
    EXPECT_EQ(e.get("GetFileFTP(" + e.quoted(e.local / "copy.gif") + ", \"missing.gif\")"), "0");
    // 550 is the FTP reply for a file that is not available, so finding it shows that the server's
    // own answer reached FTPLastError.
    EXPECT_NE(e.get("FTPLastError").find("550"), std::string::npos) << e.get("FTPLastError");
    EXPECT_EQ(readWholeFile((e.local / "copy.gif").string()), "older");
    // The two entries are logo.gif and copy.gif; a partial download left beside them would make
    // three.
    EXPECT_EQ(std::distance(fs::directory_iterator(e.local), fs::directory_iterator()), 2) << "no temporary file left";

    EXPECT_EQ(e.get("DeleteFileFTP(\"logo.gif\")"), "1") << e.get("FTPLastError");
    EXPECT_FALSE(fs::exists(e.root / "site/logo.gif"));
    // The same delete again: the file went with the first one, so the server now refuses.
    EXPECT_EQ(e.get("DeleteFileFTP(\"logo.gif\")"), "0");
    EXPECT_NE(e.get("FTPLastError").find("550"), std::string::npos) << e.get("FTPLastError");
    EXPECT_EQ(e.get("FTPActionInProgress"), "0");

    // A local file that cannot be read is never sent; empty names send nothing.
    EXPECT_EQ(e.get("PutFileFTP(" + e.quoted(e.local / "none.gif") + ", \"none.gif\")"), "0");
    // This is the local system's wording, not a server reply: the upload failed on opening the
    // file here.
    EXPECT_NE(e.get("FTPLastError").find("No such file"), std::string::npos) << e.get("FTPLastError");
    EXPECT_EQ(e.get("PutFileFTP(\"\", \"x.gif\")"), "0");
    EXPECT_FALSE(fs::exists(e.root / "site/x.gif"));
}

TEST(HtmlControlFtp, AsciiModeAndTheSettingsReadBack)
{
    FtpEditor e;
    ASSERT_TRUE(e.server.started()) << e.server.failure();
    writeWholeFile((e.local / "page.htm").string(), "<p>one</p>\n<p>two</p>\n");
    e.set("FTPTransferType", "1");
    EXPECT_EQ(e.get("FTPTransferType"), "1");
    // Nothing has set FTPPassive yet, so this reads its default.
    EXPECT_EQ(e.get("FTPPassive"), "1");
    EXPECT_EQ(e.get("PutFileFTP(" + e.quoted(e.local / "page.htm") + ", \"page.htm\")"), "1") << e.get("FTPLastError");
    // ASCII mode may change line ends on the wire, but the stored file must again hold the plain
    // "\n" of the original.
    EXPECT_EQ(readWholeFile((e.root / "page.htm").string()), "<p>one</p>\n<p>two</p>\n");
    // Active mode: the server connects back for the data.
    e.set("FTPPassive", "0");
    // The transfer type is still ASCII, so this covers the download direction of the conversion as
    // well as the active connection.
    EXPECT_EQ(e.get("GetFileFTP(" + e.quoted(e.local / "back.htm") + ", \"page.htm\")"), "1") << e.get("FTPLastError");
    EXPECT_EQ(readWholeFile((e.local / "back.htm").string()), "<p>one</p>\n<p>two</p>\n");
}

// One way of running the listing test: the name becomes the test's suffix, the options go to the
// server. PrintTo makes googletest print the name instead of the bytes of the struct.
struct ListingCase {
    const char *name;
    std::vector<std::string> options;
    friend void PrintTo(const ListingCase &c, std::ostream *out) { *out << c.name; }
};

// Empty because the server's options come from the parameter; the test body builds its own
// FtpEditor from them.
class HtmlControlFtpListing : public ::testing::TestWithParam<ListingCase> {};

// Runs once for each listing format with the same expectations, so a script sees the same members
// whichever one the server offers.
TEST_P(HtmlControlFtpListing, MembersGiveNamesSizesKindsAndTodaysDates)
{
    FtpEditor e(GetParam().options);
    ASSERT_TRUE(e.server.started()) << e.server.failure();
    writeWholeFile((e.root / "index.htm").string(), "12345");
    writeWholeFile((e.root / "notes.txt").string(), "abc");
    writeWholeFile((e.root / ".draft.htm").string(), "x");
    fs::create_directories(e.root / "images");
    fs::create_directories(e.root / "readonly");
    writeWholeFile((e.root / "readonly/locked.htm").string(), "1234567");
    // Without any write bit the file must be reported as readonly, whether that is read from MLSD
    // facts or from the mode column of LIST.
    chmod((e.root / "readonly/locked.htm").c_str(), 0444);
    // Taken before the listing, so that the date check further down still holds if midnight passes
    // while the test runs: the files then carry this day and no longer TODAY().
    const Date before = TODAY();

    const std::string handle = e.get("ListFilesFTP(\"/\")");
    ASSERT_EQ(handle, "FTPLIST1") << e.get("FTPLastError");
    // Three files and two folders. The entries for the folder itself and its parent are not
    // counted, nor is locked.htm, which lies one level down.
    ASSERT_EQ(e.get(handle + ".Count"), "5");
    std::map<std::string, std::map<std::string, std::string>> items;
    for (int i = 1; i <= 5; ++i) {
        // Items are collected by name because the order of a listing is not part of what is
        // tested; the indexes begin at 1.
        auto &item = items[e.get(handle + ".Item(" + std::to_string(i) + ").Filename")];
        for (const char *member : {"FileSize", "Directory", "Hidden", "readonly", "Normal", "Archive", "Compressed",
                                   "Offline", "System", "Temporary", "LastWriteTime", "CreationTime",
                                   "LastAccessTime"})
            item[member] = e.get(handle + ".Item(" + std::to_string(i) + ")." + member);
    }
    // Five distinct names: had one item come back twice, the map would hold fewer than five.
    ASSERT_EQ(items.size(), 5u);
    struct Expect {
        std::string name, size, directory, hidden;
    };
    for (const Expect &x : std::vector<Expect>{{"index.htm", "5", "0", "0"},
                                               {"notes.txt", "3", "0", "0"},
                                               {".draft.htm", "1", "0", "1"},
                                               {"images", "", "1", "0"},
                                               {"readonly", "", "1", "0"}}) {
        SCOPED_TRACE(x.name);
        ASSERT_TRUE(items.count(x.name));
        auto &item = items[x.name];
        // An empty size in the table means "not checked"; it is used for the two folders, whose
        // size is of no interest here.
        if (!x.size.empty()) {
            EXPECT_EQ(item["FileSize"], x.size);
        }
        EXPECT_EQ(item["Directory"], x.directory);
        // Normal is the opposite of Directory and does not depend on Hidden: .draft.htm is hidden
        // and still Normal.
        EXPECT_EQ(item["Normal"], x.directory == "1" ? "0" : "1");
        EXPECT_EQ(item["Hidden"], x.hidden);
        for (const char *never : {"Archive", "Compressed", "Offline", "System", "Temporary"})
            EXPECT_EQ(item[never], "0") << never;
        // Day numbers as TODAY() gives them, with the time as a fraction.
        const long day = std::stol(item["LastWriteTime"]);
        // stol stopped at the decimal point, so only the whole day is compared: a value such as
        // 82000.4375 counts as 82000.
        EXPECT_EQ(day, ftpDayOf(e.root / x.name));
        EXPECT_TRUE(day == before || day == TODAY()) << item["LastWriteTime"];
        // The creation and access times repeat the modification time in both listing formats.
        EXPECT_EQ(item["CreationTime"], item["LastWriteTime"]);
        EXPECT_EQ(item["LastAccessTime"], item["LastWriteTime"]);
    }
    EXPECT_EQ(items["index.htm"]["readonly"], "0");
    // Indexes outside 1 to Count, here 6 and 0, answer with an empty string and not with an error.
    EXPECT_EQ(e.get(handle + ".Item(6).Filename"), "");
    EXPECT_EQ(e.get(handle + ".Item(0).Filename"), "");

    // A mask, a folder of its own, and the listing before gone.
    EXPECT_EQ(e.get("ListFilesFTP(\"/\", \"*.HTM\")"), "FTPLIST2") << e.get("FTPLastError");
    // A control keeps one listing at a time: the new one takes the next number and the old handle
    // answers nothing, so a script must read what it needs before it lists again.
    EXPECT_EQ(e.get("FTPLIST1.Count"), "");
    // The mask ignores case and also takes hidden names: "*.HTM" finds index.htm and .draft.htm
    // but not notes.txt.
    EXPECT_EQ(e.get("FTPLIST2.Count"), "2");
    EXPECT_EQ(e.get("ListFilesFTP(\"readonly\")"), "FTPLIST3") << e.get("FTPLastError");
    ASSERT_EQ(e.get("FTPLIST3.Count"), "1");
    EXPECT_EQ(e.get("FTPLIST3.Item(1).Filename"), "locked.htm");
    EXPECT_EQ(e.get("FTPLIST3.Item(1).FileSize"), "7");
    EXPECT_EQ(e.get("FTPLIST3.Item(1).readonly"), "1");
    EXPECT_EQ(e.get("ListFilesFTP(\"images\")"), "FTPLIST4") << e.get("FTPLastError");
    // An empty folder still gives a valid handle, with a count of 0; that is how a script tells it
    // from a folder that could not be listed, which gives no handle.
    EXPECT_EQ(e.get("FTPLIST4.Count"), "0");

    // A folder that is not there gives no handle and says why.
    EXPECT_EQ(e.get("ListFilesFTP(\"nowhere\")"), "");
    EXPECT_FALSE(e.get("FTPLastError").empty());
    // The failed listing also ended the one before it, whose count was "0" until then.
    EXPECT_EQ(e.get("FTPLIST4.Count"), "");
}

// The second server is started with "--no-mlsd", so the control has to read LIST lines instead.
// The lambda names the two runs Mlsd and List.
INSTANTIATE_TEST_SUITE_P(ByMlsdAndByList, HtmlControlFtpListing,
                         ::testing::Values(ListingCase{"Mlsd", {}}, ListingCase{"List", {"--no-mlsd"}}),
                         [](const auto &param) { return std::string(param.param.name); });

TEST(HtmlControlFtp, RefusalsAnswerZeroWithTheReason)
{
    FtpEditor e;
    ASSERT_TRUE(e.server.started()) << e.server.failure();
    writeWholeFile((e.local / "a.htm").string(), "a");
    const std::string put = "PutFileFTP(" + e.quoted(e.local / "a.htm") + ", \"a.htm\")";
    struct Case {
        const char *what;
        std::string setting, value, says;
    };
    // Each case spoils one setting and names a piece of the expected reason. "onnect" leaves out
    // the first letter so that it fits both "Connect" and "connect".
    const std::vector<Case> cases = {
        {"a wrong password", "FTPPassword", "s3cret-word", "530"},
        {"a port nothing listens on", "FTPPort", std::to_string(ftpClosedPort()), "onnect"},
        {"no host", "FTPHost", "", "No FTP host"},
        {"a port out of range", "FTPPort", "70000", "not a port"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The working value is read from the control and put back at the end of the round, so each
        // case fails for its own reason alone.
        const std::string kept = e.get(c.setting);
        e.set(c.setting, c.value);
        EXPECT_EQ(e.get(put), "0");
        const std::string why = e.get("FTPLastError");
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        // Checked in every round, though only the first sets this password: an error text must not
        // repeat the login it was tried with.
        EXPECT_EQ(why.find("s3cret-word"), std::string::npos) << "the password never shows";
        EXPECT_FALSE(fs::exists(e.root / "a.htm"));
        // Listing under the same wrong setting fails too, with an empty handle where the upload
        // answers 0.
        EXPECT_EQ(e.get("ListFilesFTP(\"/\")"), "");
        EXPECT_EQ(e.get("FTPActionInProgress"), "0");
        e.set(c.setting, kept);
    }
    // Success empties the reason again; a port above 32767 may come signed.
    e.set("FTPPort", std::to_string(std::stol(e.server.value("PORT")) - 65536));
    // The port went in minus 65536, as a signed 16-bit number shows it: 50000 becomes -15536. The
    // upload succeeding proves it was turned back into the server's real port.
    EXPECT_EQ(e.get(put), "1") << e.get("FTPLastError");
    EXPECT_EQ(e.get("FTPLastError"), "");
}

// A transfer cancelled while it runs, on a server that sends and takes
// 20 kB a second: a second transfer asked meanwhile is refused at once,
// the first answers 0 with "Cancelled", and a download leaves the older
// local file whole.
TEST(HtmlControlFtp, ATransferIsCancelledWhileItRunsAndRefusesASecond)
{
    for (const bool upload : {true, false}) {
        SCOPED_TRACE(upload ? "upload" : "download");
        // At this rate 400000 bytes take about 20 seconds, which leaves ample time to see the
        // transfer running and to cancel it.
        FtpEditor e({"--throttle", "20000"});
        ASSERT_TRUE(e.server.started()) << e.server.failure();
        const std::string big(400000, 'x');
        writeWholeFile((e.local / "big.bin").string(), upload ? big : std::string("older"));
        writeWholeFile((e.root / "big.bin").string(), big);
        // For the upload the remote file must not exist beforehand, or its size would satisfy the
        // wait below before a single byte had been sent.
        if (upload)
            fs::remove(e.root / "big.bin");
        writeWholeFile((e.local / "other.bin").string(), "other");
        const std::string first = std::string(upload ? "PutFileFTP(" : "GetFileFTP(") + e.quoted(e.local / "big.bin")
                                  + ", \"big.bin\")";
        Scheduler sched;
        std::string answer, second, secondWhy, during;
        bool moving = false;
        // This get returns only when the transfer is over, so the probing and cancelling have to
        // be done by the second thread.
        START([&] { answer = e.get(first); });
        START([&] {
            // Cancelled once bytes move: the upload's file is growing on the
            // server; the download's transfer has begun.
            moving = waitUntil(
                [&] {
                    std::error_code ec;
                    // On an error file_size returns the largest possible value, which is greater
                    // than 0; without the test of ec a file not yet created would count as
                    // growing.
                    return upload ? fs::file_size(e.root / "big.bin", ec) > 0 && !ec
                                  : e.get("FTPActionInProgress") == "1";
                },
                3000);
            during = e.get("FTPActionInProgress");
            second = e.get("PutFileFTP(" + e.quoted(e.local / "other.bin") + ", \"other.bin\")");
            // Read before the cancel, because FTPLastError holds one text for the whole control
            // and ends up as "Cancelled".
            secondWhy = e.get("FTPLastError");
            e.call("FTPCancelTransfer()");
        });
        ASSERT_TRUE(sched.run());
        EXPECT_TRUE(moving);
        EXPECT_EQ(during, "1");
        EXPECT_EQ(second, "0");
        EXPECT_NE(secondWhy.find("running"), std::string::npos) << secondWhy;
        // The refused upload must not have been queued either: nothing of it reaches the server
        // after the first transfer ends.
        EXPECT_FALSE(fs::exists(e.root / "other.bin"));
        EXPECT_EQ(answer, "0");
        EXPECT_EQ(e.get("FTPLastError"), "Cancelled");
        EXPECT_EQ(e.get("FTPActionInProgress"), "0");
        if (upload) {
            // A cancelled upload leaves a shorter file on the server, unlike a cancelled download,
            // which leaves the local file as it was.
            EXPECT_LT(fs::file_size(e.root / "big.bin"), big.size());
        } else {
            EXPECT_EQ(readWholeFile((e.local / "big.bin").string()), "older");
        }
    }
}

// The control goes while its transfer runs: the transfer stops and its
// caller gets its answer without touching what is gone.
TEST(HtmlControlFtp, AControlDestroyedWhileItsTransferRunsCancelsIt)
{
    FtpEditor e({"--throttle", "20000"});
    ASSERT_TRUE(e.server.started()) << e.server.failure();
    writeWholeFile((e.local / "big.bin").string(), std::string(400000, 'z'));
    ASSERT_NE(qobject_cast<QApplication *>(QCoreApplication::instance()), nullptr) << "widgets need a QApplication";
    // Held by pointer so that it can be destroyed in the middle of the test; the control inside
    // the FtpEditor lives as long as the editor and takes no part in the transfer.
    auto control = std::make_unique<HtmlControl>();
    // Created without a parent, so the test owns the widget and it outlives the control; the last
    // check needs it to look for a leftover progress window.
    std::unique_ptr<QWidget> view(control->createWidget(nullptr));
    e.configure(*control);
    control->set(*HostedCall::parse("ShowFTPDialog"), "1");
    Scheduler sched;
    // A value the control would not give, so that an answer which never arrived differs from the
    // "0" of a cancelled transfer.
    std::string answer = "unset";
    bool moving = false;
    START([&] { answer = control->get(*HostedCall::parse("PutFileFTP(" + e.quoted(e.local / "big.bin") + ", \"big.bin\")")); });
    START([&] {
        moving = waitUntil(
            [&] {
                std::error_code ec;
                return fs::file_size(e.root / "big.bin", ec) > 0 && !ec;
            },
            3000);
        // At this point the first thread is still inside a method of this very object. The
        // destructor has to stop the transfer, and the waiting call must then return its answer
        // without using any member.
        control.reset();
    });
    ASSERT_TRUE(sched.run());
    EXPECT_TRUE(moving);
    EXPECT_EQ(answer, "0");
    EXPECT_LT(fs::file_size(e.root / "big.bin"), 400000u);
    // The progress window belonged to the view, which still exists, so it must have been removed
    // with the control and not by its parent.
    EXPECT_EQ(view->findChild<QProgressDialog *>(), nullptr);
}

TEST(HtmlControlFtp, TheProgressWindowShowsOverTheViewAndItsCancelStopsTheTransfer)
{
    FtpEditor e({"--throttle", "20000"});
    ASSERT_TRUE(e.server.started()) << e.server.failure();
    ASSERT_NE(qobject_cast<QApplication *>(QCoreApplication::instance()), nullptr) << "widgets need a QApplication";
    // Declared after the editor, so the widget is destroyed before the control that made it.
    std::unique_ptr<QWidget> view(e.control.createWidget(nullptr));
    e.set("ShowFTPDialog", "1");
    writeWholeFile((e.local / "big.bin").string(), std::string(400000, 'y'));
    Scheduler sched;
    std::string answer;
    bool shown = false;
    START([&] { answer = e.get("PutFileFTP(" + e.quoted(e.local / "big.bin") + ", \"big.bin\")"); });
    START([&] {
        QProgressDialog *dialog = nullptr;
        shown = waitUntil(
            [&] {
                std::error_code ec;
                // Looked up again in every round, since the window appears only once the transfer
                // has begun; the pointer stays null if it never does.
                dialog = view->findChild<QProgressDialog *>();
                return dialog && fs::file_size(e.root / "big.bin", ec) > 0 && !ec;
            },
            3000);
        // After a timeout there may be no window. The transfer then runs to its end, and the
        // checks below report the failure instead of a null pointer being used here.
        if (dialog) {
            EXPECT_TRUE(dialog->isVisible());
            // Clicks the window's own button, so the cancel takes the user's path and not that of
            // FTPCancelTransfer; both must end with the same answer and the same "Cancelled".
            if (auto *cancel = dialog->findChild<QPushButton *>())
                cancel->click();
        }
    });
    ASSERT_TRUE(sched.run());
    EXPECT_TRUE(shown);
    EXPECT_EQ(answer, "0");
    EXPECT_EQ(e.get("FTPLastError"), "Cancelled");
    EXPECT_EQ(view->findChild<QProgressDialog *>(), nullptr);

    // Without the setting no window shows.
    e.set("ShowFTPDialog", "0");
    writeWholeFile((e.local / "small.htm").string(), "s");
    // It also shows that a cancel applies to one transfer only: the next upload on the same
    // control succeeds.
    EXPECT_EQ(e.get("PutFileFTP(" + e.quoted(e.local / "small.htm") + ", \"small.htm\")"), "1");
}

TEST(HtmlControlFtp, InsertImageUploadsTheFileAndRefersToItsAddress)
{
    FtpEditor e;
    ASSERT_TRUE(e.server.started()) << e.server.failure();
    auto script = std::make_shared<ScriptPresenter>();
    // The presenter is shared by the whole program, so the one replaced here is kept and put back
    // at the end; message boxes meanwhile go to the script and wait for no user.
    auto previous = installDialogPresenter(script);
    fs::create_directories(e.root / "img");
    writeWholeFile((e.local / "pic.png").string(), kBinary);
    writeWholeFile((e.local / "here.png").string(), kBinary);
    e.set("DocumentHTML", "<p>text</p>");
    e.set("FTPInitDir", "/img");
    e.set("FTPSaveToURL", "ftp://pictures.example/img");
    e.set("UploadAllImages", "1");

    e.call("Insert_Image(" + e.quoted(e.local / "pic.png") + ")");
    // The folder to upload to and the address written into the document are separate settings: the
    // file goes to FTPInitDir, while the image refers to FTPSaveToURL with the file name added.
    EXPECT_EQ(readWholeFile((e.root / "img/pic.png").string()), kBinary);
    EXPECT_NE(e.get("DocumentHTML").find("ftp://pictures.example/img/pic.png"), std::string::npos)
        << e.get("DocumentHTML");
    // Without upload the file is referred to where it lies.
    e.call("Insert_Image_NoFTP(" + e.quoted(e.local / "here.png") + ")");
    EXPECT_FALSE(fs::exists(e.root / "img/here.png"));
    EXPECT_NE(e.get("DocumentHTML").find("here.png"), std::string::npos);
    // A failed upload inserts nothing and says why.
    e.set("FTPPassword", "wrong");
    // The answer has to be registered before the call, because the message comes up while
    // Insert_Image is still running.
    script->expectMessage("could not be uploaded", button::Ok);
    const std::string before = e.get("DocumentHTML");
    e.call("Insert_Image(" + e.quoted(e.local / "here.png") + ")");
    EXPECT_EQ(e.get("DocumentHTML"), before);
    const auto shown = script->shown();
    // One message in the whole test: the two insertions that worked showed none.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].message.text.find("could not be uploaded"), std::string::npos) << shown[0].message.text;
    // 530 is the FTP reply for a login that failed, so the message passes on the server's reason
    // and not only the fact of the failure.
    EXPECT_NE(shown[0].message.text.find("530"), std::string::npos) << shown[0].message.text;
    EXPECT_EQ(script->problems(), "");
    installDialogPresenter(previous);
}

// The rules underneath, without a server.
TEST(HtmlControlFtpRules, RemotePathsAddressesAndListingLines)
{
    html::FtpSettings s;
    // The host is given as an address with a scheme and a closing slash; the URLs below show that
    // both are taken off before the port is added.
    s.host = "ftp://files.example/";
    s.port = 2121;
    EXPECT_EQ(html::ftpRemotePath("site", "a.htm"), "site/a.htm");
    // Exactly one slash joins the two parts, whether or not the folder already ends with one.
    EXPECT_EQ(html::ftpRemotePath("site/", "sub/a.htm"), "site/sub/a.htm");
    EXPECT_EQ(html::ftpRemotePath("site", "/abs/a.htm"), "/abs/a.htm");
    EXPECT_EQ(html::ftpRemotePath("", "a.htm"), "a.htm");
    // Slashes between folders stay, while the space and "#" are escaped; a bare "#" would begin a
    // fragment and cut the name short.
    EXPECT_EQ(html::ftpUrl(s, "site/my page#1.htm", false), "ftp://files.example:2121/site/my%20page%231.htm");
    // A path in an FTP URL is relative to the login folder, so an absolute one needs its first
    // slash written as %2F. The "?" is escaped because it would otherwise begin a query.
    EXPECT_EQ(html::ftpUrl(s, "/abs/x?.htm", false), "ftp://files.example:2121/%2F/abs/x%3F.htm");
    EXPECT_EQ(html::ftpUrl(s, "/", true), "ftp://files.example:2121/%2F/");
    // An empty path means the login folder itself and gets no %2F, unlike "/" in the line above,
    // which is the server's root.
    EXPECT_EQ(html::ftpUrl(s, "", true), "ftp://files.example:2121/");

    // The facts end at the first space and everything after it is the name, so a name with spaces
    // of its own stays whole. The perm fact has no "w", which makes the file read-only.
    const auto file = html::parseMlsdLine("type=file;size=1234;modify=20240229103000;perm=r; my file.htm");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->name, "my file.htm");
    EXPECT_EQ(file->size, 1234);
    EXPECT_FALSE(file->directory);
    EXPECT_TRUE(file->readOnly);
    // MLSD times are in UTC: 10:30:00 on 29 February 2024 gives this number wherever the test
    // runs.
    EXPECT_EQ(*file->modified, 1709202600);
    // The mode outweighs perm=rw: neither 0444 nor 0555 has the owner's write bit, 0200. The octal
    // prefix may be written "0o" or "0O".
    for (const char *mode : {"0444", "0o444", "0O555"})
        EXPECT_TRUE(html::parseMlsdLine(std::string("type=file;perm=rw;UNIX.mode=") + mode + "; a")->readOnly) << mode;
    // 0644 and 0600 have the write bit; "zz" is no octal number and does not make the file
    // read-only.
    for (const char *mode : {"0644", "0o600", "zz"})
        EXPECT_FALSE(html::parseMlsdLine(std::string("type=file;perm=rw;UNIX.mode=") + mode + "; a")->readOnly) << mode;
    const auto folder = html::parseMlsdLine("Type=dir;Perm=flcdmpe;Modify=20240101000000; images");
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->directory);
    // The perm letters of this folder include no "w", yet it is not read-only: that letter is
    // asked for with files only. The capitals in the fact names show that their case does not
    // matter.
    EXPECT_FALSE(folder->readOnly);
    // The folder itself and its parent yield no entry, which is why a listing counts only real
    // members.
    EXPECT_FALSE(html::parseMlsdLine("type=cdir;modify=20240101000000; ."));
    EXPECT_FALSE(html::parseMlsdLine("type=pdir; .."));
    EXPECT_FALSE(html::parseMlsdLine("garbage"));

    const std::time_t now = 1709202600;   // 29 February 2024, 10:30 UTC
    // A LIST line without a year takes it from now: 10:00 is half an hour before now, so this year
    // fits. December 31 would lie ahead of now, so the next line falls back to 2023.
    EXPECT_EQ(html::parseListTime("Feb 29 10:00", now), std::optional<std::time_t>(1709200800));
    EXPECT_EQ(html::parseListTime("Dec 31 23:59", now), std::optional<std::time_t>(1704067140));   // last year
    // With a year in place of the time the result is midnight UTC, and doubled spaces between the
    // columns do no harm.
    EXPECT_EQ(html::parseListTime("Jan  2  2023", now), std::optional<std::time_t>(1672617600));
    EXPECT_FALSE(html::parseListTime("Foo 2 2023", now));
    EXPECT_FALSE(html::parseListTime("Jan 2 25:00", now));

    EXPECT_TRUE(html::ftpNameMatches("*.htm", "Index.HTM"));
    EXPECT_TRUE(html::ftpNameMatches("report?.*", "report1.txt"));
    // The mask has to cover the whole name: after ".htm" an "l" is left over, so there is no
    // match.
    EXPECT_FALSE(html::ftpNameMatches("*.htm", "index.html"));
}

} // namespace
} // namespace tevo

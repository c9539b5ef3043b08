// The HTML editor control "rmpHTML.HTMLed" driven through its hosted-control
// interface under Qt's offscreen platform: HTML set and read back, the
// formatting commands' effect on the HTML, undo and redo, the questions it
// asks (table, link) answered through the headless driver, images relative
// to the base address, saving (and a save that fails, leaving the old file
// whole), documents with parts it cannot keep, Latin-1 at the interface,
// spelling, the widget's toolbar and keys, and its component library.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTextFrame>
#include <QToolBar>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/dialogs/message_box.h"
#include "runtime/dialogs/script.h"
#include "runtime/hosted/component_registry.h"
#include "runtime/system/trace.h"
#include "runtime/threads/process.h"
#include "runtime/threads/scheduler.h"
#include "runtime/windows/headless.h"
#include "tests/windowaddons/support/widget_app.h"
#include "windowaddons/htmleditor/component/html_control.h"
#include "windowaddons/htmleditor/component/html_dialogs.h"
#include "windowaddons/htmleditor/component/html_document.h"
#include "windowaddons/htmleditor/component/html_fetch.h"
#include "windowaddons/htmleditor/component/html_text.h"
#include "windowaddons/htmleditor/component/html_view.h"

namespace tevo {
namespace {

namespace fs = std::filesystem;
using html::HtmlControl;

// What an image that cannot be shown (missing, or remote and not allowed)
// is drawn as: a 24-pixel square, transparent within a grey border.
bool isEmptyFrame(const QImage &image)
{
    // Three pixels stand for the whole frame: a corner, the middle of the last column (23 of 0 to
    // 23) and the centre. The size is compared first, so a null or smaller image never gets as far
    // as the pixel reads.
    const QColor border(160, 160, 160);
    return image.size() == QSize(24, 24) && image.pixelColor(0, 0) == border && image.pixelColor(23, 12) == border
           && image.pixelColor(12, 12).alpha() == 0;
}

// The site of a container, as the test sees it: events and property changes
// recorded, work for the owner's thread kept until the test runs it on a
// logical thread of the headless driver.
struct RecordingSite : HostedSite {
    std::vector<HostedEvent> events;
    std::vector<std::string> changes;
    // Filled by runOnOwner and emptied by the fixture's runOwnerWork; until that is called, what
    // the control asked for has not happened.
    std::vector<std::function<void()>> work;
    // The test's switch for whether somebody listens to the events. It changes only what
    // hasEventSink answers: events are recorded either way.
    bool sink = false;

    void raise(HostedEvent e) override { events.push_back(std::move(e)); }
    void propertyChanged(std::string name) override { changes.push_back(std::move(name)); }
    void runOnOwner(std::function<void()> w) override { work.push_back(std::move(w)); }
    bool hasEventSink() const override { return sink; }

    std::vector<std::string> eventNames() const
    {
        std::vector<std::string> out;
        for (const auto &e : events)
            out.push_back(e.name);
        return out;
    }
};

// Reads in binary so that line ends and non-ASCII bytes compare exactly. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string readAll(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const fs::path &p, const std::string &bytes)
{
    // The temporary stream is closed at the end of this statement, so the bytes are written out
    // before the caller goes on. Existing contents are replaced, and a missing folder is not
    // created.
    std::ofstream(p, std::ios::binary) << bytes;
}

// Counts without overlap: "aa" occurs once in "aaa". The piece must not be empty, since the search
// moves on by its length. A tag's opening such as "<td" is passed without its end, so that
// attributes do not matter.
int occurrences(const std::string &text, const std::string &piece)
{
    int n = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++n;
    return n;
}

// Joins a control to a recording site and a scripted dialog presenter. Tests that need the site
// attach it themselves; the others run the control with none, and messages then reach the script
// directly. Work left on the site has to be run through runOwnerWork before its windows or
// messages can be checked.
struct HtmlEditorControl : ::testing::Test {
    static void SetUpTestSuite()
    {
        testing::ensureWidgetApp();
        html::registerHtmlDialogs();
    }
    HtmlEditorControl()
    {
        dir = fs::temp_directory_path()
              / ("tevo-html-" + std::to_string(processId()) + "-"
                 + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // The presenter is shared by the whole process, so the one found here is kept for the
        // destructor to put back.
        previous = installDialogPresenter(script);
    }
    ~HtmlEditorControl() override
    {
        // The control lets go of the site first, before the presenter is changed and the members
        // are destroyed.
        control.attach(nullptr);
        installDialogPresenter(previous);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::string get(const std::string &text) { return control.get(*HostedCall::parse(text)); }
    void set(const std::string &name, const std::string &value) { control.set(*HostedCall::parse(name), value); }
    void call(const std::string &text) { control.call(*HostedCall::parse(text)); }
    // The work the control left for its owner, run on a logical thread.
    void runOwnerWork(Headless &drv)
    {
        // The batch is taken out before it runs, so work queued while it runs waits for the next
        // call. A moved-from vector holds nothing certain, hence the clear.
        auto work = std::move(site.work);
        site.work.clear();
        // The list is captured by value because a question's window keeps the logical thread
        // waiting after this function has returned.
        drv.start([work] {
            for (const auto &w : work)
                w();
        });
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        // The script also records file questions and the like; just the message boxes are kept, in
        // the order shown.
        for (const auto &r : script->shown())
            if (r.kind == DialogKind::Message)
                out.push_back(r.message.text);
        return out;
    }

    fs::path dir;
    std::shared_ptr<ScriptPresenter> script = std::make_shared<ScriptPresenter>();
    std::shared_ptr<DialogPresenter> previous;
    // Declared before control, so it is destroyed after it and the control's pointer stays valid
    // for as long as the control lives.
    RecordingSite site;
    HtmlControl control;
};

TEST_F(HtmlEditorControl, AFragmentAndAWholePageReadBackAsTheyWereSet)
{
    // Capital tags, an unquoted attribute and a CRLF would not survive being written out again
    // from a parsed document, so equality below shows that the text itself is kept while nothing
    // changes.
    const std::string fragment = "<P class=x>Hello <B>there</B></P>\r\n<p>&nbsp;</p>";
    set("DocumentHTML", fragment);
    set("DocumentTitle", "Minutes");
    EXPECT_EQ(get("DocumentHTML"), fragment);
    EXPECT_EQ(get("IsDirty"), "0");
    EXPECT_EQ(get("DocumentTitle"), "Minutes");
    // A fragment has no head of its own, so the page around it is made up on reading and carries
    // the title set by property.
    const std::string all = get("AllHTML");
    EXPECT_NE(all.find("<title>Minutes</title>"), std::string::npos) << all;
    EXPECT_NE(all.find(fragment), std::string::npos) << all;
    // "Hello there" is 11 characters; what follows belongs to the second paragraph.
    EXPECT_EQ(get("DocumentText").substr(0, 11), "Hello there");

    const std::string page = "<html><head><title>Report</title></head>\n<body bgcolor=white>\n<h1>Sales</h1>"
                             "<p>Up <i>ten</i> per cent</p>\n</body></html>";
    set("DocumentHTML", page);
    EXPECT_EQ(get("AllHTML"), page);
    // For a whole page, DocumentHTML is what lies between the body tags, with both newlines kept.
    EXPECT_EQ(get("DocumentHTML"), "\n<h1>Sales</h1><p>Up <i>ten</i> per cent</p>\n");
    // The page's own title replaces "Minutes", which was set for the fragment.
    EXPECT_EQ(get("DocumentTitle"), "Report");
    EXPECT_EQ(get("DOM"), "");
}

TEST_F(HtmlEditorControl, EachFormattingCommandChangesTheHtmlOfTheSelectionOrItsBlock)
{
    struct Case {
        std::string command;
        std::string shows;      // in DocumentHTML afterwards
    };
    // Some expected pieces also show where the command acted. SendCR(0) ends the paragraph at
    // offset 6, leaving "hello " before the closing tag, and InsertAtCursor puts its text behind
    // the selected "world" instead of replacing it.
    const std::vector<Case> cases = {
        {"Bold_Document()", "font-weight:700"},
        {"Italic_Document()", "font-style:italic"},
        {"Underline_Document()", "text-decoration: underline"},
        {"Strike_Document()", "line-through"},
        {"Numbered_List()", "<ol"},
        {"Unnumbered_List()", "<ul"},
        {"Indent_Document()", "-qt-block-indent:1"},
        {"Center_Justify()", "align=\"center\""},
        {"Right_Justify()", "align=\"right\""},
        {"Insert_HR()", "<hr"},
        {"SendCR(1)", "<br />"},
        {"SendCR(0)", "hello </p>"},
        {"InsertAtCursor(\"<b>new</b>\", 2)", "world<span style=\" font-weight:700;\">new</span>"},
    };
    // The document is set afresh for each command, so a format left by an earlier one cannot
    // satisfy a later check.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        set("DocumentHTML", "<p>hello world</p>");
        // Offsets count from 0 and the end is exclusive: in "hello world", 6 to 11 is "world".
        call("SelectText(6, 11)");
        call(c.command);
        EXPECT_EQ(get("IsDirty"), "1");
        const std::string html = get("DocumentHTML");
        EXPECT_NE(html.find(c.shows), std::string::npos) << html;
    }
    // A toggle given twice takes its format away again.
    set("DocumentHTML", "<p>hello world</p>");
    call("SelectText(6, 11)");
    call("Bold_Document()");
    call("Bold_Document()");
    EXPECT_EQ(get("DocumentHTML").find("font-weight:700"), std::string::npos);
    // Left alignment and an unindent undo the others; an end past the text
    // selects to its end.
    set("DocumentHTML", "<p align=\"right\" style=\"-qt-block-indent:1\">x</p>");
    call("SelectText(0, 99)");
    call("Left_Justify()");
    call("Unindent_Document()");
    EXPECT_EQ(get("DocumentHTML").find("align=\"right\""), std::string::npos);
    EXPECT_EQ(get("DocumentHTML").find("-qt-block-indent:1"), std::string::npos);
}

TEST_F(HtmlEditorControl, UndoAndRedoStepThroughChangesAndRevertGoesBackToTheHtmlSet)
{
    set("DocumentHTML", "<p>one two</p>");
    // In "one two", 0 to 3 is "one" and 4 to 7 is "two", so the two formats lie on separate words
    // and can be told apart in the HTML.
    call("SelectText(0, 3)");
    call("Bold_Document()");
    call("SelectText(4, 7)");
    call("Italic_Document()");
    // The selections made in between are no undo steps: this takes back the italics, and the next
    // undo the bold.
    call("Undo_Document()");
    std::string html = get("DocumentHTML");
    EXPECT_NE(html.find("font-weight:700"), std::string::npos);
    EXPECT_EQ(html.find("font-style:italic"), std::string::npos);
    call("Undo_Document()");
    EXPECT_EQ(get("DocumentHTML").find("font-weight:700"), std::string::npos);
    // Two redos bring back both formats in the order they were made, bold and then italics.
    call("Redo_Document()");
    call("Redo_Document()");
    html = get("DocumentHTML");
    EXPECT_NE(html.find("font-weight:700"), std::string::npos);
    EXPECT_NE(html.find("font-style:italic"), std::string::npos);
    call("RevertToOriginal()");
    // The exact text set at the start comes back, not HTML written out from the document, and the
    // control counts as unchanged again.
    EXPECT_EQ(get("DocumentHTML"), "<p>one two</p>");
    EXPECT_EQ(get("IsDirty"), "0");
}

TEST_F(HtmlEditorControl, ListsToggleOffAndCutCopyPasteGoThroughTheClipboard)
{
    set("DocumentHTML", "<p>alpha</p><p>beta</p>");
    // "alpha" fills 0 to 5, the paragraph's end takes one position and "beta" starts at 6. Offset
    // 8 is therefore inside the second paragraph, and touching it is enough to make both list
    // items.
    call("SelectText(0, 8)");
    call("Unnumbered_List()");
    std::string html = get("DocumentHTML");
    EXPECT_EQ(occurrences(html, "<li"), 2) << html;
    call("Numbered_List()");   // the same list, numbered now
    html = get("DocumentHTML");
    EXPECT_NE(html.find("<ol"), std::string::npos);
    EXPECT_EQ(html.find("<ul"), std::string::npos);
    // Asking for the kind of list already there takes the list away; asking for the other kind, as
    // above, converts it.
    call("Numbered_List()");
    EXPECT_EQ(get("DocumentHTML").find("<li"), std::string::npos);

    set("DocumentHTML", "<p>alpha beta</p>");
    call("SelectText(0, 5)");
    call("Cut_document()");
    EXPECT_EQ(get("DocumentText"), " beta");
    // Five characters are left after the cut, so equal offsets of 5 put a bare cursor at the end.
    call("SelectText(5, 5)");
    call("Paste_document()");
    EXPECT_EQ(get("DocumentText"), " betaalpha");
    // Offsets 1 to 5 of " betaalpha" are "beta". The copy leaves it in place, and pasting at 0
    // gives "beta" followed by the whole earlier text.
    call("SelectText(1, 5)");
    call("Copy_document()");
    call("SelectText(0, 0)");
    call("Paste_document()");
    EXPECT_EQ(get("DocumentText"), "beta betaalpha");
}

TEST_F(HtmlEditorControl, TheTableAndLinkQuestionsRunOnTheOwnersThreadAndInsertWhatWasAnswered)
{
    // With a site attached, the questions go to runOnOwner instead of being asked inside the call.
    control.attach(&site);
    Scheduler sched;
    Headless drv(sched);
    set("DocumentHTML", "<p>see here</p>");
    call("SelectText(4, 8)");
    call("Insert_Link()");
    ASSERT_EQ(site.work.size(), 1u);   // nothing asked inside the call
    runOwnerWork(drv);
    Window &link = drv.window("Insert Link");
    // The selected word, 4 to 8 of "see here", is offered as the link's text.
    EXPECT_EQ(drv.shows(link, "?Text"), "here");
    drv.press(link, "?OK");   // no address yet: told, and the window stays
    // The assertion stops the test here if no message came, before the list is indexed.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Enter the link's address.");
    // The address holds a bare ampersand, which has to appear as &amp; in the HTML read back
    // below.
    drv.typeAndLeave(link, "?Address", "http://example.com/a?b=1&c=2");
    drv.press(link, "?OK");
    drv.settle();
    EXPECT_FALSE(drv.isOpen("Insert Link"));
    std::string html = get("DocumentHTML");
    EXPECT_NE(html.find("<a href=\"http://example.com/a?b=1&amp;c=2\">"), std::string::npos) << html;
    EXPECT_NE(html.find("here</span></a>"), std::string::npos) << html;

    call("ScrollToBottom()");
    call("Table_Document()");
    runOwnerWork(drv);
    Window &table = drv.window("Insert Table");
    drv.typeAndLeave(table, "?Rows", "3");
    drv.typeAndLeave(table, "?Columns", "4");
    drv.press(table, "?OK");
    drv.settle();
    html = get("DocumentHTML");
    EXPECT_EQ(occurrences(html, "<tr"), 3) << html;
    // Three rows of four columns make 12 cells.
    EXPECT_EQ(occurrences(html, "<td"), 12) << html;

    // Cancelled, or the control gone before its owner ran the question:
    // nothing changes.
    call("Table_Document()");
    runOwnerWork(drv);
    drv.press(drv.window("Insert Table"), "?Cancel");
    drv.settle();
    // The one table is the table inserted earlier; the cancelled question added none.
    EXPECT_EQ(occurrences(get("DocumentHTML"), "<table"), 1);
    {
        // A second control on the same site, so that it can be destroyed with its question still
        // queued while the fixture's own control lives on.
        auto gone = std::make_unique<HtmlControl>();
        gone->attach(&site);
        gone->call(*HostedCall::parse("Insert_Link()"));
        gone.reset();
        // The queued work outlives the control that left it, so it has to notice that the control
        // is gone and do nothing.
        runOwnerWork(drv);
        EXPECT_FALSE(drv.isOpen("Insert Link"));
    }
}

TEST_F(HtmlEditorControl, ImagesAreFoundRelativeToTheBaseAddressAndAMissingOneIsAnEmptyFrame)
{
    control.attach(&site);
    // 40 by 30 differs from the 24-pixel empty frame and also from its own sides swapped, so the
    // size alone identifies the picture.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString((dir / "logo.png").string())));
    fs::create_directories(dir / "store");

    set("BaseURL", dir.string());
    EXPECT_EQ(site.changes, (std::vector<std::string>{"BaseURL"}));
    EXPECT_EQ(get("BaseURL"), dir.string());
    set("DocumentHTML", "<p><img src=\"logo.png\"><img src=\"missing.png\"></p>");
    auto &doc = control.document();
    // The address is given just as it stands in the HTML; finding it against BaseURL is left to
    // the document.
    const QImage shown = doc.resource(QTextDocument::ImageResource, QUrl("logo.png")).value<QImage>();
    EXPECT_EQ(shown.size(), QSize(40, 30));
    const QImage missing = doc.resource(QTextDocument::ImageResource, QUrl("missing.png")).value<QImage>();
    EXPECT_TRUE(isEmptyFrame(missing));

    // Inserted from the base folder: by its name. With a local image store:
    // copied there first, and referred to there.
    call("ScrollToBottom()");
    // A full path goes in and the bare name comes out, because the picture lies in the base
    // folder.
    call("Insert_Image(\"" + (dir / "logo.png").string() + "\")");
    EXPECT_NE(get("DocumentHTML").find("<img src=\"logo.png\""), std::string::npos) << get("DocumentHTML");
    set("LocalImageStore", (dir / "store").string());
    call("Insert_Image_NoFTP(\"" + (dir / "logo.png").string() + "\")");
    EXPECT_TRUE(fs::exists(dir / "store" / "logo.png"));
    EXPECT_NE(get("DocumentHTML").find("store/logo.png"), std::string::npos);
    call("InsertImageFromURL(\"http://example.com/p.gif\")");
    // A remote address is written as given, neither copied to the store nor made relative, though
    // a store is set by now.
    EXPECT_NE(get("DocumentHTML").find("<img src=\"http://example.com/p.gif\""), std::string::npos);

    // Background images left out when asked.
    set("DocumentHTML", "<body background=\"logo.png\"><p>x</p></body>");
    // A background picture shows as a textured brush on the root frame, and leaving it out as no
    // brush at all.
    EXPECT_EQ(control.document().rootFrame()->frameFormat().background().style(), Qt::TexturePattern);
    set("ShowDocumentBackgroundImage", "0");
    EXPECT_EQ(control.document().rootFrame()->frameFormat().background().style(), Qt::NoBrush);
    // Showing or hiding the background is a matter of display and does not count as a change to
    // the document.
    EXPECT_EQ(get("IsDirty"), "0");
    set("ShowDocumentBackgroundImage", "1");
    EXPECT_EQ(control.document().rootFrame()->frameFormat().background().style(), Qt::TexturePattern);
    set("DocumentHTML", "<p><img src=\"logo.png\"></p>");
    call("ScrollToBottom()");

    // No name given: asked on the owner's thread.
    call("Insert_Image()");
    EXPECT_EQ(site.work.size(), 1u);
    // The answer has to be in place before the queued work runs, since the file question is asked
    // from there.
    script->expect(BoxMatch(DialogKind::File), chosenFile((dir / "logo.png").string()));
    Scheduler sched;
    Headless drv(sched);
    runOwnerWork(drv);
    // The document was set again above, so the one match comes from the file just chosen: it went
    // through the image store, which is still set.
    EXPECT_EQ(occurrences(get("DocumentHTML"), "store/logo.png"), 1);
}

TEST_F(HtmlEditorControl, OpeningASavedFileReadsItsCharsetAndMovesTheBaseAddress)
{
    control.attach(&site);
    const fs::path utf8 = dir / "utf8.htm", latin1 = dir / "latin1.htm";
    // Neither page declares a charset, so the bytes must tell. \xc3\xa9 and \xe2\x82\xac are an
    // accented e and the euro sign in UTF-8, while a lone \xe9 before "<" is not valid UTF-8 and
    // is read as Latin-1.
    writeAll(utf8, "<html><body><p>caf\xc3\xa9 \xe2\x82\xac</p></body></html>");
    writeAll(latin1, "<html><body><p>caf\xe9</p></body></html>");
    call("Open_document(\"" + utf8.string() + "\", 1)");
    // Latin-1 has no euro sign: plain text gives "?" in its place, while the HTML can still carry
    // it as the entity &#8364;.
    EXPECT_EQ(get("DocumentText"), "caf\xe9 ?");
    EXPECT_EQ(get("DocumentHTML"), "<p>caf\xe9 &#8364;</p>");
    // The base address becomes the opened file itself, not its folder.
    EXPECT_EQ(get("BaseURL"), utf8.string());
    // The path is absolute, so the address has three slashes after "file:". This form is accepted
    // as well as a plain path.
    call("Open_document(\"file://" + latin1.string() + "\", 0)");
    EXPECT_EQ(get("DocumentText"), "caf\xe9");
    EXPECT_EQ(site.changes, (std::vector<std::string>{"BaseURL", "BaseURL"}));
    EXPECT_TRUE(site.events.empty());   // opening never raises BeforeNavigate

    call("Open_document(\"" + (dir / "none.htm").string() + "\", 1)");
    EXPECT_EQ(get("DocumentText"), "caf\xe9");   // the open document stays
    // The failure was not shown during the call: the message waits on the site until the owner's
    // work is run.
    ASSERT_EQ(site.work.size(), 1u);
    Scheduler sched;
    Headless drv(sched);
    runOwnerWork(drv);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("none.htm"), std::string::npos);
}

// tools/http-test-server.py on the loopback address, answering from a
// script of rules written before it starts; stopped when this goes.
struct HtmlTestServer {
    explicit HtmlTestServer(const fs::path &folder, const std::string &script) : folder_(folder)
    {
        fs::create_directories(folder);
        writeAll(folder / "script.json", script);
        // Three steps up from this source file, past its folder and tests, lie the tools. The path
        // is the one given to the compiler, so if it is relative the test has to run from the
        // matching directory.
        const fs::path tool = fs::path(__FILE__).parent_path().parent_path().parent_path() / "tools" / "http-test-server.py";
        command_ = "'" + tool.string() + "' ";
        std::string out;
        // The start command's errors are joined to its output, so they end up in the failure text.
        // Reading goes on until the output is closed, which means the command has to leave the
        // server running in the background and return.
        if (FILE *pipe = ::popen((command_ + "start '" + folder.string() + "' 2>&1").c_str(), "r")) {
            char buf[256];
            while (std::fgets(buf, sizeof buf, pipe))
                out += buf;
            ::pclose(pipe);
        }
        // The port starts 5 characters after the match, the length of "PORT=", and atoi stops at
        // the first non-digit: "PORT=8123" gives 8123. Without digits it gives 0, which counts as
        // not started.
        if (const auto at = out.find("PORT="); at != std::string::npos)
            port = std::atoi(out.c_str() + at + 5);
        // A constructor cannot use gtest's ASSERT macros, so the reason is kept here and the test
        // asserts that it is empty before using the port.
        failure = port > 0 ? "" : "the HTTP test server did not start: " + out;
    }
    ~HtmlTestServer()
    {
        // Nothing is stopped if nothing started. The result is ignored, as a destructor has nobody
        // to report it to.
        if (port > 0)
            (void)std::system((command_ + "stop '" + folder_.string() + "' >/dev/null 2>&1").c_str());
    }
    fs::path folder_;
    std::string command_, failure;
    int port = 0;
};

TEST_F(HtmlEditorControl, ARemoteDocumentIsFetchedWhileOtherThreadsRunAndStopCancelsIt)
{
    // The first path is answered at once; the second is held back far longer than the test waits,
    // so that fetch can end in time just by being stopped.
    HtmlTestServer server(dir / "server",
                          R"([{"method": "GET", "path": "/page.htm", "status": 200, "body": "<p>remote page</p>",)"
                          R"( "content_type": "text/html"}, {"method": "GET", "path": "/slow.htm", "stall": 100000}])");
    ASSERT_TRUE(server.failure.empty()) << server.failure;
    control.attach(&site);
    Scheduler sched;
    Headless drv(sched);
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port);
    bool opened = false, otherRan = false;
    drv.start([&] {
        call("Open_document(\"" + base + "/page.htm\", 1)");
        opened = true;
    });
    // Becomes true just when this thread gets its turn while the first is still inside
    // Open_document. Were the fetch to block the scheduler, opened would already be true here.
    drv.start([&] { otherRan = !opened; });
    ASSERT_TRUE(drv.waitUntil([&] { return opened; }));
    EXPECT_TRUE(otherRan);
    EXPECT_EQ(get("DocumentHTML"), "<p>remote page</p>");
    EXPECT_EQ(get("BaseURL"), base + "/page.htm");

    bool ended = false;
    drv.start([&] {
        call("Open_document(\"" + base + "/slow.htm\", 1)");
        ended = true;
    });
    EXPECT_FALSE(ended);
    // Called from the test itself while the logical thread is still inside Open_document, so the
    // control has to accept a call during another one.
    call("Stop");
    ASSERT_TRUE(drv.waitUntil([&] { return ended; }));
    EXPECT_EQ(get("DocumentHTML"), "<p>remote page</p>");   // the open document stays
    EXPECT_TRUE(site.work.empty());                           // a cancel is nothing to tell
}

// A page shown tells nobody it was opened: its remote images (a beacon
// among them) are asked for only once the caller allows remote content.
TEST_F(HtmlEditorControl, RemoteImagesAreFetchedOnlyOnceAllowed)
{
    // A plain-text bitmap, 3 wide and 2 high, small enough to write inside JSON. The \n in the raw
    // string stays as two characters for the JSON reader to turn into a line end.
    const std::string bitmap = R"("status": 200, "body": "P1\n3 2\n1 0 1\n0 1 0\n", "content_type": "image/x-portable-bitmap"})";
    HtmlTestServer server(dir / "server", R"([{"method": "GET", "path": "/beacon.png", )" + bitmap
                                              + R"(, {"method": "GET", "path": "/after.png", )" + bitmap + "]");
    ASSERT_TRUE(server.failure.empty()) << server.failure;
    control.attach(&site);
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port);
    const QUrl beacon(QString::fromStdString(base + "/beacon.png?user=anna"));
    const QUrl after(QString::fromStdString(base + "/after.png"));
    set("DocumentHTML", "<p><img src=\"" + base + "/beacon.png?user=anna\"><img src=\"" + base + "/after.png\"></p>");
    auto &doc = control.document();
    // Asks the document anew at each call, so the waiting loop below sees the picture once it has
    // replaced the empty frame.
    const auto shown = [&](const QUrl &url) { return doc.resource(QTextDocument::ImageResource, url).value<QImage>().size(); };
    EXPECT_EQ(get("AllowRemoteContent"), "0");
    // Remote content is off unless asked for, and the refused picture is drawn as the same frame
    // as a missing one.
    EXPECT_TRUE(isEmptyFrame(doc.resource(QTextDocument::ImageResource, beacon).value<QImage>()));

    set("AllowRemoteContent", "1");
    // Arrivals are taken in by the document's timer, run by Qt's events.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (shown(after) != QSize(3, 2) && std::chrono::steady_clock::now() < limit)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(shown(after), QSize(3, 2));
    // Asked for after the beacon was refused and answered since: the
    // beacon, had it been asked for, would have been asked for first.
    for (const auto &request : fs::directory_iterator(dir / "server" / "requests"))
        EXPECT_EQ(readAll(request.path()).find("/beacon.png"), std::string::npos) << readAll(request.path());
}

TEST_F(HtmlEditorControl, AFetchKeepsNoMoreThanItsLimit)
{
    // The bodies lie on both sides of the limit: 100 bytes may be kept, 101 may not.
    HtmlTestServer server(dir / "server", R"([{"method": "GET", "path": "/fits", "body": ")" + std::string(100, 'x')
                                              + R"("}, {"method": "GET", "path": "/over", "body": ")"
                                              + std::string(101, 'x') + R"("}])");
    ASSERT_TRUE(server.failure.empty()) << server.failure;
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port);
    // Both fetches are started before either is waited for.
    const auto fits = html::Fetch::start(base + "/fits", 100), over = html::Fetch::start(base + "/over", 100);
    fits->wait();
    over->wait();
    EXPECT_TRUE(fits->ok()) << fits->error();
    EXPECT_EQ(fits->body(), std::string(100, 'x'));
    EXPECT_FALSE(over->ok());
    // What had arrived is dropped, not cut off at 100 bytes, so a partial answer cannot pass for a
    // whole one.
    EXPECT_EQ(over->body(), "");
    EXPECT_EQ(over->error(), "The answer is larger than 100 bytes.");
}

TEST_F(HtmlEditorControl, SavingWritesUtf8WithItsCharsetAndAFailedSaveLeavesTheOldFileWhole)
{
    const fs::path target = dir / "saved.htm";
    writeAll(target, "old contents");
    set("DocumentHTML", "<p>caf\xe9 &#8364;</p>");
    call("SelectText(0, 3)");
    // The change makes the save write HTML from the document instead of the text set. The charset
    // may then stand with or without quotes, and the check below takes both.
    call("Bold_Document()");
    call("Save_document(\"" + target.string() + "\", 0)");
    const std::string saved = readAll(target);
    EXPECT_TRUE(saved.find("charset=\"utf-8\"") != std::string::npos || saved.find("charset=utf-8") != std::string::npos)
        << saved;
    // The accented e was given as a Latin-1 byte and the euro sign as an entity; in the file both
    // are plain UTF-8 bytes.
    EXPECT_NE(saved.find("\xc3\xa9 \xe2\x82\xac"), std::string::npos) << saved;
    EXPECT_NE(saved.find("font-weight:700"), std::string::npos);
    EXPECT_EQ(get("IsDirty"), "0");
    EXPECT_TRUE(messages().empty());

    // An empty name saves to the file last saved.
    call("SelectText(0, 3)");
    call("Italic_Document()");
    call("Save_document(\"\", 0)");
    EXPECT_NE(readAll(target).find("font-style:italic"), std::string::npos);

    // A folder that is a file, or is missing, stops even root: the old file
    // stays whole, and the user is told why, with the file's name.
    const fs::path noFolder = dir / "gone" / "x.htm";
    // The order matters to the checks after the loop: the first path uses the saved file as a
    // folder, the second names a folder that does not exist, and their messages are looked up as 0
    // and 1.
    for (const fs::path &bad : {target / "inside.htm", noFolder}) {
        SCOPED_TRACE(bad.string());
        const std::string before = readAll(target);
        call("SelectText(0, 1)");
        call("Underline_Document()");
        call("Save_document(\"" + bad.string() + "\", 0)");
        EXPECT_EQ(readAll(target), before);
        // A failed save leaves the document marked as changed, so the user's work does not pass
        // for stored.
        EXPECT_EQ(get("IsDirty"), "1");
        ASSERT_FALSE(messages().empty());
        EXPECT_NE(messages().back().find(bad.string()), std::string::npos) << messages().back();
    }
    EXPECT_NE(messages()[0].find("Not a directory"), std::string::npos) << messages()[0];
    EXPECT_NE(messages()[1].find("No such file or directory"), std::string::npos) << messages()[1];
    // The folder may hold saved.htm and nothing else.
    const auto left = std::distance(fs::directory_iterator(dir), fs::directory_iterator{});
    EXPECT_EQ(left, 1);   // no temporary file behind
}

TEST_F(HtmlEditorControl, APageWithAScriptAndAFormIsKeptWhileUnchangedAndTheUserToldOnce)
{
    const std::string page = "<html><body><script>alert(1)</script><form action=\"/x\"><input name=q></form>"
                             "<p>Text</p></body></html>";
    set("DocumentHTML", page);
    EXPECT_EQ(get("AllHTML"), page);
    EXPECT_EQ(get("DocumentHTML"), "<script>alert(1)</script><form action=\"/x\"><input name=q></form><p>Text</p>");
    // The page is read again on purpose: the message count below has to stay at one after several
    // reads.
    EXPECT_EQ(get("AllHTML"), page);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "This document contains parts this editor cannot show or keep (scripts, forms, frames or "
                             "embedded objects). They stay while you do not change it and are removed when a changed "
                             "document is saved.");
    // The command is accepted but has no effect, so the page is still unchanged and keeps its
    // form.
    call("Insert_Form()");
    EXPECT_EQ(get("IsDirty"), "0");
    // These properties are stored and read back under their names, the last one a dotted name,
    // with the value returned as set.
    for (const char *kept : {"ShowFormToolbar", "showDOMToolbar", "HighlightDOMSelection", "SelectionBorderColor",
                             "PaintManager.Theme"}) {
        set(kept, "7");
        EXPECT_EQ(get(kept), "7") << kept;
    }
    call("SelectText(0, 4)");
    call("Bold_Document()");
    // After a change the HTML is written from the document, which has no place for the script. The
    // earlier message covered this, so no second one is shown.
    EXPECT_EQ(get("DocumentHTML").find("<script"), std::string::npos);
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(HtmlEditorControl, CharactersOutsideLatin1CrossTheInterfaceAsEntities)
{
    set("DocumentHTML", "<p>caf\xe9 &#8364; &#x4e2d;</p>");
    call("SelectText(0, 0)");
    // The interface carries Latin-1 only, so a Greek letter has to be passed in as an entity, and
    // it comes back as one.
    call("InsertAtCursor(\"&#937;\", 0)");
    std::string html = get("DocumentHTML");
    EXPECT_NE(html.find("&#937;"), std::string::npos) << html;
    // Hexadecimal 4e2d is 20013: entities come back in decimal whatever form they were set in,
    // while the accented e, which Latin-1 has, stays a single byte.
    EXPECT_NE(html.find("caf\xe9 &#8364; &#20013;"), std::string::npos) << html;
    set("AlwaysConvertUnicodeCharacters", "1");
    html = get("DocumentHTML");
    // With this property on, characters Latin-1 could carry become entities too: \xe9 is 233.
    EXPECT_NE(html.find("caf&#233; &#8364;"), std::string::npos) << html;
    // The four UTF-8 bytes are one code point, 1f600 or 128512. QString holds it as two
    // surrogates, which have to be joined into one entity.
    EXPECT_EQ(html::toLatin1Html(QString::fromUtf8("a\xf0\x9f\x98\x80"), false), "a&#128512;");
}

TEST_F(HtmlEditorControl, SpellCheckMarksUnknownWordsUntilTheNextChangeOrSaysThereIsNoDictionary)
{
    set("DocumentHTML", "<p>Hello wrld, the qick fox.</p>");
    call("SpellCheck");
    ASSERT_EQ(control.misspellings().size(), 2u);
    EXPECT_EQ(control.misspellings()[0].word, QStringLiteral("wrld"));
    // Starts are offsets into the text: "Hello" and the space take 0 to 5, so "wrld" starts at 6.
    EXPECT_EQ(control.misspellings()[0].start, 6);
    EXPECT_EQ(control.misspellings()[1].word, QStringLiteral("qick"));
    EXPECT_EQ(get("IsDirty"), "0");   // marks are no change
    call("SelectText(0, 0)");
    call("InsertAtCursor(\"x\", 0)");
    // The inserted letter would have shifted the recorded starts, so a change drops all the marks
    // instead of leaving them in the wrong places.
    EXPECT_TRUE(control.misspellings().empty());
    EXPECT_TRUE(messages().empty());

    ::setenv("TEVO_SPELL_DICTIONARIES", (dir / "no-dictionaries").c_str(), 1);
    // The variable is set just around this call so that other tests still find their dictionary.
    // It takes effect although the same control has checked spelling before, so the folder is
    // looked up anew.
    call("SpellCheck");
    ::unsetenv("TEVO_SPELL_DICTIONARIES");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "No spelling dictionary is installed.");
}

TEST_F(HtmlEditorControl, TheWidgetsToolbarKeysAndSourceViewFollowTheProperties)
{
    ASSERT_NE(qobject_cast<QApplication *>(QCoreApplication::instance()), nullptr) << "widgets need a QApplication";
    control.attach(&site);
    QWidget parent;
    // The cast is unchecked and relies on createWidget making an HtmlView; the test needs that
    // type to reach the buttons and the source editor.
    auto *view = static_cast<html::HtmlView *>(control.createWidget(&parent));
    set("HiddenButtons", "Bold;HR;bold;NoSuch;indent");
    set("ShowFormattingToolbar2", "0");
    const fs::path tips = dir / "tips.ini";
    writeAll(tips, "[HTMLEditor]\nBold=Fett\nLink=Verweis\n");
    set("LocalizationFile", tips.string());
    // In the list set above, the repeated "bold" does not show the button again, and the unknown
    // "NoSuch" does not stop "indent" after it from being hidden.
    EXPECT_FALSE(view->button("Bold")->isVisible());
    EXPECT_FALSE(view->button("HR")->isVisible());
    EXPECT_FALSE(view->button("indent")->isVisible());
    EXPECT_TRUE(view->button("Italic")->isVisible());
    // The parent is not shown yet, and a widget under an unshown parent is not visible in any
    // case. isHidden asks instead about the row's own setting.
    EXPECT_TRUE(view->row(2)->isHidden());
    EXPECT_FALSE(view->row(1)->isHidden());
    // Names found in the file get its text; Italic is not in it and keeps its own.
    EXPECT_EQ(view->button("Bold")->toolTip(), QStringLiteral("Fett"));
    EXPECT_EQ(view->button("Link")->toolTip(), QStringLiteral("Verweis"));
    EXPECT_EQ(view->button("Italic")->toolTip(), QStringLiteral("Italic"));
    // The buttons say in words what the control's names for them do not.
    const std::pair<const char *, const char *> words[] = {
        {"Toggle", "HTML Source"}, {"RemoteImage", "Remote Image"}, {"orderedlist", "Numbered List"},
        {"unorderedlist", "Bulleted List"}, {"indent", "Indent"}, {"HR", "Horizontal Line"}, {"Text", "Font"}};
    for (auto [name, shown] : words) {
        EXPECT_EQ(view->button(name)->text(), QString::fromLatin1(shown)) << name;
        EXPECT_EQ(view->button(name)->toolTip(), QString::fromLatin1(shown)) << name;
    }
    set("EditorEnabled", "0");
    EXPECT_TRUE(view->editor()->isReadOnly());
    set("EditorEnabled", "1");
    set("BorderStyle", "0");
    EXPECT_EQ(view->editor()->frameShape(), QFrame::NoFrame);
    set("VisualTheme", "2");
    // Lightness runs from 0 to 255, so below 100 means a dark window background.
    EXPECT_LT(view->palette().color(QPalette::Window).lightness(), 100);

    // Keys: every one raised; the seven the host's class acts on left to it
    // while it listens, done here when nobody does.
    set("DocumentHTML", "<p>ab</p>");
    control.cursor().movePosition(QTextCursor::End);
    // The cursor was moved directly, not through a command, so the control is told of it.
    control.cursorChanged();
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_C, Qt::ShiftModifier, QStringLiteral("C"));
    QCoreApplication::sendEvent(view->editor(), &letter);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    site.sink = true;
    QCoreApplication::sendEvent(view->editor(), &enter);
    // While a sink listens, the letter is still typed here, but Enter is left to the host and adds
    // nothing.
    EXPECT_EQ(get("DocumentText"), "abC");
    site.sink = false;
    QCoreApplication::sendEvent(view->editor(), &enter);
    EXPECT_EQ(get("DocumentText"), "abC\n");
    // Three keys were sent and three events raised: having no listener changes who acts on the
    // key, not whether the event is raised.
    ASSERT_EQ(site.eventNames(), (std::vector<std::string>{"ASCIIKeyPress", "ASCIIKeyPress", "ASCIIKeyPress"}));
    // The first parameter is the key's code, 67 for C, and the second is 1 here because Shift was
    // held; Enter is 13 with no Shift.
    EXPECT_EQ(site.events[0].params, (std::vector<std::string>{"67", "1", "0"}));
    EXPECT_EQ(site.events[1].params, (std::vector<std::string>{"13", "0", "0"}));

    // Toggle: the HTML source, edited, comes back as a change.
    set("DocumentHTML", "<p>plain</p>");
    site.events.clear();
    view->button("Toggle")->trigger();
    EXPECT_TRUE(control.sourceMode());
    EXPECT_TRUE(view->button("Toggle")->isChecked());
    // The source view starts with the HTML exactly as it was set, since nothing had changed.
    EXPECT_EQ(view->sourceEditor()->toPlainText(), QStringLiteral("<p>plain</p>"));
    view->sourceEditor()->setPlainText(QStringLiteral("<p>plain <b>bold</b></p>"));
    view->button("Toggle")->trigger();
    EXPECT_FALSE(control.sourceMode());
    EXPECT_FALSE(view->button("Toggle")->isChecked());
    EXPECT_EQ(get("IsDirty"), "1");
    EXPECT_NE(get("DocumentHTML").find("font-weight:700;\">bold"), std::string::npos);
    // One event for switching to the source and one for switching back.
    EXPECT_EQ(site.eventNames(), (std::vector<std::string>{"ToolButtonClick", "ToolButtonClick"}));
    view->button("HR")->trigger();
    EXPECT_NE(get("DocumentHTML").find("<hr"), std::string::npos);

    // A link is followed only by a user's click: with editing off, or with
    // Ctrl while editing; any click in the document is a DocumentClick.
    parent.resize(400, 300);
    // The view needs a size and has to be shown before the link's place on screen is computed from
    // the layout.
    view->resize(400, 300);
    parent.show();
    set("BaseURL", "http://example.com/docs/");
    set("DocumentHTML", "<p><a href=\"next.htm\">Next</a> page</p>");
    QTextCursor onLink(&control.document());
    // Position 2 is inside "Next", between "e" and "x", so the point taken from it lies on the
    // link.
    onLink.setPosition(2);
    const QPoint at = view->editor()->cursorRect(onLink).center();
    const auto click = [&](Qt::KeyboardModifiers modifiers) {
        // The release alone is sent, to the viewport, whose coordinates cursorRect uses.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), view->editor()->viewport()->mapToGlobal(QPointF(at)),
                            Qt::LeftButton, Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(view->editor()->viewport(), &release);
    };
    site.events.clear();
    click(Qt::NoModifier);
    EXPECT_EQ(site.eventNames(), (std::vector<std::string>{"DocumentClick"}));
    site.events.clear();
    click(Qt::ControlModifier);
    ASSERT_EQ(site.eventNames(), (std::vector<std::string>{"DocumentClick", "BeforeNavigate"}));
    // The relative "next.htm" is resolved against BaseURL before the event is raised, so the host
    // receives a full address.
    EXPECT_EQ(site.events[1].params, (std::vector<std::string>{"http://example.com/docs/next.htm", ""}));
    set("EditorEnabled", "0");
    site.events.clear();
    click(Qt::NoModifier);
    EXPECT_EQ(site.eventNames(), (std::vector<std::string>{"DocumentClick", "BeforeNavigate"}));
}

TEST_F(HtmlEditorControl, APropertyTheControlHasNoPlaceForIsTracedNotDroppedUnseen)
{
    TraceCapture trace;
    set("`Item.Font.Name", "Arial");
    set("NoSuchProperty", "1");
    set("ShowFormattingToolbar2", "0");
    set("PaintManager.ShowShadow", "1");
    const auto lines = trace.lines();
    // Four properties were set and two lines traced: the last two are known to the control and
    // leave no trace. The lines come in the order of the calls.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("`Item.Font.Name"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("NoSuchProperty"), std::string::npos) << lines[1];
}

TEST_F(HtmlEditorControl, TheStyleSheetAppliesAsTheDocumentsDefaultAndCanComeFromAFile)
{
    set("CSSText", "p { color: #ff0000 }");
    set("DocumentHTML", "<p>red</p>");
    call("SelectText(0, 0)");
    // An insertion is needed because unchanged HTML is returned as set, without the style sheet.
    // Once changed, it is written from the document, where the colour has been applied to the
    // paragraph.
    call("InsertAtCursor(\"x\", 0)");
    EXPECT_NE(get("DocumentHTML").find("color:#ff0000"), std::string::npos) << get("DocumentHTML");
    // With CSShttp on, CSSText is taken as the place of the style sheet instead of its text. Blue
    // instead of red shows that the file was read and the earlier sheet replaced.
    writeAll(dir / "style.css", "p { color: #0000ff }");
    set("CSShttp", "1");
    set("CSSText", (dir / "style.css").string());
    set("DocumentHTML", "<p>blue</p>");
    call("SelectText(0, 0)");
    call("InsertAtCursor(\"x\", 0)");
    EXPECT_NE(get("DocumentHTML").find("color:#0000ff"), std::string::npos) << get("DocumentHTML");
}

TEST_F(HtmlEditorControl, TheComponentLibraryRegistersTheControlAndItsSupportNames)
{
    const fs::path components = dir / "components";
    fs::create_directories(components);
    // The library built beside the test program is copied into the test's own folder, so that it
    // can be registered from a path of the test's choosing.
    fs::copy_file(fs::path(executablePath()).parent_path() / "components" / "rmpHTML.so", components / "rmpHTML.so");
    ComponentRegistry &r = ComponentRegistry::instance();
    // The name is given as on Windows, with a backslash, extra name parts and ".ocx", and still
    // has to lead to the rmpHTML.so in that folder.
    EXPECT_EQ(r.registerFile(components.string() + "\\rmpHTML.Unicode.x64.2.ocx"), componentresult::Registered);
    for (const char *support : {"comct332.ocx", "MSCOMCTL.OCX", "richtx32.ocx"})
        EXPECT_TRUE(r.supports(support)) << support;
    // A support name counts as registered although no such file exists here: the component library
    // vouches for it.
    EXPECT_EQ(r.registerFile("C:\\windows\\system32\\comct332.ocx"), componentresult::Registered);
    auto made = r.create("rmpHTML.HTMLed.2");
    ASSERT_NE(made, nullptr);
    made->set(*HostedCall::parse("DocumentHTML"), "<p>from the library</p>");
    EXPECT_EQ(made->get(*HostedCall::parse("DocumentHTML")), "<p>from the library</p>");
    // The control's code lives in the library, so the control has to go before the library is
    // unregistered.
    made.reset();
    // Another spelling of the file name, without the extra parts and with a slash, has to reach
    // the same registration. The support names and the control's class go with it.
    EXPECT_EQ(r.unregisterFile(components.string() + "/rmpHTML.ocx"), componentresult::Registered);
    EXPECT_FALSE(r.supports("richtx32.ocx"));
    EXPECT_EQ(r.create("rmpHTML.HTMLed"), nullptr);
}

} // namespace
} // namespace tevo

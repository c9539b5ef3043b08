// Both exports of an enhanced list: a browse of 500 people showing 20 rows
// exported whole in its order, range and filter and handed to the desktop,
// the list unchanged afterwards; a queue list's text file and page line by
// line (count, titles, quoting, alignment, the empty list); and each
// failure (a file that cannot be made, a read that fails, no program for
// the file) told with its message and nothing opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "framework/browse.h"
#include "framework/toolbar.h"
#include "framework/windowmanager.h"
#include "listenhance/vantry_binding.h"
#include "listenhance/vantry_rows.h"
#include "runtime/dialogs/script.h"
#include "runtime/system/desktop_open.h"
#include "runtime/threads/clock.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/headless.h"
#include "storage/csvparse.h"
#include "tests/framework/procedure_fixture.h"
#include "tests/framework/view_fixture.h"
#include "tests/listenhance/people_tools.h"
#include "tests/listenhance/vantry_fixture.h"

namespace tevo::testing {
namespace {

// Binary mode keeps each CR LF as it was written. A file that cannot be opened reads as an empty
// string, so a missing export shows up in the caller's comparison.
std::string fileText(const std::string &name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Lines come back without their CR LF. A last line that lacks it fails the test and is left out;
// an empty file gives no lines.
std::vector<std::string> fileLines(const std::string &name)
{
    std::vector<std::string> lines;
    const std::string text = fileText(name);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The desktop service for one test: recording, opening or not.
struct DesktopFor {
    // Shared with the installed service, so the test can still ask which files were handed over.
    std::shared_ptr<RecordingDesktop> desktop;
    explicit DesktopFor(bool opens) : desktop(std::make_shared<RecordingDesktop>(opens))
    {
        installDesktopService(desktop);
    }
    // Leaving the scope takes the service away again, so no later test reaches this recorder.
    ~DesktopFor() { installDesktopService(nullptr); }
};

// --- a browse over 500 people

struct ExportBrowse : PeopleToolsFixture {
    void SetUp() override
    {
        PeopleToolsFixture::SetUp();
        // The filter is set before any test opens the browse. Together with depot A it leaves the
        // odd numbers from 101 to 499, which are 200 people.
        ownFilter = "PER:AGE > 100";
        // Names scattered against ages, so that name order is not age order.
        for (int i = 1; i <= 500; ++i) {
            // 7919 shares no factor with 1000, so the 500 names are all different and no sort
            // depends on a tie. Person 1 is P1919, person 2 P1838 and person 3 P1757. Adding 1000
            // keeps four digits in each, so text order is also number order.
            const std::string name = "P" + std::to_string((i * 7919) % 1000 + 1000);
            addPerson(i % 2 ? "A" : "B", name.c_str(), i);
        }
    }
    // Name, age and depot of the people of depot A over 100, `byAge` or by name.
    std::vector<std::vector<std::string>> expected(bool byAge)
    {
        // The people are collected in rising age, because a person's age is the loop number; only
        // name order needs a sort. The pairs put the name first, so the plain sort goes by name.
        std::vector<std::pair<std::string, int>> people;
        for (int i = 1; i <= 500; i += 2)
            if (i > 100)
                people.emplace_back("P" + std::to_string((i * 7919) % 1000 + 1000), i);
        if (!byAge)
            std::sort(people.begin(), people.end());
        std::vector<std::vector<std::string>> out;
        for (const auto &[name, age] : people)
            out.push_back({name, std::to_string(age), "Athlone"});
        return out;
    }
};

TEST_F(ExportBrowse, TheBindingNamesTheFilesAfterTheProcedure)
{
    VantryBinding b("BrowseVendors", ini);
    // Both names come from the procedure alone and carry no folder.
    EXPECT_EQ(b.AsciiFileName, "BrowseVendors.CSV");
    EXPECT_EQ(b.HtmlFileName, "BrowseVendors.HTM");
    EXPECT_EQ(b.Separator, ",");
    EXPECT_EQ(b.BrowseHeader, 1);
    EXPECT_EQ(b.ShellExecute, 1);
}

TEST_F(ExportBrowse, EveryRowInTheListsOrderRangeAndFilterIsExported)
{
    DesktopFor desktop(true);
    open();
    // The second header sorts by age, so the export must follow an order chosen at run time and
    // not the one the browse opened with.
    drv->clickHeader(list(), "?Browse:1", 2);   // by age, within the list's range and filter
    drv->selectRow(list(), "?Browse:1", 3);
    const std::vector<std::string> before = column(1);
    ASSERT_EQ(before.size(), 20u) << "the screen shows 20";
    // The third row is the selected one; its name is kept to check the record buffer after the
    // export.
    const std::string highlighted = before[2];
    drv->press(list(), "?Ascii");

    const std::vector<std::vector<std::string>> want = expected(true);
    ASSERT_EQ(want.size(), 200u);
    const std::string text = fileText(folder + "/people.CSV");
    // The file is read back with the program's own comma reader, so quoting is undone before the
    // values are compared.
    CsvScanner scan(text);
    std::vector<std::string> fields;
    ASSERT_EQ(scan.next(fields), CsvScan::Record);
    // The count is a record of one field, padded to seven digits, and stands before the titles.
    EXPECT_EQ(fields, std::vector<std::string>{"# Records=0000200"});
    ASSERT_EQ(scan.next(fields), CsvScan::Record);
    EXPECT_EQ(fields, (std::vector<std::string>{"Name", "Age", "Depot"})) << "the titles without the sort marker";
    std::vector<std::vector<std::string>> got;
    // Reading goes on until the reader gives something other than a record, so a row too many
    // would also show in the comparison.
    while (scan.next(fields) == CsvScan::Record)
        got.push_back(fields);
    EXPECT_EQ(got, want);
    EXPECT_EQ(desktop.desktop->asked(), std::vector<std::string>{folder + "/people.CSV"});

    // The export passes through 200 records while the screen holds 20, so both the page of rows
    // and the record buffer have to be put back afterwards.
    EXPECT_EQ(column(1), before) << "the list shows the rows it showed";
    EXPECT_EQ(trimBoth(person.NAME.str()), highlighted)
        << "the highlighted row's record is back in the buffer";
    EXPECT_FALSE(drv->isOpen("Progress..."));
    close();
}

TEST_F(ExportBrowse, ThePageHoldsTheSameRows)
{
    DesktopFor desktop(true);
    open();
    drv->press(list(), "?Html");
    const std::vector<std::string> lines = fileLines(folder + "/people.HTM");
    // No header is clicked here, so the rows are expected by name.
    const std::vector<std::vector<std::string>> want = expected(false);
    // Six lines open the page, then come the titles, one line a row and five closing lines: 6 + 1
    // + 200 + 5 = 212.
    ASSERT_EQ(lines.size(), 6 + 1 + want.size() + 5);
    EXPECT_EQ(lines[3], "<head><title>People &amp; Ages</title>"
                        "<link rel=\"stylesheet\" type=\"text/css\" href=\"vantry.css\" /></head>");
    EXPECT_EQ(lines[5], "<caption>People &amp; Ages</caption>");
    EXPECT_EQ(lines[6], "<tr> <th id=\"header1\" style=\"text-align: left\">Name</th> "
                        "<th id=\"header2\" style=\"text-align: left\">Age</th> "
                        "<th id=\"header3\" style=\"text-align: left\">Depot</th> </tr>");
    // The first row stands at index 7, after the six opening lines and the titles. Age is right
    // aligned in its cells although its title is left aligned.
    const auto &first = want.front();
    EXPECT_EQ(lines[7], "<tr> <td id=\"col1\" style=\"text-align: left\">" + first[0] + "</td> "
                        "<td id=\"col2\" style=\"text-align: right\">" + first[1] + "</td> "
                        "<td id=\"col3\" style=\"text-align: left\">Athlone</td> </tr>");
    EXPECT_EQ(lines.back(), "</html>");
    EXPECT_EQ(desktop.desktop->asked(), std::vector<std::string>{folder + "/people.HTM"});
    close();
}

TEST_F(ExportBrowse, AFailedReadIsToldWithTheRowsWrittenAndNothingIsOpened)
{
    DesktopFor desktop(true);
    failAfter = 7;
    open();
    // The message is announced before the press, because the export shows it while the press is
    // being handled.
    script->expectMessage("7 rows were exported to " + folder + "/people.CSV", button::Ok, "Vantry");
    drv->press(list(), "?Ascii");
    EXPECT_TRUE(desktop.desktop->asked().empty());
    const std::vector<std::string> lines = fileLines(folder + "/people.CSV");
    // The count line and the titles come before the seven rows. The count must be the 7 rows
    // written, not the 200 that the filter lets through.
    ASSERT_EQ(lines.size(), 2u + 7u);
    EXPECT_EQ(lines[0], "# Records=0000007");
    EXPECT_FALSE(drv->isOpen("Progress..."));
    close();
}

// --- a queue list

struct ExportQueue : ::testing::Test {
    std::string folder;
    // A problem the presenter meets while a test runs is reported at once as a failure; TearDown
    // asks for the remaining ones.
    std::shared_ptr<ScriptPresenter> script =
        std::make_shared<ScriptPresenter>([](const std::string &p) { ADD_FAILURE() << p; });

    void SetUp() override
    {
        // mkdtemp writes the name it made over the six X, so it needs an array it can change and
        // not a literal.
        char tmpl[] = "/tmp/vantry_exportXXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        folder = tmpl;
        installDialogPresenter(script);
    }
    void TearDown() override
    {
        installDialogPresenter(nullptr);
        EXPECT_EQ(script->problems(), "");
        std::filesystem::remove_all(folder);
    }
    // The export settings are assigned after `bind`, so they hold whatever the binding set up. The
    // INI and both exports lie in the test's own folder and go with it in TearDown.
    void prepare(PeopleList &p, std::uint8_t header = 1)
    {
        p.bind(folder + "/people.INI");
        p.v.AsciiFileName = folder + "/people.CSV";
        p.v.HtmlFileName = folder + "/people.HTM";
        p.v.Separator = ",";
        p.v.BrowseHeader = header;
        p.v.ShellExecute = 1;
    }
};

TEST_F(ExportQueue, TheTextFileHoldsCountTitlesAndQuotedValues)
{
    struct Case {
        int people;
        std::uint8_t header;
        std::vector<std::string> lines;
    };
    // A value is quoted for the comma or a double quote in it, and a quote inside is doubled; the
    // apostrophe in O'Hara needs nothing. The depot Cork never appears, as it has no column in the
    // list. With no people the count and the titles are still written.
    const std::vector<Case> cases{
        {0, 1, {"# Records=0000000", "Name,Code,Age"}},
        {3, 1, {"# Records=0000003", "Name,Code,Age", "\"Smith, J\",S1,41", "\"Ann \"\"Red\"\" Lee\",,7",
                "O'Hara,O'H,0"}},
        {3, 0, {"# Records=0000003", "\"Smith, J\",S1,41", "\"Ann \"\"Red\"\" Lee\",,7", "O'Hara,O'H,0"}},
    };
    for (const Case &c : cases) {
        // A new recorder for each case, so the one request expected below belongs to this export
        // alone. The file keeps its name from case to case, so each export must replace the text
        // before it.
        DesktopFor desktop(true);
        PeopleList p;
        const char *people[][2] = {{"Smith, J", "S1"}, {"Ann \"Red\" Lee", ""}, {"O'Hara", "O'H"}};
        const int ages[] = {41, 7, 0};
        for (int i = 0; i < c.people; ++i)
            p.add(people[i][0], people[i][1], ages[i], "Cork");
        prepare(p, c.header);
        p.v.ExportAscii();
        EXPECT_EQ(fileLines(folder + "/people.CSV"), c.lines) << c.people << " people, header " << int(c.header);
        EXPECT_EQ(desktop.desktop->asked().size(), 1u);
    }
}

TEST_F(ExportQueue, ThePageAlignsEscapesAndNumbersItsCells)
{
    DesktopFor desktop(true);
    PeopleList p;
    // Three cases in one design: a title with characters to escape, a column without a title and
    // the justification D. D gives the title an empty alignment but sets the value to the right.
    p.design = "80L(1)M|~Name <1>~L(1)@s20@#1#40C(1)M|~~C(1)@s10@#2#30D(1)M|~Age~D(1)@n3@#3#";
    p.add("<<a>", "", 12, "Cork");
    prepare(p);
    p.v.ExportHtml();
    const std::vector<std::string> lines = fileLines(folder + "/people.HTM");
    ASSERT_EQ(lines.size(), 6u + 1u + 1u + 5u);
    EXPECT_EQ(lines[0], "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">");
    EXPECT_EQ(lines[2], "<html>");
    EXPECT_EQ(lines[4], "<body><table>");
    EXPECT_EQ(lines[6], "<tr> <th id=\"header1\" style=\"text-align: left\">Name &lt;1&gt;</th> "
                        "<th id=\"header2\" style=\"text-align: center\">&nbsp;</th> "
                        "<th id=\"header3\" style=\"text-align: \">Age</th> </tr>");
    // Each < is replaced on its own, so two in a row become two entities, and a cell without text
    // holds &nbsp;.
    EXPECT_EQ(lines[7], "<tr> <td id=\"col1\" style=\"text-align: left\">&lt;&lt;a&gt;</td> "
                        "<td id=\"col2\" style=\"text-align: center\">&nbsp;</td> "
                        "<td id=\"col3\" style=\"text-align: right\">12</td> </tr>");
    EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()),
              (std::vector<std::string>{"</table>", "<p>", "</p>", "</body>", "</html>"}));
}

TEST_F(ExportQueue, ALongFileNameIsUsedWhole)
{
    DesktopFor desktop(true);
    PeopleList p;
    p.add("Kate", "K", 30, "Cork");
    prepare(p);
    // The 5 stands for the slash and ".CSV". The folder name has 24 characters, so 150 - 24 - 5 =
    // 121 letters fill the name up to 150.
    const std::string name = folder + "/" + std::string(150 - folder.size() - 5, 'n') + ".CSV";
    ASSERT_EQ(name.size(), 150u);
    p.v.AsciiFileName = name;
    p.v.ExportAscii();
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_EQ(desktop.desktop->asked(), std::vector<std::string>{name});
}

TEST_F(ExportQueue, FailuresAreToldAndNothingIsOpened)
{
    PeopleList p;
    p.add("Kate", "K", 30, "Cork");
    prepare(p);
    {
        // This desktop would open a file, so an empty list of requests proves that the failed
        // export never asked. The block ends its service before the cases below, one of which
        // needs none installed.
        DesktopFor desktop(true);
        const std::string name = folder + "/no such folder/people.CSV";
        p.v.AsciiFileName = name;
        script->expectMessage("The list could not be exported to " + name + ".\nFile Not Found", button::Ok, "Vantry");
        p.v.ExportAscii();
        EXPECT_TRUE(desktop.desktop->asked().empty());
    }
    // No program opens the file: the user is told in words where it was
    // written, its folder named also when the list named none (the working
    // folder, as a list's binding names its exports).
    struct NoProgram {
        bool installed;   // a desktop that opens nothing, or none at all
        bool relative;    // the name without its folder
    };
    // The working folder belongs to the whole process. It is remembered here and set back after
    // each export, before TearDown removes the folder that was entered.
    const std::filesystem::path working = std::filesystem::current_path();
    for (const NoProgram c : {NoProgram{true, false}, NoProgram{false, false}, NoProgram{true, true}}) {
        std::optional<DesktopFor> desktop;
        // Built in place: a temporary copied into the optional would take the service away again
        // when it was destroyed. Left empty, the optional means no desktop service at all.
        if (c.installed)
            desktop.emplace(false);
        std::filesystem::current_path(folder);
        p.v.HtmlFileName = c.relative ? std::string("people.HTM") : folder + "/people.HTM";
        // The full path is expected even for the bare name "people.HTM", so the message must add
        // the working folder itself.
        script->expectMessage("The list was exported to " + folder +
                                  "/people.HTM.\nNo program is set to open files of this type, so the file was not "
                                  "opened.",
                              button::Ok, "Vantry");
        p.v.ExportHtml();
        std::filesystem::current_path(working);
        EXPECT_TRUE(std::filesystem::exists(folder + "/people.HTM")) << "the written file stays";
    }
}

} // namespace
} // namespace tevo::testing

// The message log: exact lines for the three kinds of answer, new, empty
// and used files, the extra column and header, the built-in log switched
// off, durations across midnight and past a day, quoting read back by a
// CSV reader, the 1024-character fit, and the e-mail text and link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/pictures/picture.h"
#include "runtime/values/datetime.h"
#include "storage/support/scratchfiles.h"
#include "windowaddons/messagebox/brill_enhanced_message.h"
#include "windowaddons/messagebox/message_log.h"

namespace tevo {
namespace {

// Checks the message log of the enhanced box byte by byte, and the helpers that work out
// durations, quote fields and fit a line to its width. The fixture points the box at a scratch
// file and fixes date and clock, so that times come out the same on every run. A line is made by
// stamping StartDate and StartTime, then calling OpenLog, PrimeLog, InsertLog and CloseLog in that
// order. The file is compared with an expected text or read back through enhReadCsv. The last test
// builds the e-mail text and link from the same box fields.
constexpr std::string_view kEnhHeaderLine =
    "Date,Time,Duration,UserName,Button,Heading,Message Text,From Procedure,From EXE\r\n";

// A logging box over a scratch log file, with the clock fixed.
struct EnhLog : ::testing::Test {
    testing::ScratchDir scratch;
    std::string logPath = scratch.path() + "/MessageBox.Log";
    BrillEnhancedMessageClass box;
    const Date day = DATE(3, 14, 2026);

    void SetUp() override
    {
        box.Init(0, 1);
        box.SetGlobalSetting("LogFileName", logPath);
        box.SetGlobalSetting("LoggedIn", "mary");
        box.FromProcedure = "UpdateVendor";
        box.FromExe = "tevomain";
        setToday(day);
        // The clock counts hundredths of a second and midnight is 1, hence the added 1: nine hours
        // are 3,240,000 and the value set is 3,240,001.
        setClock(100 * 3600 * 9 + 1);  // 09:00:00
    }
    void TearDown() override
    {
        setToday(0);
        setClock(0);
        box.SetGlobalSetting("LogFileName", "");
    }
    // A message that came up now and was answered after `hundredths`.
    void logAnswered(std::string_view who, std::int32_t button, std::int32_t hundredths)
    {
        // The clock moves between the start stamp and PrimeLog, and that gap becomes the duration:
        // 1500 gives 00:00:15. It stays moved afterwards, so a caller that wants the next line to
        // start at nine sets the clock again.
        box.Heading = "Delete";
        box.Message1 = "Delete this vendor?";
        box.StartDate = TODAY();
        box.StartTime = CLOCK();
        setClock(CLOCK() + hundredths);
        box.WhoPressed = who;
        box.ReturnValue = button;
        box.OpenLog();
        box.PrimeLog();
        EXPECT_EQ(box.InsertLog(), 0);
        box.CloseLog();
    }
    std::string lineFor(std::string_view when, std::string_view duration, std::string_view who, int button)
    {
        // Writes the fields without quotes, which holds because none of these values has a comma,
        // quote or line break. An empty user leaves two commas side by side.
        return FORMAT(Value(day), "@d17") + "," + std::string(when) + "," + std::string(duration) + "," +
               std::string(who) + "," + std::to_string(button) + ",Delete,Delete this vendor?,UpdateVendor,tevomain\r\n";
    }
};

// A small RFC 4180 reader: the records of a text, each a list of fields.
std::vector<std::vector<std::string>> enhReadCsv(const std::string &text)
{
    // Starts with one record holding one empty field, so back().back() is valid from the first
    // character; an empty text therefore reads as one record with one empty field.
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Taken anew for each character, since adding a field or record can move the vectors and
        // leave an older reference dangling.
        std::string &field = records.back().back();
        if (quoted) {
            // Inside quotes a doubled quote stands for one and both characters are used up; a
            // single one ends the quoted part. Commas and line breaks in between are plain text.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            // A new record begins only if text follows, so the line break that ends the file adds
            // no empty record.
            if (i + 1 < text.size())
                records.emplace_back(1);
        } else {
            field += c;
        }
    }
    return records;
}

TEST_F(EnhLog, ExactLinesForTheUserTheStoreAndTheTimeOut)
{
    const std::string nine = FORMAT(Value(100 * 3600 * 9 + 1), "@t8");
    // No name is given for who pressed, so the user column falls back to the LoggedIn setting.
    // With that setting blank as well, the next line has an empty user; a given name such as
    // "Timer" is written as it is.
    logAnswered("", 2, 1500);
    std::string expected = std::string(kEnhHeaderLine) + lineFor(nine, "00:00:15", "mary", 2);
    EXPECT_EQ(testing::bytesOf(logPath), expected);

    box.WhoPressed.clear();
    box.SetGlobalSetting("LoggedIn", "");
    setClock(100 * 3600 * 9 + 1);
    logAnswered("", 4, 0);
    expected += lineFor(nine, "00:00:00", "", 4);
    setClock(100 * 3600 * 9 + 1);
    logAnswered("Timer", 1, 500);
    expected += lineFor(nine, "00:00:05", "Timer", 1);
    EXPECT_EQ(testing::bytesOf(logPath), expected);

    // Answered from the store: one line with the user "Auto", written by
    // the step before the window.
    BrillEnhancedMessageClass stored;
    stored.Init(0, 1);
    // No log file is named for this second box, yet its line is expected in logPath: the
    // LogFileName set through the first box counts for it too.
    stored.SetGlobalSetting("INIFile", scratch.path() + "/store.ini");
    stored.SetGlobalSetting("NotAgain", "1");
    stored.SetGlobalSetting("LogMessages", "1");
    stored.FromProcedure = "UpdateVendor";
    stored.FromExe = "tevomain";
    // The key is "DontShow: " followed by heading and text with nothing between them, "Delete" and
    // "Delete this vendor?". Its value 2 is the stored button, which PreOpen returns and the log
    // line shows.
    testing::putBytes(scratch.path() + "/store.ini", "[BrillMesBox.ini]\nDontShow: DeleteDelete this vendor?=2\n");
    setClock(100 * 3600 * 9 + 1);
    EXPECT_EQ(stored.PreOpen("Delete this vendor?", "Delete"), 2);
    expected += lineFor(nine, "00:00:00", "Auto", 2);
    EXPECT_EQ(testing::bytesOf(logPath), expected);
    EXPECT_EQ(stored.GetGlobalSetting("DateFormat"), "@d17") << "a blank date picture is set once used";
}

TEST_F(EnhLog, NewEmptyAndUsedFilesGetTheHeaderOnce)
{
    // The first pass starts from a file that exists but is empty and gets the header; the second
    // has content, so the new line is added after it without one.
    for (const char *start : {"", "old line\r\n"}) {
        testing::putBytes(logPath, start);
        box.OpenLog("Extra Head");
        box.StartDate = TODAY();
        box.StartTime = CLOCK();
        box.PrimeLog("extra, value");
        EXPECT_EQ(box.InsertLog(), 0);
        box.CloseLog();
        const std::string bytes = testing::bytesOf(logPath);
        const auto records = enhReadCsv(bytes);
        if (*start == 0) {
            // The header minus its two-character line end, plus the 13 characters of ",Extra Head"
            // and a line end, makes 11 more than the plain header.
            EXPECT_EQ(bytes.substr(0, kEnhHeaderLine.size() + 11),
                      std::string(kEnhHeaderLine.substr(0, kEnhHeaderLine.size() - 2)) + ",Extra Head\r\n");
            ASSERT_EQ(records.size(), 2u);
        } else {
            EXPECT_EQ(bytes.substr(0, 10), "old line\r\n");
            ASSERT_EQ(records.size(), 2u);
        }
        ASSERT_EQ(records[1].size(), 10u) << "a tenth column";
        EXPECT_EQ(records[1][9], "extra, value");
    }
}

TEST_F(EnhLog, WithTheBuiltInLogOffNothingIsWrittenButOpensCount)
{
    box.SetGlobalSetting("UseDefaultLogFile", "0");
    box.OpenLog();
    box.OpenLog();
    EXPECT_EQ(box.LogFileOpen, 2);
    box.PrimeLog();
    EXPECT_EQ(box.InsertLog(), 0);
    box.CloseLog();
    box.CloseLog();
    // One close more than the opens: the count stops at 0 and does not go negative.
    box.CloseLog();
    EXPECT_EQ(box.LogFileOpen, 0);
    EXPECT_FALSE(std::filesystem::exists(logPath));
}

TEST_F(EnhLog, AFailedWriteChangesNothingForTheMessage)
{
    box.SetGlobalSetting("LogFileName", scratch.path() + "\\no\\such\\folder\\x.log");
    box.OpenLog();
    box.PrimeLog();
    // InsertLog reports the failure by a result other than 0, and the open count still returns to
    // 0 through CloseLog.
    EXPECT_NE(box.InsertLog(), 0);
    box.CloseLog();
    EXPECT_EQ(box.LogFileOpen, 0);
}

TEST(EnhLogRules, DurationsAcrossMidnightAndPastADay)
{
    struct Case {
        std::int32_t startDate, startTime, today, clock, duration;
        const char *shown;
    };
    // A day is 8,640,000 hundredths. In the midnight case the start is 8,634,001 and the end 6,001
    // on the next day: 8,640,000 - 8,634,001 + 6,001 = 12,000, two minutes. From a full day on,
    // the duration is held at 8,639,999, so it shows as 23:59:59 and does not wrap to zero.
    const Case cases[] = {
        {10, 100, 10, 1600, 1500, "00:00:15"},
        {10, 100 * 60 * (60 * 23 + 59) + 1, 11, 100 * 60 + 1, 12000, "00:02:00"},  // 23:59:00 to 00:01:00
        {10, 100, 12, 100, 8'639'999, "23:59:59"},                           // two days
        {10, 500, 11, 600, 8'639'999, "23:59:59"},                           // a day and a second
    };
    for (const Case &c : cases) {
        const std::int32_t d = messageDuration(c.startDate, c.startTime, c.today, c.clock);
        EXPECT_EQ(d, c.duration) << c.startTime;
        // A duration counts from 0 but a clock value from 1, so it is converted before a time
        // picture formats it.
        EXPECT_EQ(FORMAT(Value(messageDurationClock(d)), "@t4"), c.shown) << c.startTime;
    }
}

TEST(EnhLogRules, FieldsAreQuotedAndTheLineFitsItsRecord)
{
    EXPECT_EQ(csvField("plain text"), "plain text");
    EXPECT_EQ(csvField("a, b"), "\"a, b\"");
    EXPECT_EQ(csvField("say \"hi\"\r\nnow"), "\"say \"\"hi\"\"\r\nnow\"");

    MessageLogFields f{"1/2/2026", "09:00:00", "00:00:01", "mary", "2", "Vendors, all",
                       "Line one\r\nHe said \"no\"", "UpdateVendor", "tevomain", std::nullopt};
    // messageLogRecord gives the line without its line end, so one is added for the reader. The
    // break inside the text is quoted and must not split the record.
    const auto records = enhReadCsv(messageLogRecord(f) + "\r\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"1/2/2026", "09:00:00", "00:00:01", "mary", "2", "Vendors, all",
                                                    "Line one\r\nHe said \"no\"", "UpdateVendor", "tevomain"}));

    // Too long: the text gives way first, then the heading; the quotes stay.
    f.text = "\"" + std::string(2000, 'x');
    f.heading = "H,";
    std::string line = messageLogRecord(f);
    EXPECT_EQ(line.size(), kMessageLogWidth);
    auto fitted = enhReadCsv(line + "\r\n");
    ASSERT_EQ(fitted[0].size(), 9u);
    EXPECT_EQ(fitted[0][5], "H,");
    EXPECT_EQ(fitted[0][6].substr(0, 3), "\"xx");
    f.text = "";
    // With the text empty there is nothing left to cut but the heading: 57 characters go to the
    // rest, so 967 of the 1200 letters stay. The last column must still read back whole.
    f.heading = std::string(1200, 'h');
    line = messageLogRecord(f);
    EXPECT_EQ(line.size(), kMessageLogWidth);
    EXPECT_EQ(enhReadCsv(line + "\r\n")[0][8], "tevomain");
}

TEST_F(EnhLog, AHeadingWithACommaAndATextWithBreaksReadBackWhole)
{
    box.Heading = "Vendors, all";
    // The bar stays a bar in the log and is not turned into a line break, while the real break is
    // kept inside the quotes.
    box.Message1 = "Line one|Line two\r\nHe said \"no\"";
    box.StartDate = TODAY();
    box.StartTime = CLOCK();
    box.ReturnValue = 1;
    box.OpenLog();
    box.PrimeLog();
    EXPECT_EQ(box.InsertLog(), 0);
    box.CloseLog();
    const auto records = enhReadCsv(testing::bytesOf(logPath));
    ASSERT_EQ(records.size(), 2u);
    ASSERT_EQ(records[1].size(), 9u);
    EXPECT_EQ(records[1][5], "Vendors, all");
    EXPECT_EQ(records[1][6], "Line one|Line two\r\nHe said \"no\"");
}

TEST_F(EnhLog, TheEmailTextAndItsLink)
{
    box.Heading = "Posting";
    box.Message1 = "Post 3 invoices & close?";
    box.StartDate = TODAY();
    box.StartTime = CLOCK();
    const std::string time = FORMAT(Value(CLOCK()), "@t8");
    const std::string date = FORMAT(Value(TODAY()), "@d17");
    // Trailing blanks of address and subject are dropped. The ampersand in the text stays as it is
    // here; GetEmailLink below percent-encodes it as %26.
    EXPECT_EQ(box.GetEmail("help@acme.example  ", "Question ", "UpdateVendor"),
              "help@acme.example?subject=Question&Body=MessageBox routine called for UpdateVendor:\r\nTime:" + time +
                  " on " + date + "\r\nHeading: Posting\r\nText: Post 3 invoices & close?");

    // A translation file whose "Date" ends in a blank gets no second one.
    const std::string tr = scratch.path() + "/tr.ini";
    testing::putBytes(tr, "[MessageBox_Email]\nBody=Gemeldet von \nTime=Zeit\nDate= am \nHeading=Titel\nText=Text\n");
    box.SetGlobalSetting("TranslationFile", tr);
    EXPECT_EQ(box.GetEmail("a@b.example", "S", "P"), "a@b.example?subject=S&Body=Gemeldet von P:\r\nZeit:" + time +
                                                         " am " + date + "\r\nTitel: Posting\r\nText: Post 3 invoices & close?");
    // Cleared before the link is built, so that its body uses the built-in English words again.
    box.SetGlobalSetting("TranslationFile", "");
    EXPECT_EQ(box.GetEmailLink("help@acme.example", "Why & how?", "P"),
              "mailto:help@acme.example?subject=Why%20%26%20how%3F&body=MessageBox%20routine%20called%20for%20P%3A%0D%0ATime%3A" +
                  percentEncoded(time) + "%20on%20" + percentEncoded(date) +
                  "%0D%0AHeading%3A%20Posting%0D%0AText%3A%20Post%203%20invoices%20%26%20close%3F");
}

} // namespace
} // namespace tevo

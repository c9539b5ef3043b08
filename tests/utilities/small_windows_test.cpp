// The display-format list, the calendar and the about box driven headless.
#include <gtest/gtest.h>

#include "runtime/pictures/picture.h"
#include "runtime/values/strfuncs.h"
#include "utilities/utility_modules.h"
#include "windows_fixture.h"

namespace tevo::testing {
namespace {

using tevoutil::PictureFormat;

// Adds nothing to the fixture; the name groups the tests, and the case table's functions take it
// to reach drv.
struct SmallWindows : WindowsFixture {};

// --- PictureFormat

struct PictureCase {
    const char *name;
    const char *picture;         // passed in
    const char *opensOn;         // the kind the list opens on
    // Runs while the window is open and must end by closing it, since the strings are compared
    // afterwards.
    std::function<void(SmallWindows &, Window &)> act;
    int response;
    // What the caller's two strings hold once the window is gone; a description still reading
    // "was" was never written.
    const char *pictureAfter, *descriptionAfter;
};

const PictureCase kPictureCases[] = {
    {"a picture of no kind opens on the strings; Select takes the row", "@P(###)###-####P", "String",
     [](SmallWindows &t, Window &w) {
         EXPECT_EQ(t.drv->shows(w, "?DISPLAYLIST"), "$$$$$$$$$$$$$$$$$$$$|30 Character string ");
         // Row 8 replaces the telephone-style picture passed in, so the result can't be mistaken
         // for the input left alone.
         t.drv->selectRow(w, "?DISPLAYLIST", 8);
         t.drv->press(w, "?Select");
     },
     1, "@P###-##-####P", "###-##-####"},
    {"choosing another kind lists its rows in table order", "@D2", "Date",
     [](SmallWindows &t, Window &w) {
         t.drv->chooseRadio(w, "&Time");
         EXPECT_EQ(t.drv->shows(w, "?DISPLAYLIST"), "Windows Short Time  |                    ");
         // The row count shows that the list was refilled for the new kind, not merely scrolled.
         EXPECT_EQ(w.list(w.feq("?DISPLAYLIST"))->rows(), 8);
         t.drv->selectRow(w, "?DISPLAYLIST", 3);
         t.drv->press(w, "?Select");
     },
     1, "@T1", "hh:mm"},
    {"Cancel leaves both as they were", "@n-15.2", "Numeric",
     [](SmallWindows &t, Window &w) {
         // The selection moves before Cancel, so the case proves that selecting a row writes
         // nothing by itself.
         t.drv->selectRow(w, "?DISPLAYLIST", 1);
         t.drv->press(w, "?Cancel");
     },
     2, "@n-15.2", "was"},
    {"... unless the list's key took a row first", "@t4", "Time",
     [](SmallWindows &t, Window &w) {
         t.drv->selectRow(w, "?DISPLAYLIST", 4);
         // The key writes both strings at once and leaves the window open. Cancel then answers 2
         // but doesn't put the old values back: "@t4" has become "@T2".
         t.drv->key(w, "?DISPLAYLIST", tevoutil::kTakeRowKey);
         EXPECT_TRUE(t.drv->isOpen("PictureFormat"));
         t.drv->press(w, "?Cancel");
     },
     2, "@T2", "hhmm"},
};

TEST_F(SmallWindows, PictureFormatTakesARowOfTheKindChosen)
{
    for (const PictureCase &c : kPictureCases) {
        SCOPED_TRACE(c.name);
        // Fresh strings for each case; the procedure writes through references to them, so it has
        // to finish before the iteration ends.
        String<20> picture, description;
        picture = c.picture;
        description = "was";
        run([&] { PictureFormat(picture, description); });
        Window &w = window("PictureFormat");
        EXPECT_EQ(w.prop(0, Prop::Text).text(), "Available Display Formats");
        EXPECT_EQ(w.at(w.feq("?FormatType")).text, c.opensOn);
        c.act(*this, w);
        drv->settle();
        EXPECT_EQ(response, c.response);
        EXPECT_EQ(picture.str(), c.pictureAfter);
        EXPECT_EQ(description.str(), c.descriptionAfter);
    }
    EXPECT_NE(programIni.TryFetch("PictureFormat", "XPos"), "");
}

// --- Calendar

struct CalendarRun : SmallWindows {
    std::int32_t chosen = -1;
    void open(std::optional<Date> start, int request = 0)
    {
        chosen = -1;
        // start is captured by value because open() returns while the calendar is still up. chosen
        // is assigned only when Calendar returns, so tests settle before reading it.
        run([this, start] { chosen = tevoutil::Calendar(start); }, request);
    }
    // Looked up at each use, as a test may open the calendar several times and an earlier
    // reference would belong to a closed window.
    Window &cal() { return window("Calendar"); }
    std::string cell(int n) { return trimmed(drv->shows(cal(), "?Cell" + std::to_string(n))); }
    // The cells drawn as chosen.
    std::vector<int> chosenCells()
    {
        std::vector<int> out;
        // Six weeks of seven cells. A month of 31 days starting on a Sunday runs to cell 37, so
        // five weeks would be too few.
        for (int n = 1; n <= 42; ++n)
            if (cal().prop(cal().feq("?Cell" + std::to_string(n)), Prop::Color).number().toInt64() != kNoColor)
                out.push_back(n);
        return out;
    }
};

TEST_F(CalendarRun, TheGridPutsMondayFirstAndMarksTheDay)
{
    struct Month {
        Date date;
        const char *title;
        // firstCell counts from Monday as 1 to Sunday as 7; a day d stands in cell firstCell + d -
        // 1. For 14 February 1900 that is 4 + 14 - 1 = 17. That year has 28 days and 2000 has 29,
        // which covers both century rules for leap years.
        int firstCell, lastDay, lastCell, chosen;
    };
    // June 2026 starts on a Monday, March 2026 on a Sunday.
    const Month kMonths[] = {
        {DATE(6, 10, 2026), "June 2026", 1, 30, 30, 10},
        {DATE(3, 1, 2026), "March 2026", 7, 31, 37, 7},
        {DATE(2, 14, 1900), "February 1900", 4, 28, 31, 17},
        {DATE(2, 14, 2000), "February 2000", 2, 29, 30, 15},
    };
    for (const Month &m : kMonths) {
        SCOPED_TRACE(m.title);
        open(m.date);
        EXPECT_EQ(CLIP(drv->shows(cal(), "?MonthTitle")), m.title);
        EXPECT_EQ(cell(m.firstCell), "1");
        // A month starting in cell 1 has no cell before it to look at.
        if (m.firstCell > 1) {
            EXPECT_EQ(cell(m.firstCell - 1), "");
        }
        EXPECT_EQ(cell(m.lastCell), std::to_string(m.lastDay));
        EXPECT_EQ(cell(m.lastCell + 1), "");
        // Comparing the whole list catches a second marked cell as well as a missing one.
        EXPECT_EQ(chosenCells(), std::vector<int>{m.chosen});
        drv->press(cal(), "?OK");
        drv->settle();
        EXPECT_EQ(response, 1);
        EXPECT_EQ(chosen, m.date);
    }
    EXPECT_NE(programIni.TryFetch("Calendar", "XPos"), "");
}

TEST_F(CalendarRun, TheBoxesAndTheCellsMoveTheDate)
{
    open(DATE(1, 31, 2026));
    drv->type(cal(), "?Month", "4");   // 31 April is 30 April
    EXPECT_EQ(drv->shows(cal(), "?CalendarDate"), "04/30/2026");
    // The day stays 30 from the step before; only the year moves.
    drv->type(cal(), "?Year", "2027");
    EXPECT_EQ(CLIP(drv->shows(cal(), "?MonthTitle")), "April 2027");
    drv->type(cal(), "?CalendarDate", "02/03/2028");
    EXPECT_EQ(trimmed(drv->shows(cal(), "?Day")), "3");
    EXPECT_EQ(trimmed(drv->shows(cal(), "?Month")), "2");
    // February 2028 begins on a Tuesday: cell 1 is blank and chooses nothing.
    drv->key(cal(), "?Cell1", key::MouseLeft);
    EXPECT_EQ(drv->shows(cal(), "?CalendarDate"), "02/03/2028");
    // With the 1st in cell 2, cell 10 is the 9th. This first choice only moves the date and leaves
    // the window open.
    drv->key(cal(), "?Cell10", key::MouseLeft);
    EXPECT_EQ(drv->shows(cal(), "?CalendarDate"), "02/09/2028");
    EXPECT_TRUE(drv->isOpen("Calendar"));
    drv->key(cal(), "?Cell10", key::Space);   // the same cell again is OK
    drv->settle();
    EXPECT_EQ(response, 1);
    EXPECT_EQ(chosen, DATE(2, 9, 2028));
}

TEST_F(CalendarRun, TodayReturnsTodayAndAPickListCallAnswersTwo)
{
    // A start date far in the past, so that getting today back can't come from the date passed in.
    open(DATE(7, 4, 1999), Request::Select);
    drv->press(cal(), "?Today");
    drv->settle();
    EXPECT_EQ(response, 2);
    EXPECT_EQ(chosen, TODAY());
    open(std::nullopt);   // no start date: today
    EXPECT_EQ(drv->shows(cal(), "?CalendarDate"), FORMAT(Value(TODAY()), "@d17b"));
    // Closed without a button, the calendar still returns the date it was showing.
    drv->close(cal());
    drv->settle();
    EXPECT_EQ(chosen, TODAY());
}

// --- About box

TEST_F(SmallWindows, AboutBoxClosesWithOneOrWithTwoForAPickListCall)
{
    // The cast gives both list elements the type int, which the braced list needs to be deduced.
    for (int request : {0, int(Request::Select)}) {
        run(tevoutil::AboutBox, request);
        Window &w = window("AboutBox");
        EXPECT_EQ(w.prop(0, Prop::Text).text(), "About Tevo Accounts...");
        drv->press(w, "?Close");
        drv->settle();
        EXPECT_EQ(response, request == 0 ? 1 : 2);
    }
    EXPECT_NE(programIni.TryFetch("AboutBox", "XPos"), "");
}

} // namespace
} // namespace tevo::testing

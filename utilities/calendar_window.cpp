// Calendar: a date picker with a month grid and day, month and year boxes.
#include <array>
#include <string>

#include "utilities/calendar_grid.h"
#include "utilities/setup_windows.h"
#include "utilities/utility_modules.h"
#include "utilities/utility_window.h"

namespace tevo::tevoutil {

namespace {

// The chosen day: light text on a dark blue ground (colours are blue *
// 65536 + green * 256 + red).
constexpr int kChosenGround = 0x800000;
constexpr int kChosenText = 0xFFFFFF;

// date_ is the value that counts; the boxes, title and cells are derived from it. split goes from
// date_ to the boxes and grid, recompose from the boxes to date_ and then through split, so both
// paths end with everything in step.
class CalendarWindow : public UtilityWindow {
public:
    explicit CalendarWindow(std::optional<Date> start)
        : UtilityWindow("Calendar", kCalendarModule, kPlainWindow), date_(start.value_or(TODAY()))
    {
        w.bindVariable("CalendarDate", date_);
        w.bindVariable("Day", day_);
        w.bindVariable("Month", month_);
        w.bindVariable("Year", year_);
        w.bindVariable("MonthTitle", title_);
        // Variables and controls count cells from 1, the arrays from 0: "Cell1" is cells_[0].
        for (int i = 0; i < kCalendarCells; ++i)
            w.bindVariable("Cell" + std::to_string(i + 1), cells_[std::size_t(i)]);
    }

    int Init() override
    {
        if (int r = UtilityWindow::Init(); r != Level::Benign)
            return r;
        AddItem(control("?OK"), closingAnswer());
        // value_or fills in only a missing start; a start given as 0 is replaced here.
        if (date_ == 0)
            date_ = TODAY();
        Open(w);
        // split looks up the cell controls and displays the window, so it follows Open.
        split();
        return Level::Benign;
    }

    int TakeAccepted() override
    {
        const std::string_view label = eventLabel();
        if (label == "?Day" || label == "?Month" || label == "?Year")
            recompose();
        else if (label == "?CalendarDate")
            split();
        else if (label == "?Today") {
            Update();
            // Set after Update, so that today is the date split shows and the caller receives.
            date_ = TODAY();
            split();
            SetResponse(closingAnswer());
        } else
            return UtilityWindow::TakeAccepted();
        return Level::Benign;
    }

    int TakeNewSelection() override
    {
        const std::string_view label = eventLabel();
        if (label == "?Day" || label == "?Month" || label == "?Year") {
            // Brings the new box value into its variable first, since recompose reads day_, month_
            // and year_.
            w.update(w.field());
            recompose();
        }
        return UtilityWindow::TakeNewSelection();
    }

    int TakeFieldEvent() override
    {
        const std::string_view label = eventLabel();
        // "?Cell" is five characters long, so "?Cell17" leaves "17" to convert.
        if (w.event().code == event::AlertKey && label.starts_with("?Cell"))
            chooseCell(std::stoi(std::string(label.substr(5))));
        return UtilityWindow::TakeFieldEvent();
    }

    std::int32_t date() const { return date_; }

private:
    // A blank cell chooses nothing; the same cell twice is OK.
    void chooseCell(int cell)
    {
        const int day = calendarDayOfCell(month_view_, cell);
        if (day == 0)
            return;
        day_ = day;
        recompose();
        // lastCell_ starts at 0, which is no cell's number, so the first choice cannot close the
        // window.
        if (cell == lastCell_)
            SetResponse(closingAnswer());
        lastCell_ = cell;
    }
    void recompose()
    {
        // Boxes that give no date leave date_ alone, and split then puts its parts back in them.
        // Day 31 with month 4 gives 30 April, and the day box changes to 30.
        if (const Date d = calendarDate(day_, month_, year_); d != 0)
            date_ = d;
        split();
    }
    void split()
    {
        month_view_ = calendarMonth(date_);
        day_ = date_ ? DAY(date_) : 0;
        month_ = month_view_.month;
        year_ = month_view_.year;
        title_ = month_view_.title;
        for (int i = 0; i < kCalendarCells; ++i) {
            cells_[std::size_t(i)] = month_view_.cells[std::size_t(i)];
            const int feq = w.feq("?Cell" + std::to_string(i + 1));
            // The test for 0 matters when there is no date: day_ is then 0 as well, and without it
            // all the blank cells would be coloured as chosen.
            const bool chosen = cells_[std::size_t(i)] != 0 && cells_[std::size_t(i)] == day_;
            // Both colours are set on every cell, so the cell chosen before loses its highlight.
            w.setProp(feq, Prop::Color, chosen ? kChosenGround : kNoColor);
            w.setProp(feq, Prop::FontColor, chosen ? kChosenText : kNoColor);
        }
        w.display();
    }

    std::int32_t date_ = 0, day_ = 0, month_ = 0, year_ = 0;
    String<20> title_;
    std::array<std::uint8_t, kCalendarCells> cells_{};
    CalendarMonth month_view_;
    int lastCell_ = 0;
};

} // namespace

// Returns date_ as it stands when Run ends.
std::int32_t Calendar(std::optional<Date> start)
{
    CalendarWindow calendar(start);
    calendar.Run();
    return calendar.date();
}

} // namespace tevo::tevoutil

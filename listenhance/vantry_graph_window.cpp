// The column bar graph as the user sees it (ShowBarGraph, GraphOutput): the
// list's rows read under the "Progress..." window and filed by the owner's
// GetStringForGraph, then the graph window, maximized, with one box per
// category drawn to the pixel and every text a control of the window
// (vantry_graph_window.h numbers them), its Preferences redraw and its
// Output to the clipboard.
//
// Invariants: QSel is empty when the graph starts and when it ends, however
// it ends; the list shows the rows it showed afterwards (the long read puts
// the highlighted row's record back); a redraw keeps the shares and the
// maximum and takes the new colours and font, and the positions too while
// the counts' and percentages' rows still fit under the bars in that font;
// the window's size, whenever it changes (a window manager maximises it
// after it has opened), lays the bars out again over the client area as it
// is; a name stands inside its bar when the bar is tall enough, else just
// over it, in a colour that reads on what lies behind it; the coordinates
// are pixels only while the graph draws and dialog units otherwise.
#include <algorithm>
#include <array>
#include <string>

#include "framework/browse.h"
#include "listenhance/vantry.h"
#include "listenhance/vantry_graph.h"
#include "listenhance/vantry_graph_window.h"
#include "listenhance/vantry_preferences.h"
#include "listenhance/vantry_rows.h"
#include "listenhance/vantry_windows.h"
#include "runtime/dialogs/cursor.h"
#include "runtime/dialogs/message.h"
#include "runtime/system/beep.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_image.h"
#include "runtime/windows/window_view.h"

namespace tevo {

namespace {

constexpr std::string_view kCaption = "Vantry";
// The window's own background behind a name that stands over its bar: the
// light face of a gray window.
constexpr std::int32_t kWindowBackground = 0xF0F0F0;

void tell(std::string_view text) { MESSAGE(text, kCaption, MessageIcon::Exclamation); }

// The bar colours and the legend font, from the list's INI file.
struct GraphStyle {
    std::array<std::int32_t, kVantryBarColours> colours{};
    Font font;
};

// Read as the "Vantry Preferences" window reads them, so the graph draws
// with what that window shows; only the first eight colours are bars.
void readStyle(VantryClass &v, GraphStyle &s)
{
    const GraphPreferences prefs = readGraphPreferences(v.IniFileName);
    // An unknown colour name leaves the colour the bar had.
    for (std::size_t i = 0; i < s.colours.size(); ++i)
        v.ColorStringToLong(prefs.colours[i], s.colours[i]);
    s.font.face = prefs.fontName;
    s.font.size = int(prefs.fontSize);
    s.font.color = int(prefs.fontColour);
    s.font.style = int(prefs.fontStyle);
}

// The graph window of one graph, from its opening to its closing.
class BarGraph {
public:
    BarGraph(VantryClass &v, const VantryGQ &column, std::string filter, long rows)
        : v_(v), w_(windowDef(kVantryWindows, kVantryGraphLabel), v.W ? v.W->procedure() : std::string()),
          description_(CLIP(column.DESCRIPTION.str())), filter_(CLIP(filter)), totals_(column.GRAPHTYPE == 2),
          rows_(rows)
    {
    }

    void run();

private:
    Font legendFont() const { return resolveFont(style_.font, windowFont(w_)); }
    void setFont(int feq);
    // The bars' places over the client area as it shows now, the rows
    // spaced for the legend font.
    void layOut();
    // A text at (x, y) pixels, `width` wide and a line high: made when it is
    // not there yet, given its caption, place and the legend font every time.
    void text(int feq, int x, int y, int width, const std::string &caption, bool centred);
    // A count or percentage centred under the bar at x, as wide as the bar
    // or, when wider, as its text.
    void underBar(int feq, int x, const std::string &caption);
    // The name of bar i, `h` pixels high, made again (its box depends on the font).
    void nameLabel(int i, int x, int h, std::string_view name);
    // The boxes, the texts and the axis, in pixels.
    void paint();
    void setButtonsHidden(bool hidden);

    VantryClass &v_;
    Window w_;
    std::string description_;
    std::string filter_;
    bool totals_;
    long rows_;
    int n_ = 0;
    Decimal maximum_;
    VantryGraphGeometry g_;
    GraphStyle style_;
};

void BarGraph::setFont(int feq)
{
    w_.setProp(feq, Prop::FontName, style_.font.face);
    w_.setProp(feq, Prop::FontSize, style_.font.size);
    w_.setProp(feq, Prop::FontColor, style_.font.color);
    w_.setProp(feq, Prop::FontStyle, style_.font.style);
}

void BarGraph::layOut()
{
    // The client area as it shows now: the view's place of the window, the
    // model's own where no view places it.
    const Rect place = windowView().placement(w_).value_or(w_.at(0).at);
    const Font font = windowFont(w_);
    const TextMeasurer &m = windowView().measurer();
    g_ = vantryGraphGeometry(n_, dluToPixelsX(place.width, m, font), dluToPixelsY(place.height, m, font),
                             m.height(legendFont()));
}

void BarGraph::text(int feq, int x, int y, int width, const std::string &caption, bool centred)
{
    if (!w_.control(feq)) {
        w_.create(feq, ControlType::String);
        w_.setProp(feq, Prop::Center, centred ? 1 : 0);
    }
    // A percentage's form depends on the pitch, which a new size changes.
    w_.setProp(feq, Prop::Text, caption);
    w_.setProp(feq, Prop::Xpos, x);
    w_.setProp(feq, Prop::Ypos, y);
    w_.setProp(feq, Prop::Width, width);
    w_.setProp(feq, Prop::Height, windowView().measurer().height(legendFont()));
    setFont(feq);
    w_.unhide(feq);
}

void BarGraph::underBar(int feq, int x, const std::string &caption)
{
    const int width = std::max(g_.barWidth, windowView().measurer().textWidth(legendFont(), caption) + 2);
    const int y = feq < kVantryPercentText ? g_.countRow : g_.percentRow;
    text(feq, x + g_.barWidth / 2 - width / 2, y, width, caption, true);
}

void BarGraph::nameLabel(int i, int x, int h, std::string_view name)
{
    const int feq = kVantryNameText + i;
    w_.destroy(feq);
    const Font font = legendFont();
    const TextMeasurer &m = windowView().measurer();
    const int tw = m.textWidth(font, name), th = m.height(font);
    // Inside the bar from 10 pixels over the baseline up when the bar is
    // that tall; else just over the bar's top, on the window's background.
    const int barTop = g_.baseline - h + 2;
    const bool inside = g_.baseline - 10 - tw >= barTop;
    const std::int32_t behind = inside ? style_.colours[std::size_t((i - 1) % kVantryBarColours)] : kWindowBackground;
    w_.create(feq, ControlType::String);
    w_.setProp(feq, Prop::Text, std::string(name));
    w_.setProp(feq, Prop::Xpos, x + g_.barWidth / 2 - 3 * th / 2 + 2);
    w_.setProp(feq, Prop::Ypos, inside ? g_.baseline - 10 - tw : barTop - 4 - (tw + 4));
    w_.setProp(feq, Prop::Width, 2 * th);
    w_.setProp(feq, Prop::Height, tw + 4);
    w_.setProp(feq, Prop::Angle, 900);
    setFont(feq);
    w_.setProp(feq, Prop::FontColor, vantryReadableColour(style_.font.color, behind));
    w_.unhide(feq);
}

void BarGraph::paint()
{
    w_.setProp(0, Prop::Pixels, 1);
    w_.eraseDrawings();
    const Font font = legendFont();
    const TextMeasurer &m = windowView().measurer();
    // At 70 pixels left of the first bar, nearer the window's edge when a
    // large font would run the heading into the bar.
    for (auto [feq, caption, y] : {std::tuple{kVantryCountHeading, "Count", g_.countRow},
                                   std::tuple{kVantryPercentHeading, "Percent", g_.percentRow}}) {
        const int width = m.textWidth(font, caption);
        text(feq, std::max(0, std::min(g_.left - 70, g_.left - 4 - width)), y, width, caption, false);
    }
    const int space = g_.baseline - g_.top;
    for (int i = 1; i <= n_; ++i) {
        const auto &c = *static_cast<const VantryGraphCategory *>(v_.QSel->entry(std::size_t(i)));
        const int x = g_.left + (i - 1) * g_.pitch;
        const int h = vantryBarHeight(totals_ ? c.TOTAL.value() : Decimal(c.COUNT), maximum_, space);
        w_.drawBox(x, g_.baseline - h + 2, g_.barWidth, h, style_.colours[std::size_t((i - 1) % kVantryBarColours)]);
        nameLabel(i, x, h, vantryGraphLabel(c.NAME.str(), c.TEXTSFX.str()));
        underBar(kVantryCountText + i, x, std::to_string(c.COUNT));
        underBar(kVantryPercentText + i, x, vantryPercentText(c.PERCENT.value(), g_.pitch));
    }
    w_.drawLine(g_.left, g_.baseline + 2, n_ * g_.pitch - g_.gap + 1, 0, 4);
    w_.setProp(0, Prop::Pixels, 0);
}

void BarGraph::setButtonsHidden(bool hidden)
{
    for (std::string_view label : {kVantryGraphOutput, kVantryGraphPreferences, kVantryGraphOk})
        w_.hide(w_.feq(label), hidden);
}

void BarGraph::run()
{
    n_ = int(v_.QSel->records());
    maximum_ = vantryGraphShares(*v_.QSel, totals_, rows_);
    w_.open();
    w_.alert(key::PrintScreen);
    w_.alert(key::Alt | key::PrintScreen);
    w_.setProp(0, Prop::Maximize, 1);
    readStyle(v_, style_);
    layOut();
    w_.setProp(w_.feq(kVantryGraphTitle), Prop::Text,
               (std::to_string(n_) + " Categories of Field: " + description_).substr(0, 40));
    w_.setProp(w_.feq(kVantryGraphFilter), Prop::Text, "Filter: " + filter_.substr(0, 100));
    paint();
    const int ok = w_.feq(kVantryGraphOk);
    while (w_.accept()) {
        const Event &e = w_.event();
        if (e.code == event::OpenWindow) {
            w_.select(ok);
        } else if (e.code == event::Timer) {
            setButtonsHidden(false);
            w_.select(ok);
            w_.setTimer(0);
        } else if (e.code == event::Accepted && w_.field() == ok) {
            break;
        } else if (e.code == event::Sized || e.code == event::Maximized) {
            layOut();
            paint();
        } else if (e.code == event::Accepted && w_.field() == w_.feq(kVantryGraphPreferences)) {
            v_.Preferences();
            readStyle(v_, style_);
            // The rows are spaced for the new font; the bars stay while it fits.
            layOut();
            paint();
        } else if (e.code == event::Accepted && w_.field() == w_.feq(kVantryGraphOutput)) {
            setButtonsHidden(true);
            v_.GraphOutput();
            w_.setTimer(100);
        }
    }
    w_.close();
}

} // namespace

void VantryClass::GetStringForGraph(std::int16_t, std::string &) {}

void VantryClass::GraphOutput()
{
    if (const Window *w = topWindow())
        copyWindowImage(*w);
}

void VantryClass::ShowBarGraph()
{
    if (!QSel || !SQ || !sqAt(CurrentCol))
        return;
    const VantryGQ column = SQ->buffer();
    const std::string description(CLIP(column.DESCRIPTION.str()));
    QSel->free();
    if (W)
        W->takeKey();
    const std::string filter = ListType == 1 && BC ? BC->AppliedFilterText() : std::string();
    VantryRowReader reader(*this);
    VantryProgress progress(W);
    progress.open();
    bool tooMany = false;
    VantryReadResult read;
    {
        WaitCursor busy;
        const std::string picture(CLIP(column.PICTURE.str()));
        read = reader.read(
            [&](long row) {
                std::string copy = picture;
                GetStringForGraph(column.QNOS, copy);
                if (ListType == 1)
                    progress.setTitle("Record=" + std::to_string(row) + " - ");
                tooMany = QSel->records() > std::size_t(kVantryMaxCategories);
                return !tooMany;
            },
            &progress,
            [&](int key) {
                if (key != key::Esc)
                    return true;
                beep(BeepKind::Exclamation);
                YIELD();
                if (MESSAGE("Are you sure you want to quit this Graphing Procedure?", kCaption,
                            MessageIcon::Exclamation, button::YesNo, button::No) != button::Yes)
                    return true;
                QSel->free();
                return false;
            });
    }
    if (tooMany) {
        tell("Too complex to graph - exceeds max number of categories: " + std::to_string(kVantryMaxCategories) +
             " - '" + description + "'");
    } else if (read.end != VantryReadEnd::Failed && QSel->records() == 0) {
        tell("There are no categories to Graph of '" + description + "'");
    } else if (read.end != VantryReadEnd::Failed && QSel->records() == 1) {
        tell("There is only one category to Graph of '" + description + "'");
    }
    progress.close();
    if (!tooMany && read.end != VantryReadEnd::Failed && QSel->records() > 1)
        BarGraph(*this, column, filter, read.rows).run();
    QSel->free();
}

} // namespace tevo

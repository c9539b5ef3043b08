// The binding's "Query" window (vantry_query_window.h): the query editor
// over the list's shown fields, and the query it builds applied to the list.
//
// Invariants: a query reaches the list only as a sound filter text; a
// refused one is told with its reason and the list stays as it was; the
// applied query and the rows that made it outlast the window while the
// list's window is open, and the list's own filter and the user's quick
// filters always stay beneath it (SetFilters).
#include <algorithm>
#include <optional>

#include "framework/windowmanager.h"
#include "listenhance/filter_list.h"
#include "listenhance/vantry_binding.h"
#include "listenhance/vantry_query_window.h"
#include "runtime/dialogs/message.h"
#include "runtime/pictures/picture.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

// The application part of the stored queries' sections.
constexpr std::string_view kQueryApplication = "tevomain";
constexpr std::string_view kQueryCaption = "Query";
// Any type code other than date, time and text counts as a number.
constexpr std::int32_t kNumberColumn = 0;

// A column's data type as its picture shows it.
std::int32_t dataTypeOfPicture(std::string_view picture)
{
    const std::optional<Picture> p = Picture::tryParse(trimBoth(picture));
    switch (p ? p->kind() : PictureKind::Numeric) {
    case PictureKind::Date:
        return FilterType::Date;
    case PictureKind::Time:
        return FilterType::Time;
    case PictureKind::String:
        return FilterType::Text;
    default:
        return kNumberColumn;
    }
}

} // namespace

void VantryBinding::QueryWindow()
{
    namespace q = vantry_query_window;
    if (!W || !SQ)
        return;
    // The right click that opened the popup is not a key for this window.
    if (const int k = W->takeKey(); k != key::MouseRight)
        W->setPendingKey(k);

    cFilterList query;
    query.USESQL = 0;
    query.COPYTOCB = 0;
    query.APPNAME = kQueryApplication;
    query.PROCNAME = procedure_;
    if (WM && WM->INIMgr)
        query.InitIni(*WM->INIMgr);

    Window win(windowDef(kVantryWindows, q::kLabel), "Query");
    win.bindQueue(q::kRowsFrom, query.FILTERQ);
    win.open();
    const int list = win.feq(q::kList);
    win.setProp(list, Prop::DropText, 1);
    query.Init(list, win);
    query.RegisterEvents();
    // One column per column of the list that shows a field of the view.
    for (std::size_t k = 1; k <= SQ->records(); ++k) {
        const VantryGQ &c = *static_cast<const VantryGQ *>(SQ->entry(k));
        if (c.DISPLAY == 0 || c.VIEWFIELD == 0)
            continue;
        query.IFILTER.AddCol(c.DESCRIPTION.str(), c.FIELD.str(), dataTypeOfPicture(c.PICTURE.view()),
                             c.PICTURE.view(), 0);
    }
    for (const auto &row : queryRows_) {
        FilterRow &r = query.FILTERQ.buffer();
        r.COLUMN = row[0];
        r.OPERATOR = row[1];
        r.VALUE = row[2];
        r.CONNECTION = row[3];
        query.FILTERQ.add();
    }
    win.display(list);

    const auto pressed = [&win](std::string_view label) { return win.field() == win.feq(label); };
    while (win.accept()) {
        if (win.event().code != event::Accepted)
            continue;
        if (pressed(q::kApply)) {
            const std::string text = query.IFILTER.GetFilter();
            if (!text.empty())
                applyQuery(text);
            else if (!query.REASON.empty())
                MESSAGE(query.REASON, kQueryCaption, MessageIcon::Exclamation);
            else
                applyQuery({});   // no rows: nothing narrows the list
        } else if (pressed(q::kClear)) {
            query.Reset();
            win.display(list);
            applyQuery({});
        } else if (pressed(q::kSave)) {
            query.IFILTER.Save({});
        } else if (pressed(q::kSaveAs)) {
            query.IFILTER.SaveAs({});
        } else if (pressed(q::kLoad)) {
            query.IFILTER.Load({});
            win.display(list);
        } else if (pressed(q::kClose)) {
            break;
        }
    }
    queryRows_.clear();
    for (std::size_t k = 1; k <= query.FILTERQ.records(); ++k) {
        const FilterRow &r = *static_cast<const FilterRow *>(query.FILTERQ.entry(k));
        queryRows_.push_back({r.COLUMN.str(), r.OPERATOR.str(), r.VALUE.str(), r.CONNECTION.str()});
    }
}

void VantryBinding::applyQuery(std::string text)
{
    query_ = std::move(text);
    ReloadBrowse();
}

} // namespace tevo

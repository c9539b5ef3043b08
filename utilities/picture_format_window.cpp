// PictureFormat: the list of display formats of one kind, from which the
// user takes a picture for a setting.
#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"
#include "utilities/display_pictures.h"
#include "utilities/setup_windows.h"
#include "utilities/utility_modules.h"
#include "utilities/utility_window.h"

namespace tevo::tevoutil {

namespace {

// One line of the list. PICTURE travels with the readable text so that takeRow can hand back both
// from the same row.
struct DisplayRow {
    String<20> FORMAT;
    String<20> EXAMPLE;
    String<20> PICTURE;
};

RecordLayout displayRowLayout()
{
    return layoutOf<DisplayRow>("DisplayQueue", "DQ", {field("DQ:FORMAT", &DisplayRow::FORMAT),
                                                      field("DQ:EXAMPLE", &DisplayRow::EXAMPLE),
                                                      field("DQ:PICTURE", &DisplayRow::PICTURE)});
}

// Lists one kind of format at a time. The picture and description are references to the caller's
// own strings, written only by takeRow, so they must outlive the window.
class PictureFormatWindow : public UtilityWindow {
public:
    PictureFormatWindow(String<20> &picture, String<20> &description)
        : UtilityWindow("PictureFormat", kPictureFormatModule, kQuickWindow), picture_(picture),
          description_(description)
    {
        w.bindVariable("FormatType", formatType_);
        w.bindQueue("DisplayQueue", rows_);
    }

    int Init() override
    {
        if (int r = UtilityWindow::Init(); r != Level::Benign)
            return r;
        AddItem(control("?Cancel"), tevo::Response::Cancelled);
        FirstField = control("?DISPLAYLIST");
        // The kind is worked out before the window opens, so the option starts on the caller's
        // picture: "@n10.2" holds "@N" once upper-cased and gives "Numeric". fill follows Open
        // because it displays the list and sets its selection.
        formatType_ = displayKindName(displayKindOf(picture_.view()));
        Open(w);
        fill();
        return Level::Benign;
    }

    int TakeAccepted() override
    {
        const std::string_view label = eventLabel();
        // The prefix test matches every control whose label begins this way, not just one exact
        // label. Update comes first because fill reads formatType_.
        if (label.starts_with("?FormatType")) {
            Update();
            fill();
        } else if (label == "?Select") {
            Update();
            // The window is answered only when a row was really taken; with nothing to fetch it
            // stays open.
            if (takeRow())
                SetResponse(closingAnswer());
        } else {
            return UtilityWindow::TakeAccepted();
        }
        return Level::Benign;
    }

    int TakeFieldEvent() override
    {
        // The key copies the highlighted row but sets no response itself; the event still goes on
        // to the base class.
        if (w.event().code == event::AlertKey && eventLabel() == "?DISPLAYLIST" && w.event().key == kTakeRowKey)
            takeRow();
        return UtilityWindow::TakeFieldEvent();
    }

private:
    // The rows of the kind chosen, in table order.
    void fill()
    {
        // Without this the rows of the kind shown before would remain above the new ones.
        rows_.free();
        // formatType_ is a fixed-length string, so its trailing blanks are clipped before the name
        // is looked up. A name that matches no kind falls back to the string formats.
        const auto kind = displayKindNamed(CLIP(formatType_.view()));
        for (const DisplayPicture *p : displayPicturesOf(kind.value_or(DisplayKind::String))) {
            rows_.buffer() = {};
            rows_.buffer().FORMAT = p->format;
            rows_.buffer().EXAMPLE = p->example;
            rows_.buffer().PICTURE = p->picture;
            rows_.add();
        }
        const int list = control("?DISPLAYLIST");
        w.display(list);
        // Selects the first row, or 0 for an empty list.
        w.setProp(list, Prop::Selected, rows_.records() > 0 ? 1 : 0);
    }
    // The highlighted row into the caller's picture and description.
    bool takeRow()
    {
        ListModel *list = w.list(control("?DISPLAYLIST"));
        // fetchSelected brings the highlighted row into the queue's buffer, which the two
        // assignments below read; on failure the caller's strings keep their values.
        if (!list || !list->fetchSelected())
            return false;
        picture_ = rows_.buffer().PICTURE.view();
        description_ = rows_.buffer().FORMAT.view();
        return true;
    }

    String<20> &picture_;
    String<20> &description_;
    String<20> formatType_;
    TypedQueue<DisplayRow> rows_{displayRowLayout()};
};

} // namespace

void PictureFormat(String<20> &picture, String<20> &description)
{
    runWindow<PictureFormatWindow>(picture, description);
}

} // namespace tevo::tevoutil

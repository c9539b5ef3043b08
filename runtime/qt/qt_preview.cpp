// The print preview window and its page-selection window.
#include "runtime/qt/qt_preview.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "runtime/dialogs/dialogs.h"
#include "runtime/dialogs/message.h"
#include "runtime/dialogs/standard.h"
#include "runtime/qt/qt_report_render.h"
#include "runtime/reports/preview.h"
#include "runtime/system/ini.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_place.h"
#include "runtime/windows/window_view.h"

namespace tevo {

namespace {

using T = ControlType;

// The screen resolution the zoom percentages refer to.
constexpr double kScreenDpi = 96.0;
// Room left for the page control's scroll bars, in pixels.
constexpr int kScrollBarRoom = 20;

// The preview opens this size (dialog units), large enough to read a page
// at its width, and shrinks no further than its row of buttons.
constexpr int kPreviewWidth = 600, kPreviewHeight = 380;
// The Close button ends at 412 + 38 = 450, and two units of margin make 452. Adding or widening a
// button in previewDef means raising this width too.
constexpr int kLeastWidth = 452, kLeastHeight = 120;

// Below the row of buttons, the page list at the left and the page filling
// the rest of a client area of that size.
Rect pageListAt(int height) { return {2, 20, 44, height - 22}; }
// At the opening size of 600 by 380 this gives {48, 20, 550, 358}: the page ends at 598 and 378,
// two units short of both edges, and starts two units right of the list, which ends at 46.
Rect pageAt(int width, int height) { return {48, 20, width - 50, height - 22}; }

// Preview::run ties this definition to its data by name: "PRV:Page" to the page number,
// "PreviewPages" to the row queue. The feq labels are looked up as text in act, layOut and show,
// so a renamed label has to change there as well.
WindowDef previewDef(const std::string &caption)
{
    const auto button = [](const char *feq, const char *text, Rect at, const char *tip) {
        return ControlDef{.type = T::Button, .feq = feq, .text = text, .at = at, .flags = attr::Skip, .tip = tip};
    };
    return WindowDef{
        .label = "PreviewWindow",
        .caption = caption,
        .at = {0, 0, kPreviewWidth, kPreviewHeight},
        .flags = wflag::System | wflag::Gray | wflag::Resizable | wflag::MaxBox | wflag::MinBox | wflag::Center,
        .controls = {
            button("?First", "|<", {2, 2, 16, 14}, "First page"),
            button("?Previous", "<", {19, 2, 16, 14}, "Previous page"),
            {.type = T::Entry, .feq = "?PageNumber", .at = {37, 4, 22, 10}, .picture = "@n_4",
             .use = "PRV:Page", .tip = "Go to page"},
            {.type = T::String, .feq = "?PageCount", .at = {61, 4, 30, 10}},
            button("?Next", ">", {92, 2, 16, 14}, "Next page"),
            button("?Last", ">|", {109, 2, 16, 14}, "Last page"),
            button("?ZoomOut", "-", {130, 2, 14, 14}, "Zoom out"),
            button("?ZoomIn", "+", {145, 2, 14, 14}, "Zoom in"),
            button("?FitPage", "Fit &Page", {161, 2, 36, 14}, "The whole page"),
            button("?FitWidth", "Fit &Width", {198, 2, 38, 14}, "The page's width"),
            {.type = T::String, .feq = "?ZoomShown", .at = {238, 4, 26, 10}},
            button("?Print", "&Print...", {266, 2, 40, 14}, "Print all pages, the current page or some pages"),
            button("?PrintPage", "Print &Current", {307, 2, 54, 14}, "Print the page shown"),
            button("?Pdf", "P&DF...", {362, 2, 40, 14}, "Save the report as a PDF file"),
            {.type = T::Button, .feq = "?Close", .text = "&Close", .at = {412, 2, 38, 14}},
            {.type = T::List, .feq = "?PageList", .at = pageListAt(kPreviewHeight),
             .flags = attr::Immediate, .format = "40L(2)~Page~@n_4@", .from = "PreviewPages"},
            {.type = T::Image, .feq = "?Page", .at = pageAt(kPreviewWidth, kPreviewHeight), .flags = attr::Scroll},
        },
    };
}

// The radio values 1, 2 and 3 are what askPages compares its scope variable with, so their order
// and numbers belong to both places.
WindowDef askPagesDef()
{
    return WindowDef{
        .label = "PreviewAskPagesWindow",
        .caption = "Print",
        .at = {0, 0, 200, 98},
        .flags = wflag::System | wflag::Gray | wflag::Center,
        .controls = {
            {.type = T::Option, .feq = "?Scope", .text = "Print", .at = {6, 4, 188, 46}, .use = "PRV:Scope",
             .children = {
                 {.type = T::Radio, .text = "&All pages", .at = {12, 14, 80, 10}, .value = "1"},
                 {.type = T::Radio, .text = "C&urrent page", .at = {12, 24, 80, 10}, .value = "2"},
                 {.type = T::Radio, .text = "Pa&ges:", .at = {12, 34, 40, 10}, .value = "3"},
             }},
            {.type = T::Entry, .feq = "?Pages", .at = {54, 34, 134, 10}, .picture = "@s80", .use = "PRV:Pages",
             .tip = "Page numbers or ranges such as 1-3, 5"},
            {.type = T::Prompt, .text = "Printer:", .at = {6, 58, 32, 10}},
            {.type = T::String, .feq = "?PrinterName", .at = {40, 58, 98, 10}},
            {.type = T::Button, .feq = "?Printer", .text = "P&rinter...", .at = {142, 56, 52, 14}},
            {.type = T::Button, .feq = "?OK", .text = "&OK", .at = {88, 78, 50, 14}, .flags = attr::Default},
            {.type = T::Button, .feq = "?Cancel", .text = "Cancel", .at = {142, 78, 52, 14}},
        },
    };
}

// --- places and the zoom kept in the INI file

// The place kept in the INI file given to the window; none without a file.
void restorePlaceFrom(const std::string &file, std::string_view section, Window &w)
{
    if (!file.empty()) {
        const IniFile ini(file);
        restorePlace(&ini, section, w);
    }
}

void savePlaceTo(const std::string &file, std::string_view section, const Window &w)
{
    if (!file.empty()) {
        IniFile ini(file);
        savePlace(&ini, section, w);
    }
}

// The whole text must be a number once it is trimmed: " 150 " gives 150, while "150%", "+5", an
// empty text and a value too large for long long give nullopt. from_chars stops at the first
// foreign character, hence the check that it reached the end.
std::optional<long long> wholeNumber(std::string_view text)
{
    text = trimBoth(text);
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

// The zoom the user left last time, when it may be kept.
void restoreZoom(PreviewState &state, const PreviewOptions &options)
{
    // When zooming is not allowed the kept value is neither read here nor written by saveZoom, so
    // such a preview leaves the user's usual zoom untouched in the file.
    if (options.iniFile.empty() || !options.allowZoom)
        return;
    // The range is checked before the cast to int, since a number that fits long long could
    // otherwise turn into a different zoom. A missing or unreadable entry leaves the state as the
    // caller set it.
    if (const auto text = IniFile(options.iniFile).find(kPreviewIniSection, kPreviewZoomKey))
        if (const auto v = wholeNumber(*text); v && *v >= INT32_MIN && *v <= INT32_MAX)
            state.setZoomSetting(int(*v));
}

void saveZoom(const PreviewState &state, const PreviewOptions &options)
{
    if (!options.iniFile.empty() && options.allowZoom)
        IniFile(options.iniFile).write(kPreviewIniSection, kPreviewZoomKey, std::to_string(state.zoomSetting()));
}

// A print or a PDF that failed, told to the user.
void tellFailure(const PreviewOptions &options, const std::string &why)
{
    // The caller's function replaces the message box; the user is not told twice.
    if (options.failed)
        options.failed(why);
    else
        MESSAGE(why, options.caption, MessageIcon::Exclamation);
}

// --- the page-selection window

std::string printerShown(const std::string &printer)
{
    // The printer's own name is shown when one was chosen. Otherwise the default is looked up at
    // each call and marked, as in "Office (default)", so the user sees that no choice was made.
    if (!printer.empty())
        return printer;
    const std::string byDefault = defaultPrinterName();
    return byDefault.empty() ? "(no default printer)" : byDefault + " (default)";
}

// Asks which pages to print and where; nullopt when the user cancels.
// `printer` holds the printer chosen so far ("" = the default) and its
// copies, and keeps the user's new choice even when the print is cancelled.
std::optional<PrintJob> askPages(const PreviewState &state, PrintSettings &printer,
                                 const PreviewOptions &options)
{
    // Starts on the first radio button, all pages. The window writes the user's choice back into
    // these two bound variables, which therefore have to outlive it.
    std::int32_t scope = 1;
    String<80> pages;
    Window w(askPagesDef());
    w.bindVariable("PRV:Scope", scope);
    w.bindVariable("PRV:Pages", pages);
    restorePlaceFrom(options.iniFile, kPreviewAskPagesIniSection, w);
    w.open();
    w.setProp(w.feq("?PrinterName"), Prop::Text, printerShown(printer.printer));
    std::optional<PrintJob> job;
    while (w.accept()) {
        if (w.event().code != event::Accepted)
            continue;
        const int f = w.field();
        if (f == w.feq("?Printer")) {
            // The printer dialog starts from the settings chosen so far. If it is not confirmed,
            // they and the name on the window stay as they are.
            DialogRequest request;
            request.kind = DialogKind::Printer;
            request.title = "Print Setup";
            request.printer = printer;
            const DialogAnswer answer = askDialog(request);
            if (answer.confirmed) {
                printer = answer.printer;
                w.setProp(w.feq("?PrinterName"), Prop::Text, printerShown(printer.printer));
            }
        } else if (f == w.feq("?Cancel")) {
            break;
        } else if (f == w.feq("?OK")) {
            // Any value other than 2 or 3 means all pages.
            const PrintScope chosen = scope == 2 ? PrintScope::Current
                                      : scope == 3 ? PrintScope::Pages
                                                   : PrintScope::All;
            std::string error;
            // The typed list is checked while the window is still open. A list that cannot be used
            // gives a message, puts the user back in the page entry and keeps the loop going, so
            // job stays empty until a valid OK.
            const auto list = pagesToPrint(chosen, state, pages.str(), &error);
            if (!list) {
                MESSAGE(error, "Print", MessageIcon::Exclamation);
                w.select(w.feq("?Pages"));
                continue;
            }
            // An empty printer name is passed on as it is; printPages looks up the default when
            // the job is sent.
            job = PrintJob{printer.printer, *list, options.documentName, printer.copies};
            break;
        }
    }
    // OK, Cancel and a window closed in another way all come through here, so the place is kept in
    // each case, and job is still nullopt unless OK succeeded.
    savePlaceTo(options.iniFile, kPreviewAskPagesIniSection, w);
    w.close();
    return job;
}

// --- the preview window

#pragma pack(push, 1)
struct PageRow {
    // Counts from 1, like PreviewState and PrintJob, and not from 0 like the model's vector of
    // pages.
    std::int32_t PAGE = 0;
};
#pragma pack(pop)

// Runs one preview from opening to closing. PreviewState decides the current page and zoom; the
// handlers change it and then call show, which brings the page image and the controls back in line
// with it. The model and options are held by reference and must outlive the object.
class Preview {
public:
    Preview(const PageModel &model, const PreviewOptions &options)
        : model_(model), options_(options), state_(model.count()),
          rows_(layoutOf<PageRow>("PreviewPages", "", {field("PAGE", &PageRow::PAGE)})),
          folder_(QDir::tempPath() + QStringLiteral("/tevo-preview-XXXXXX")),
          window_(previewDef(options.caption))
    {
        // One row per page in order, so row n is page n. run and show rely on this when they use
        // the list's selected row directly as a page number.
        for (int p = 1; p <= model.count(); ++p) {
            rows_.buffer().PAGE = p;
            rows_.add();
        }
    }

    PreviewOutcome run()
    {
        Window &w = window_;
        w.bindVariable("PRV:Page", page_);
        w.bindQueue("PreviewPages", rows_);
        // The limits and the kept place are set before the window opens, so it appears at its
        // final size at once.
        w.setProp(0, Prop::MinWidth, kLeastWidth);
        w.setProp(0, Prop::MinHeight, kLeastHeight);
        restorePlaceFrom(options_.iniFile, kPreviewIniSection, w);
        // The page's width until the user leaves another zoom; the whole
        // page for a caller that lets nobody zoom.
        if (options_.allowZoom)
            state_.fitWidth();
        // Comes after fitWidth so that a kept zoom wins; with nothing kept, the page's width
        // remains.
        restoreZoom(state_, options_);
        w.open();
        w.setProp(w.feq("?PageCount"), Prop::Text, "of " + std::to_string(model_.count()));
        for (const char *zoom : {"?ZoomOut", "?ZoomIn", "?FitPage", "?FitWidth"})
            w.hide(w.feq(zoom), !options_.allowZoom);
        // The order matters: show works out a fitted zoom from the size of the page control, which
        // layOut has just set.
        layOut();
        show();
        if (options_.opened)
            options_.opened(w);
        while (w.accept()) {
            const Event &e = w.event();
            // Control 0 is the window itself. A new size moves the controls and may change a
            // fitted zoom, so the page is drawn again.
            if (e.control == 0 && (e.code == event::Sized || e.code == event::Maximized)) {
                layOut();
                show();
                continue;
            }
            if (e.control == w.feq("?PageList")) {
                // A row that is already the current page is ignored, so a NewSelection followed by
                // Accepted on one row moves once, and the selection set by show does not lead to
                // another round.
                const int row = int(w.prop(e.control, Prop::Selected).number().toInt64());
                if ((e.code == event::NewSelection || e.code == event::Accepted) && row != state_.current())
                    moved(state_.goTo(row));
                continue;
            }
            if (e.code == event::Accepted) {
                if (!act(e.control))
                    break;
            } else if (options_.event) {
                options_.event(w, e);
            }
        }
        // The caller's hook sees the window still open, and anything it changes in the window's
        // place is part of what is saved next.
        if (options_.closing)
            options_.closing(w);
        savePlaceTo(options_.iniFile, kPreviewIniSection, w);
        saveZoom(state_, options_);
        w.close();
        // The outcome is moved out, so run is meant to be called once per object.
        return std::move(outcome_);
    }

private:
    // A button or the page number accepted; false ends the preview.
    bool act(int f)
    {
        Window &w = window_;
        const auto is = [&](const char *label) { return f == w.feq(label); };
        // Each move reports whether it succeeded, and moved beeps if not. Typing the number of the
        // page already shown counts as success even when goTo answers false. The two zoom steps
        // start from shown_, the percentage on screen, so they also work from a fitted page.
        if (is("?First"))
            moved(state_.first());
        else if (is("?Previous"))
            moved(state_.previous());
        else if (is("?Next"))
            moved(state_.next());
        else if (is("?Last"))
            moved(state_.last());
        else if (is("?PageNumber"))
            moved(state_.goTo(page_) || page_ == state_.current());
        else if (is("?ZoomIn"))
            moved(state_.zoomIn(shown_));
        else if (is("?ZoomOut"))
            moved(state_.zoomOut(shown_));
        else if (is("?FitPage"))
            state_.fitPage(), show();
        else if (is("?FitWidth"))
            state_.fitWidth(), show();
        else if (is("?Print")) {
            // A cancelled selection gives no job, and nothing is sent. The printer and copies
            // picked there stay in printer_ and also serve the Print Current button.
            if (const auto job = askPages(state_, printer_, options_))
                send(*job);
        } else if (is("?PrintPage"))
            send(PrintJob{printer_.printer, {state_.current()}, options_.documentName, printer_.copies});
        else if (is("?Pdf"))
            savePdf();
        else if (is("?Close"))
            return false;
        return true;
    }

    // The page list and the page fill the client area as the user sized it
    // (the model's size where no view keeps one).
    void layOut()
    {
        Window &w = window_;
        const Rect client = windowView().placement(w).value_or(w.at(0).at);
        // A client area reported smaller than the least size is treated as that size, so widths
        // and heights stay positive: 300 by 100 becomes 452 by 120, and the page gets {48, 20,
        // 402, 98}.
        const int width = std::max(client.width, kLeastWidth), height = std::max(client.height, kLeastHeight);
        const std::pair<const char *, Rect> places[] = {{"?PageList", pageListAt(height)},
                                                         {"?Page", pageAt(width, height)}};
        for (const auto &[label, at] : places) {
            const int feq = w.feq(label);
            // A control already in its place gets no property changes.
            if (w.at(feq).at == at)
                continue;
            w.setProp(feq, Prop::Xpos, at.x);
            w.setProp(feq, Prop::Ypos, at.y);
            w.setProp(feq, Prop::Width, at.width);
            w.setProp(feq, Prop::Height, at.height);
        }
    }

    // After a move: shown again, or a beep and the old page put back.
    void moved(bool ok)
    {
        // show runs after a refused move too: it copies the current page back into page_, so a
        // wrong number typed in the entry is replaced by the real one.
        if (!ok)
            windowView().beep();
        show();
    }

    // The current page at the current zoom into the page control, and the
    // controls that say where the user is.
    void show()
    {
        Window &w = window_;
        const int pageFeq = w.feq("?Page");
        const Control &image = w.at(pageFeq);
        const TextMeasurer &m = windowView().measurer();
        const Font font = resolveFont(image.font, w.definition().font);
        // The control's size is in dialog units and the page is drawn in pixels, so it is
        // converted with the control's own font. Taking off the scroll bar room keeps a fitted
        // page from filling the control to its edge.
        const int viewWidth = dluToPixelsX(image.at.width, m, font) - kScrollBarRoom;
        const int viewHeight = dluToPixelsY(image.at.height, m, font) - kScrollBarRoom;
        shown_ = state_.shownPercent(viewWidth, viewHeight, model_.width, model_.height, kScreenDpi);
        // The zoom is rounded to tenths of a percent so that it can name a file: 87.46 becomes
        // 875.
        const int tenths = int(std::lround(shown_ * 10));
        // The name holds page and zoom, such as page3-875.png, so the folder works as a cache:
        // going back to a page at the same zoom reuses its file, and another zoom never shows an
        // old image.
        const QString path = folder_.filePath(
            QStringLiteral("page%1-%2.png").arg(state_.current()).arg(tenths));
        if (!QFileInfo::exists(path)) {
            // Without a graphical session no page is drawn; the rest works.
            const QImage drawn = renderPageImage(model_, state_.current() - 1, kScreenDpi * tenths / 1000.0);
            if (!drawn.isNull())
                drawn.save(path, "PNG");
        }
        // The file is looked for again because drawing or saving may have failed; the control then
        // gets an empty name.
        w.setProp(pageFeq, Prop::Text, QFileInfo::exists(path) ? path.toLatin1().toStdString() : std::string());

        page_ = state_.current();
        w.display(w.feq("?PageNumber"));
        w.setProp(w.feq("?PageList"), Prop::Selected, state_.current());
        // Rounded to a whole percent for the user only: 875 tenths show as 88%.
        w.setProp(w.feq("?ZoomShown"), Prop::Text, std::to_string((tenths + 5) / 10) + "%");
        // On a report of one page both are true, and all four buttons are disabled.
        const bool atFirst = state_.current() <= 1, atLast = state_.current() >= state_.pageCount();
        w.enable(w.feq("?First"), !atFirst);
        w.enable(w.feq("?Previous"), !atFirst);
        w.enable(w.feq("?Next"), !atLast);
        w.enable(w.feq("?Last"), !atLast);
    }

    // Only a job that printPages reports as done enters the outcome. After a failure the user is
    // told and can try again.
    void send(const PrintJob &job)
    {
        std::string error;
        // An installed sender may fail without giving a reason, hence the general text.
        if (printPages(model_, job, &error))
            outcome_.printed.push_back(job);
        else
            tellFailure(options_, error.empty() ? std::string("The report could not be printed.") : error);
    }

    void savePdf()
    {
        DialogRequest request;
        request.kind = DialogKind::File;
        request.title = "Save the Report as PDF";
        request.file.masks = "PDF files|*.pdf|All files|*.*";
        request.file.flags = fileflag::Save;
        request.file.name = "report.pdf";
        const DialogAnswer answer = askDialog(request);
        // Cancelling, or confirming without a file name, writes nothing and is not reported as a
        // failure.
        if (!answer.confirmed || answer.file.empty())
            return;
        std::string error;
        if (writePdf(model_, answer.file, &error))
            outcome_.pdfFiles.push_back(answer.file);
        else
            tellFailure(options_, error);
    }

    // Members are built in this order and destroyed in reverse. rows_ and folder_ stand before
    // window_, so the queue it is bound to and the image files it shows are still there while the
    // window goes away.
    const PageModel &model_;
    const PreviewOptions &options_;
    PreviewState state_;
    TypedQueue<PageRow> rows_;
    QTemporaryDir folder_;
    Window window_;
    std::int32_t page_ = 1;
    // The percentage show last worked out, kept because a fitted zoom has no fixed number of its
    // own.
    double shown_ = 100;
    PrintSettings printer_ = programPrinter();  // the user's choice; printer "" = the default
    PreviewOutcome outcome_;
};

} // namespace

PreviewOutcome previewReport(const PageModel &model, const PreviewOptions &options)
{
    if (model.pages.empty())
        return {};
    return Preview(model, options).run();
}

} // namespace tevo

// The list exports: ExportAscii (delimited text) and ExportHtml (an XHTML
// page), both over every row of the list through the shared long read
// (vantry_rows.h), each opened with the desktop's program when asked.
//
// A file that cannot be created, opened or written, or a read of the list
// that fails, is told with a message naming the file and the reason; the
// file is then never handed to the desktop. The text file's first line is
// written as "# Records=9999999" and given the true count at the end. When
// no program opens the file, the user is told where it was written.
#include <filesystem>
#include <optional>
#include <system_error>

#include "framework/browse.h"
#include "listenhance/vantry.h"
#include "listenhance/vantry_export_text.h"
#include "listenhance/vantry_rows.h"
#include "listenhance/vantry_shown.h"
#include "runtime/dialogs/message.h"
#include "runtime/pictures/picture.h"
#include "runtime/system/desktop_open.h"
#include "runtime/values/queue.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"
#include "storage/textfile.h"

namespace tevo {

namespace {

constexpr std::string_view kCaption = "Vantry";

using ExportColumn = VantryShownColumn;

// What tells the two forms apart: the lines before and after the rows, how
// a row is written, and whether the first line carries the count.
struct ExportForm {
    std::vector<std::string> head;
    std::function<std::string(const std::vector<ExportColumn> &)> row;
    std::vector<std::string> tail;
    bool countLine = false;
};

void tell(std::string_view text) { MESSAGE(text, kCaption, MessageIcon::Exclamation); }

void tellFileFailure(const std::string &name, const Status &s)
{
    tell("The list could not be exported to " + name + ".|" + s.text);
}

// Where the file lies, said whole: a name without a folder is the working
// folder's, which the user never named.
std::string writtenTo(const std::string &name)
{
    std::error_code failed;
    const std::filesystem::path whole = std::filesystem::absolute(name, failed);
    return failed ? name : whole.lexically_normal().string();
}

// The course both exports share, from the expected count to the shell.
void runExport(VantryClass &v, std::string_view fileField, const std::vector<ExportColumn> &columns,
               const ExportForm &form)
{
    const std::string name(CLIP(fileField));
    VantryRowReader reader(v);
    TextFile file;
    Status s = TextFile::create(name);
    if (s.ok())
        s = file.open(name, TextAccess::ReadWrite, TextShare::DenyWrite);
    if (s.ok() && form.countLine)
        s = file.append(recordCountLine(9999999));
    for (std::size_t i = 0; s.ok() && i < form.head.size(); ++i)
        s = file.append(form.head[i]);
    if (!s.ok()) {
        file.close();
        tellFileFailure(name, s);
        return;
    }
    VantryProgress progress(v.W);
    progress.open();
    const VantryReadResult read = reader.read([&](long) {
        s = file.append(form.row(columns));
        return s.ok();
    }, &progress);
    for (std::size_t i = 0; s.ok() && read.end == VantryReadEnd::Done && i < form.tail.size(); ++i)
        s = file.append(form.tail[i]);
    progress.close();
    if (s.ok() && form.countLine)
        s = file.rewriteFirstLine(recordCountLine(read.rows));
    if (s.ok())
        s = file.flush();
    if (Status closed = file.close(); s.ok())
        s = closed;
    if (!s.ok()) {
        tellFileFailure(name, s);
        return;
    }
    if (read.end == VantryReadEnd::Failed) {
        tell("The list could not be read to its end: " + std::to_string(read.rows) + " rows were exported to " +
             name + ".");
        return;
    }
    if (v.ShellExecute == 0)
        return;
    if (openWithDesktop(name) <= 32)
        MESSAGE("The list was exported to " + writtenTo(name) +
                    ".|No program is set to open files of this type, so the file was not opened.",
                kCaption, MessageIcon::Information, button::Ok, button::Ok);
}

} // namespace

long VantryClass::GetRecordsInKey() { return 0; }

void VantryClass::ExportAscii()
{
    GetColumnInfo(1);
    const std::vector<ExportColumn> columns = vantryShownColumns(*this);
    const char separator = vantrySeparator(Separator);
    ExportForm form;
    form.countLine = true;
    if (BrowseHeader == 1) {
        std::vector<std::string> titles;
        for (const ExportColumn &c : columns)
            titles.push_back(c.header);
        form.head.push_back(csvLine(titles, separator));
    }
    form.row = [separator, values = std::vector<std::string>()](const std::vector<ExportColumn> &cols) mutable {
        values.resize(cols.size());
        for (std::size_t i = 0; i < cols.size(); ++i)
            values[i] = cols[i].value();
        return csvLine(values, separator);
    };
    runExport(*this, AsciiFileName, columns, form);
}

void VantryClass::ExportHtml()
{
    GetColumnInfo(1);
    const std::vector<ExportColumn> columns = vantryShownColumns(*this);
    ExportForm form;
    const std::string caption = W ? W->prop(0, Prop::Text).text() : std::string();
    form.head = xhtmlHead(CLIP(caption));
    if (BrowseHeader == 1) {
        std::vector<XhtmlCell> cells;
        for (const ExportColumn &c : columns)
            cells.push_back({c.header, titleAlignment(c.hjust)});
        form.head.push_back(xhtmlRow(cells, true));
    }
    form.row = [](const std::vector<ExportColumn> &cols) {
        std::vector<std::string> values;
        values.reserve(cols.size());
        std::vector<XhtmlCell> cells;
        for (const ExportColumn &c : cols)
            values.push_back(c.value());
        for (std::size_t i = 0; i < cols.size(); ++i)
            cells.push_back({values[i], valueAlignment(cols[i].fjust)});
        return xhtmlRow(cells, false);
    };
    form.tail = xhtmlTail();
    runExport(*this, HtmlFileName, columns, form);
}

} // namespace tevo

// The standard dialogs as Qt widgets: QFileDialog, QPrintDialog and
// QPageSetupDialog, QFontDialog, QColorDialog, and the conversions at the
// Qt edge they share with the message box.
//
// The font dialog has no colour of its own: the colour passes through.
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include <memory>

#include "runtime/dialogs/standard.h"
#include "runtime/qt/qt_dialogs_build.h"

namespace tevo::qtdialogs {

namespace {

// Turns a dialog request into a configured Qt dialog paired with a closure that reads the user's
// answer once the dialog has finished. The build functions neither show the dialog nor wait for
// it; they return both halves as a Built. The closure takes the dialog's result code and reads the
// choice from the dialog or its printer, so that object must still exist when it is called. Text
// crosses the edge as Latin-1, and a chosen file name or font family that does not fit is refused
// with a message and left unconfirmed.
constexpr int kItalic = 4096;
constexpr int kUnderline = 8192;
// The weight occupies the bits below kItalic, so a style of 4796 splits into weight 700 (4796 &
// 0xFFF) and the italic flag.
constexpr int kWeightBits = 0xFFF;

QFont toQFont(const FontSpec &f)
{
    QFont font(fromLatin1(f.face));
    // A size of zero or less keeps the point size of Qt's default font.
    if (f.size > 0)
        font.setPointSize(f.size);
    int weight = f.style & kWeightBits;
    // QFont takes weights from 1 to 1000, so a style with no weight, or one above that range,
    // becomes 400.
    font.setWeight(QFont::Weight(weight >= 1 && weight <= 1000 ? weight : 400));
    font.setItalic(f.style & kItalic);
    font.setUnderline(f.style & kUnderline);
    return font;
}

// The inverse of toQFont: a bold, italic, underlined font gives 700 + 4096 + 8192 = 12988. The
// result is empty when the family name does not fit in Latin-1, and the caller must then treat the
// font as not chosen.
std::optional<FontSpec> fromQFont(const QFont &font, long colour)
{
    std::optional<std::string> face = toLatin1(font.family());
    if (!face)
        return std::nullopt;
    int style = int(font.weight()) + (font.italic() ? kItalic : 0) + (font.underline() ? kUnderline : 0);
    return FontSpec{*face, font.pointSize(), colour, style};
}

QStringList nameFilters(const std::string &masks)
{
    QStringList filters;
    for (const FileMask &m : fileMasks(masks)) {
        QStringList patterns;
        for (const std::string &p : m.patterns)
            patterns << fromLatin1(p);
        filters << fromLatin1(m.text) + " (" + patterns.join(' ') + ")";
    }
    return filters;
}

// Thousandths of an inch from a length in inches, and back.
long milli(qreal inches) { return qRound64(inches * 1000); }
qreal inches(long milli) { return milli / 1000.0; }

void applySettings(QPrinter &printer, const PrintSettings &s)
{
    if (!s.printer.empty())
        printer.setPrinterName(fromLatin1(s.printer));
    // Both sides must be known, or the printer keeps its own page size. A width of 8500 and a
    // height of 11000 make a page of 8.5 by 11 inches.
    if (s.paperWidth > 0 && s.paperHeight > 0)
        printer.setPageSize(QPageSize(QSizeF(inches(s.paperWidth), inches(s.paperHeight)), QPageSize::Inch,
                                      fromLatin1(s.paper)));
    printer.setPageOrientation(s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(s.copies > 0 ? s.copies : 1);
    // Margins come after size and orientation because Qt checks them against the page layout in
    // force at the time.
    printer.setPageMargins(QMarginsF(inches(s.marginLeft), inches(s.marginTop), inches(s.marginRight),
                                     inches(s.marginBottom)),
                           QPageLayout::Inch);
}

// The size is read from pageSize(), which does not turn with the orientation: a page of 8.5 by 11
// inches reads 8500 by 11000 in landscape too, and only the landscape flag tells the difference.
// That matches applySettings, which sets the two separately.
PrintSettings readSettings(const QPrinter &printer)
{
    PrintSettings s;
    // A printer name outside Latin-1 reads as empty instead of failing the whole answer;
    // applySettings skips an empty name.
    s.printer = toLatin1(printer.printerName()).value_or(std::string());
    QPageLayout layout = printer.pageLayout();
    s.paper = toLatin1(layout.pageSize().name()).value_or(std::string());
    QSizeF size = layout.pageSize().size(QPageSize::Inch);
    s.paperWidth = milli(size.width());
    s.paperHeight = milli(size.height());
    s.landscape = layout.orientation() == QPageLayout::Landscape;
    s.copies = printer.copyCount();
    QMarginsF m = layout.margins(QPageLayout::Inch);
    s.marginLeft = milli(m.left());
    s.marginTop = milli(m.top());
    s.marginRight = milli(m.right());
    s.marginBottom = milli(m.bottom());
    return s;
}

} // namespace

QString fromLatin1(const std::string &text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

// The units are checked first because QString::toLatin1 would silently substitute characters it
// cannot hold. An e acute (0xE9) passes, while a euro sign (0x20AC) makes the whole result empty.
std::optional<std::string> toLatin1(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return std::nullopt;
    QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// Red is the low byte, so 255 is pure red and 16711680 pure blue. A negative number gives an
// invalid QColor, which callers can test with isValid().
QColor toQColor(long c)
{
    if (c < 0)
        return {};
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

long fromQColor(const QColor &c) { return long(c.red()) + long(c.green()) * 256 + long(c.blue()) * 65536; }

// open() returns at once, so the box lives on the heap and deletes itself when closed.
void refuseName(QWidget *owner, const QString &title, const QString &name)
{
    auto *box = new QMessageBox(QMessageBox::Warning, title,
                                "The chosen name holds characters this program cannot store:\n" + name,
                                QMessageBox::Ok, owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

Built buildFileDialog(const DialogRequest &r, QWidget *owner)
{
    auto *d = new QFileDialog(owner, fromLatin1(r.title));
    bool save = r.file.flags & fileflag::Save;
    d->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d->setNameFilters(nameFilters(r.file.masks));
    if (!r.file.name.empty())
        d->selectFile(fromLatin1(r.file.name));
    return {d, [d](int result) {
                DialogAnswer a;
                if (result != QDialog::Accepted || d->selectedFiles().isEmpty())
                    return a;
                // Both file modes used above allow a single file, so the first entry is the whole
                // choice.
                QString chosen = d->selectedFiles().first();
                std::optional<std::string> name = toLatin1(chosen);
                if (!name) {
                    refuseName(d->parentWidget(), d->windowTitle(), chosen);
                    return a;
                }
                a.confirmed = true;
                a.file = *name;
                return a;
            }};
}

Built buildPrinterDialog(const DialogRequest &r, QWidget *owner)
{
    // The Qt dialogs do not own the printer they are given. The closure shares ownership, so the
    // settings can still be read after this function returns.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    applySettings(*printer, r.printer);
    // The cast gives both branches of the conditional a common type, since neither dialog class
    // converts to the other.
    QDialog *d = r.printerForm == PrinterForm::PageSetup ? static_cast<QDialog *>(new QPageSetupDialog(printer.get(), owner))
                                                         : new QPrintDialog(printer.get(), owner);
    d->setWindowTitle(fromLatin1(r.title));
    return {d, [printer](int result) {
                DialogAnswer a;
                a.confirmed = result == QDialog::Accepted;
                if (a.confirmed)
                    a.printer = readSettings(*printer);
                return a;
            }};
}

Built buildFontDialog(const DialogRequest &r, QWidget *owner)
{
    auto *d = new QFontDialog(toQFont(r.font), owner);
    d->setWindowTitle(fromLatin1(r.title));
    // The colour is copied into the closure, which runs after this call and must not depend on the
    // request still existing.
    return {d, [d, colour = r.font.colour](int result) {
                DialogAnswer a;
                if (result != QDialog::Accepted)
                    return a;
                std::optional<FontSpec> font = fromQFont(d->selectedFont(), colour);
                if (!font) {
                    refuseName(d->parentWidget(), d->windowTitle(), d->selectedFont().family());
                    return a;
                }
                a.confirmed = true;
                a.font = *font;
                return a;
            }};
}

Built buildColourDialog(const DialogRequest &r, QWidget *owner)
{
    QColor start = toQColor(r.colour);
    // A request with no colour starts the dialog at white.
    auto *d = new QColorDialog(start.isValid() ? start : QColor(Qt::white), owner);
    d->setWindowTitle(fromLatin1(r.title));
    return {d, [d](int result) {
                DialogAnswer a;
                a.confirmed = result == QDialog::Accepted;
                if (a.confirmed)
                    a.colour = fromQColor(d->selectedColor());
                return a;
            }};
}

} // namespace tevo::qtdialogs

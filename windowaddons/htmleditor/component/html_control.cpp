// The HTML editor control's properties, documents, files and printing
// (html_control.h); its editing commands are in html_commands.cpp and its
// widget in html_view.cpp.
#include "windowaddons/htmleditor/component/html_control.h"

#include <QTextFrame>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "runtime/dialogs/message.h"
#include "runtime/dialogs/standard.h"
#include "runtime/qt/qt_print.h"
#include "runtime/qt/qt_report_render.h"
#include "runtime/system/file_read.h"
#include "runtime/system/filerewrite.h"
#include "runtime/system/paths.h"
#include "runtime/system/trace.h"
#include "runtime/threads/threads.h"
#include "windowaddons/htmleditor/component/html_control_ftp.h"
#include "windowaddons/htmleditor/component/html_document.h"
#include "windowaddons/htmleditor/component/html_fetch.h"
#include "windowaddons/htmleditor/component/html_print.h"
#include "windowaddons/htmleditor/component/html_text.h"
#include "windowaddons/htmleditor/component/html_view.h"

namespace tevo::html {

namespace {

constexpr const char *kCaption = "HTML Editor";

// The lookup keys are upper-case, so names from a caller match in whatever case they come. The
// cast matters because std::toupper is undefined for a negative char, which a Latin-1 letter such
// as 0xE4 can be.
std::string upper(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The properties the control keeps as texts, with their first values. What
// they change is applied by HtmlControl::applied.
const std::map<std::string, std::string> &keptDefaults()
{
    // Keys must be written in upper case here, since lookups go through upper(). The table also
    // decides which plain names get and set accept as kept properties: a name missing here is
    // traced as unknown when set.
    static const std::map<std::string, std::string> defaults = {
        {"ALLOWREMOTECONTENT", "0"},
        {"ALWAYSCONVERTUNICODECHARACTERS", "0"},
        {"BORDERSTYLE", "1"},
        {"CSSHTTP", "0"},
        {"CSSTEXT", ""},
        {"EDITORENABLED", "1"},
        {"HIDDENBUTTONS", ""},
        {"HIGHLIGHTDOMSELECTION", "0"},
        {"HIGHLIGHTDOMSELECTIONONCLICK", "0"},
        {"LOCALIMAGESTORE", ""},
        {"LOCALIZATIONFILE", ""},
        {"PRINTERNAME", ""},
        {"SELECTIONBORDERCOLOR", ""},
        {"SELECTIONBORDERSTYLE", "0"},
        {"SELECTIONBORDERWIDTH", "0"},
        {"SHOWDOCUMENTBACKGROUNDIMAGE", "1"},
        {"SHOWDOMTOOLBAR", "0"},
        {"SHOWFORMATTINGTOOLBAR1", "1"},
        {"SHOWFORMATTINGTOOLBAR2", "1"},
        {"SHOWFORMTOOLBAR", "0"},
        {"USEENTERASBR", "0"},
        {"VISUALTHEME", "0"},
    };
    return defaults;
}

// Only a regular file of a bounded size: a FIFO at the name would hold the
// window's only thread, a device would be read without end.
bool readFile(const std::string &path, std::string &bytes, std::string &why)
{
    const int err = readRegularFile(path, bytes);
    if (err == 0)
        return true;
    // The specific explanation wins; strerror fills in when there is none for this error number.
    why = readFailureDetail(err);
    if (why.empty())
        why = std::strerror(err);
    return false;
}

// A missing argument reads as empty text, so Export_PDF called without a file reaches exportPdf
// with "" and answers "0".
std::string argText(const HostedMember &m, std::size_t i)
{
    return i < m.args.size() ? m.args[i].text : std::string();
}

} // namespace

// Members are built in the order the class declares them: doc_ has to stay ahead of cursor_, which
// is made from it.
HtmlControl::HtmlControl()
    : doc_(std::make_unique<HtmlDocument>()), cursor_(doc_.get()),
      alive_(std::make_shared<HtmlControl *>(this)), ftp_(std::make_unique<HtmlFtp>(*this))
{
    doc_->setUndoRedoEnabled(true);
    // A spell check's marks hold until the next change.
    QObject::connect(doc_.get(), &QTextDocument::contentsChanged, doc_.get(), [this] {
        // Rebuilding the document through setHtml changes its contents too, so marks also go on a
        // reload, not just on typing.
        if (!misspellings_.empty()) {
            misspellings_.clear();
            if (view_)
                view_->showMisspellings();
        }
    });
}

HtmlControl::~HtmlControl()
{
    // The token goes before the fetch is cancelled, so an open() still waiting finds it expired
    // and returns without touching members.
    alive_.reset();
    if (fetching_)
        fetching_->cancel();
    // A widget with a Qt parent is deleted by that parent and can outlive the control it was given
    // a reference to.
    if (view_)
        view_->detach();
}

// --- properties

std::string HtmlControl::property(std::string_view name) const
{
    // kept_ holds just what was set; a name absent there falls back to its default, and one
    // without a default gives "".
    const std::string key = upper(name);
    if (auto it = kept_.find(key); it != kept_.end())
        return it->second;
    const auto &d = keptDefaults();
    auto it = d.find(key);
    return it == d.end() ? std::string() : it->second;
}

bool HtmlControl::flag(std::string_view name) const
{
    return numberOf(property(name)) != 0;
}

bool HtmlControl::dirty() const
{
    return doc_->isModified();
}

std::string HtmlControl::documentHtml() const
{
    const bool all = flag("AlwaysConvertUnicodeCharacters");
    // This reads original_ without building the document, which is why a pending load can be read
    // back at once. A whole page is cut down to its body, while a fragment is returned entire.
    if (!dirty())
        return toLatin1Html(originalIsPage_ ? bodyOf(original_) : original_, all);
    // Written part by part into one text: a large document is not copied
    // whole on the way.
    const std::vector<QStringView> parts = doc_->bodyHtml();
    // The sum counts UTF-16 units and is a starting size for the reserve; the string still grows
    // if a part's Latin-1 form is longer. The parts are views that own no text, so the document
    // must not change until they are written out.
    std::size_t size = 0;
    for (QStringView part : parts)
        size += std::size_t(part.size());
    std::string out;
    out.reserve(size);
    for (QStringView part : parts)
        appendLatin1Html(out, part, all);
    return out;
}

std::string HtmlControl::allHtml() const
{
    // There are three cases: a changed document writes itself, an unchanged whole page is returned
    // as it came, and an unchanged fragment is wrapped into a page carrying the document's title.
    return toLatin1Html(dirty() ? doc_->html() : originalIsPage_ ? original_ : pageAround(original_, doc_->metaInformation(QTextDocument::DocumentTitle)),
                        flag("AlwaysConvertUnicodeCharacters"));
}

std::string HtmlControl::get(const HostedCall &call)
{
    if (auto answer = ftp_->get(call))
        return *answer;
    const HostedMember &first = call.members.front();
    const std::string name = upper(first.name);
    if (call.members.size() > 1)
        return name == "PAINTMANAGER" ? property(call.path()) : std::string();
    if (name == "DOCUMENTHTML")
        return documentHtml();
    if (name == "ALLHTML")
        return allHtml();
    // Plain text and title exist only in the parsed document, so these two go through document(),
    // which builds a pending load first.
    if (name == "DOCUMENTTEXT")
        return toLatin1Plain(document().toPlainText());
    if (name == "DOCUMENTTITLE")
        return toLatin1Html(document().metaInformation(QTextDocument::DocumentTitle), false);
    if (name == "ISDIRTY")
        return dirty() ? "1" : "0";
    if (name == "BASEURL")
        return toLatin1Html(doc_->base(), false);
    if (name == "DOM")
        return {};   // the document has no object model to hand out
    // This needs call syntax: a plain read of the same name falls through and answers "" without
    // writing a file.
    if (name == "EXPORT_PDF" && first.called)
        return exportPdf(argText(first, 0)) ? "1" : "0";
    if (keptDefaults().count(name))
        return property(name);
    return {};
}

void HtmlControl::set(const HostedCall &call, std::string_view value)
{
    if (ftp_->set(call, value))
        return;
    const std::string name = upper(call.members.front().name);
    if (call.members.size() > 1) {
        if (name == "PAINTMANAGER")
            kept_[upper(call.path())] = std::string(value);
        else
            traceLine("HTML editor: no such property: " + call.text());
        return;
    }
    // Both names take a page or a fragment alike, because load decides which it is from the text
    // itself.
    if (name == "DOCUMENTHTML" || name == "ALLHTML") {
        load(fromLatin1(value));
    } else if (name == "DOCUMENTTITLE") {
        document().setMetaInformation(QTextDocument::DocumentTitle, fromLatin1(value));
    } else if (name == "BASEURL") {
        setBase(std::string(value), true);
    } else if (keptDefaults().count(name)) {
        setKept(name, std::string(value));
    } else {
        traceLine("HTML editor: no such property: " + call.text());
    }
}

void HtmlControl::setKept(const std::string &upperName, std::string value)
{
    // The value is stored before applied runs, since applied reads it back through flag and
    // property.
    kept_[upperName] = std::move(value);
    applied(upperName);
}

void HtmlControl::applied(const std::string &upperName)
{
    if (upperName == "ALLOWREMOTECONTENT")
        doc_->setRemoteAllowed(flag("AllowRemoteContent"));
    // These three take effect while the document is being built, so it is built again; a change to
    // any other kept property does not cause a rebuild here.
    if (upperName == "CSSTEXT" || upperName == "CSSHTTP" || upperName == "SHOWDOCUMENTBACKGROUNDIMAGE")
        loadAgain();
    if (view_)
        view_->applyProperties();
}

void HtmlControl::setBase(const std::string &base, bool announce)
{
    doc_->setBase(fromLatin1(base));
    if (announce && site())
        site()->propertyChanged("BaseURL");
}

// --- documents

void HtmlControl::load(const QString &page)
{
    original_ = page;
    originalIsPage_ = isWholePage(page);
    // Clearing the flag before building is essential: loadAgain takes the document's own HTML when
    // it is modified, and would then rebuild the old text instead of the new page.
    doc_->setModified(false);
    pending_ = true;
    if (view_)
        ensureBuilt();
    if (hasUnkeptParts(page))
        tell(kUnkeptPartsMessage);
}

void HtmlControl::ensureBuilt()
{
    if (!pending_)
        return;
    // Cleared first, because loadAgain returns at once while pending_ is set.
    pending_ = false;
    loadAgain();
}

void HtmlControl::loadAgain()
{
    if (pending_)
        return;   // built with what applies now when first needed
    // Remembered before setHtml disturbs the flag. Unsaved edits are carried through the rebuild
    // as the document's own HTML, and the flag is put back at the end.
    const bool wasDirty = dirty();
    const QString html = wasDirty ? doc_->html() : original_;
    const QString title = doc_->metaInformation(QTextDocument::DocumentTitle);
    QString css = fromLatin1(property("CSSText"));
    // With CSShttp on, CSSText names the sheet instead of containing it. If a remote sheet cannot
    // be fetched, its bytes count as empty and the document is built all the same.
    if (flag("CSShttp") && !css.isEmpty()) {
        // The style sheet is a file or an address to read it from.
        const std::string from = property("CSSText");
        std::string bytes, why;
        if (isRemote(from)) {
            auto f = Fetch::start(from);
            f->wait();
            bytes = f->ok() ? f->body() : std::string();
        } else if (!readFile(localFilePath(from), bytes, why)) {
            traceLine("HTML editor: style sheet " + from + " not read: " + why);
        }
        css = decodeFile(bytes);
    }
    // Qt applies a default style sheet only to HTML set after it, so this has to precede setHtml.
    doc_->setDefaultStyleSheet(css);
    doc_->setHtml(html);
    // HTML without a title of its own keeps the one the document had, for example one set through
    // DocumentTitle on a fragment.
    if (titleOf(html).isEmpty())
        doc_->setMetaInformation(QTextDocument::DocumentTitle, title);
    applyBackground();
    cursor_ = QTextCursor(doc_.get());
    // This comes after setHtml and applyBackground, as both can alter the modified flag; an
    // unchanged document thus stays unchanged and goes on answering with original_.
    doc_->setModified(wasDirty);
    cursorChanged();
}

void HtmlControl::applyBackground()
{
    if (flag("ShowDocumentBackgroundImage"))
        return;
    QTextFrameFormat root = doc_->rootFrame()->frameFormat();
    // Qt holds a page's background image as a texture brush on the root frame. A plain background
    // colour has another brush style and is left alone.
    if (root.background().style() == Qt::TexturePattern) {
        root.clearBackground();
        doc_->rootFrame()->setFrameFormat(root);
    }
}

void HtmlControl::revert()
{
    const QString page = original_;
    load(page);
}

void HtmlControl::stop()
{
    if (fetching_)
        fetching_->cancel();
}

bool HtmlControl::open(const std::string &address)
{
    std::string bytes, why;
    std::string path;
    if (isRemote(address)) {
        // A newer open replaces one still waiting. The cancelled one ends with the error
        // "Cancelled", which is not reported to the user.
        if (fetching_)
            fetching_->cancel();
        auto fetch = Fetch::start(address);
        fetching_ = fetch;
        // Taken before the wait, during which the control may be destroyed; no member may be used
        // afterwards until this has been checked.
        std::weak_ptr<HtmlControl *> alive = alive_;
        fetch->wait();
        if (alive.expired())
            return false;   // the control went while the caller waited
        // A later open may have stored its own fetch meanwhile, and that one must stay reachable
        // for stop().
        if (fetching_ == fetch)
            fetching_.reset();
        if (!fetch->ok()) {
            if (fetch->error() != "Cancelled")
                tell("The document " + address + " could not be opened: " + fetch->error());
            return false;
        }
        bytes = fetch->body();
    } else {
        path = localFilePath(address);
        if (!readFile(path, bytes, why)) {
            tell("The document " + path + " could not be opened: " + why + ".");
            return false;
        }
    }
    load(decodeFile(bytes));
    // After a remote address path is empty, so save("") has no target and returns false until a
    // file name is given. Failures return earlier and leave the document and current file as they
    // were.
    currentFile_ = path;
    setBase(address, true);
    return true;
}

bool HtmlControl::save(const std::string &file)
{
    const std::string target = file.empty() ? currentFile_ : localFilePath(file);
    if (target.empty())
        return false;   // nothing was opened or saved before: nowhere to write
    // A fragment is written as a whole page: an unchanged "<b>x</b>" goes to the file wrapped, and
    // that page then becomes original_, whose body DocumentHTML answers.
    const QString page = dirty() ? doc_->html()
                         : originalIsPage_ ? original_
                                           : pageAround(original_, doc_->metaInformation(QTextDocument::DocumentTitle));
    std::string why;
    if (!replaceWholeFile(target, encodeFile(page), &why)) {
        tell("The document could not be saved as " + target + ": " + why + ".");
        return false;
    }
    // State moves on only after the file is written; a failed save keeps the document modified and
    // the earlier file name.
    original_ = page;
    originalIsPage_ = true;
    doc_->setModified(false);
    currentFile_ = target;
    return true;
}

// --- printing

namespace {

std::string documentName(const HtmlDocument &doc)
{
    const std::string title = toLatin1Plain(doc.metaInformation(QTextDocument::DocumentTitle));
    return title.empty() ? "HTML document" : title;
}

} // namespace

bool HtmlControl::exportPdf(const std::string &file)
{
    if (file.empty())
        return false;
    std::string why;
    if (!writePdf(documentPages(document(), readPageSetup()), localFilePath(file), &why)) {
        tell(why);
        return false;
    }
    return true;
}

void HtmlControl::print(bool atOnce)
{
    // The control is passed as an argument and nothing is captured, so the lambda can be copied
    // into queued work without holding a pointer to a control that may be gone.
    const auto send = [](HtmlControl &c, const std::string &printer) {
        PrintJob job;
        job.printer = printer;
        job.documentName = documentName(c.document());
        std::string why;
        if (!printPages(documentPages(c.document(), readPageSetup()), job, &why))
            c.tell("The document could not be printed: " + why);
    };
    std::string printer = property("PrinterName");
    if (printer.empty())
        printer = programPrinter().printer;
    if (atOnce) {
        send(*this, printer);
        return;
    }
    onOwner([send, printer](HtmlControl &c) {
        PrintSettings settings = programPrinter();
        // The dialog opens on PrinterName, or the program's printer if that is empty. Of the
        // settings it returns, the printer name is what goes on to the job.
        settings.printer = printer;
        if (printerDialog("Print", PrinterForm::PrintSetup, settings))
            send(c, settings.printer);
    });
}

void HtmlControl::spellCheck()
{
    auto checker = SpellChecker::open();
    if (!checker) {
        tell(kNoDictionaryMessage);
        return;
    }
    // The marks refer to this plain text, so they are valid only until the contents change; the
    // constructor's handler then clears them.
    misspellings_ = checker->check(document().toPlainText());
    if (view_)
        view_->showMisspellings();
}

void HtmlControl::setSourceMode(bool source)
{
    // Entering source mode twice would otherwise replace the source being edited with the
    // document's HTML.
    if (source == sourceMode_)
        return;
    ensureBuilt();
    if (source) {
        sourceText_ = fromLatin1(documentHtml());
        sourceMode_ = true;
    } else {
        sourceMode_ = false;
        const QString shown = fromLatin1(documentHtml());
        // Both sides went through the same Latin-1 form, so leaving without an edit compares equal
        // and the document stays unmodified, with original_ still answering.
        if (sourceText_ != shown) {
            // The edited source comes back as a change of the document.
            const QString title = doc_->metaInformation(QTextDocument::DocumentTitle);
            doc_->setHtml(sourceText_);
            doc_->setMetaInformation(QTextDocument::DocumentTitle, title);
            doc_->setModified(true);
            cursor_ = QTextCursor(doc_.get());
        }
    }
    if (view_)
        view_->showMode();
}

// --- the host

bool HtmlControl::edit(EditCommand command)
{
    // at() throws std::out_of_range for a command not listed, so a new EditCommand needs an entry
    // here.
    static const std::map<EditCommand, const char *> names = {
        {EditCommand::Cut, "Cut_document"},   {EditCommand::Copy, "Copy_document"},
        {EditCommand::Paste, "Paste_document"}, {EditCommand::Undo, "Undo_Document"},
        {EditCommand::Redo, "Redo_Document"}, {EditCommand::SelectAll, "SelectAll"},
    };
    return runCommand(*this, HostedMember{.name = names.at(command), .called = true});
}

void HtmlControl::call(const HostedCall &call)
{
    if (ftp_->call(call))
        return;
    if (call.members.size() != 1 || !runCommand(*this, call.last()))
        traceLine("HTML editor: no such command: " + call.text());
}

QWidget *HtmlControl::createWidget(QWidget *parent)
{
    // One widget is served at a time; an earlier one is detached first. view_ is a QPointer and
    // turns null when Qt deletes the widget, hence the tests before its uses.
    if (view_)
        view_->detach();
    doc_->prepareView();
    view_ = new HtmlView(*this, parent);
    return view_;
}

HtmlView *HtmlControl::view() const
{
    return view_;
}

void HtmlControl::cursorChanged()
{
    if (view_)
        view_->showCursor();
}

void HtmlControl::raiseEvent(const char *name, int dispatchId, std::vector<std::string> params)
{
    if (site())
        site()->raise(HostedEvent{.name = name, .dispatchId = dispatchId, .params = std::move(params)});
}

void HtmlControl::onOwner(std::function<void(HtmlControl &)> work)
{
    std::weak_ptr<HtmlControl *> alive = alive_;
    // The token is tested when the work runs, not when it is queued, and the control is reached
    // through it rather than through a captured this.
    auto guarded = [alive, work = std::move(work)] {
        if (auto self = alive.lock())
            work(**self);
    };
    if (site())
        site()->runOnOwner(std::move(guarded));
    else if (THREAD() != 0)
        guarded();
    else
        traceLine("HTML editor: a question for the user was dropped: the control sits in no container");
}

void HtmlControl::tell(std::string text)
{
    // Handled apart from onOwner, which without a site drops work when THREAD() is 0; the message
    // is shown directly instead.
    if (!site()) {
        MESSAGE(text, kCaption, MessageIcon::Exclamation);
        return;
    }
    onOwner([text = std::move(text)](HtmlControl &) { MESSAGE(text, kCaption, MessageIcon::Exclamation); });
}

} // namespace tevo::html

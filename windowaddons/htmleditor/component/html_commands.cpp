// The HTML editor control's commands by method name, as one table
// (runCommand in html_control.h). Each acts on the control's own cursor: on
// its selection, or on the word or block it stands in when nothing is
// selected, as a word processor does.
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "runtime/dialogs/standard.h"
#include "runtime/system/clipboard.h"
#include "runtime/system/trace.h"
#include "windowaddons/htmleditor/component/html_control.h"
#include "windowaddons/htmleditor/component/html_control_ftp.h"
#include "windowaddons/htmleditor/component/html_dialogs.h"
#include "windowaddons/htmleditor/component/html_document.h"
#include "windowaddons/htmleditor/component/html_text.h"

namespace tevo::html {

namespace {

using Command = void (*)(HtmlControl &, const HostedMember &);

std::string arg(const HostedMember &m, std::size_t i)
{
    // A missing argument reads as an empty text, so commands need not check how many they were
    // given.
    return i < m.args.size() ? m.args[i].text : std::string();
}

long argNumber(const HostedMember &m, std::size_t i)
{
    return numberOf(arg(m, i));
}

// A character format merged into the selection, or into the word the
// cursor stands in.
void mergeChars(HtmlControl &c, const QTextCharFormat &format)
{
    QTextCursor &cur = c.cursor();
    if (!cur.hasSelection()) {
        // The word is selected on a copy, so the control's own cursor neither moves nor gains a
        // selection.
        QTextCursor word = cur;
        word.select(QTextCursor::WordUnderCursor);
        word.mergeCharFormat(format);
    }
    cur.mergeCharFormat(format);   // without a selection: what is typed next
    c.cursorChanged();
}

// The format of the selection's first character (of the character before
// the cursor when nothing is selected).
QTextCharFormat formatHere(HtmlControl &c)
{
    QTextCursor probe = c.cursor();
    if (probe.hasSelection()) {
        // Qt reports the format of the character before a cursor. For a selection from 4 to 9 the
        // probe goes to 5, which yields the format of character 4, the first one selected. The
        // probe is a copy, so the selection itself stays.
        probe.setPosition(probe.selectionStart() + 1);
    }
    return probe.charFormat();
}

template <class Toggle>
void toggleChars(HtmlControl &c, Toggle toggle)
{
    // The format starts empty and the toggle sets one property in it, so the merge leaves font,
    // colour and the rest alone. The first character decides for the whole selection: if it is
    // bold, a mixed selection loses bold throughout.
    QTextCharFormat f;
    toggle(f, formatHere(c));
    mergeChars(c, f);
}

void bold(HtmlControl &c, const HostedMember &)
{
    toggleChars(c, [](QTextCharFormat &f, const QTextCharFormat &now) {
        // Every weight above Normal counts as bold, so semi-bold text is set back to Normal by the
        // first use.
        f.setFontWeight(now.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
    });
}

void italic(HtmlControl &c, const HostedMember &)
{
    toggleChars(c, [](QTextCharFormat &f, const QTextCharFormat &now) { f.setFontItalic(!now.fontItalic()); });
}

void underline(HtmlControl &c, const HostedMember &)
{
    toggleChars(c, [](QTextCharFormat &f, const QTextCharFormat &now) { f.setFontUnderline(!now.fontUnderline()); });
}

void strike(HtmlControl &c, const HostedMember &)
{
    toggleChars(c, [](QTextCharFormat &f, const QTextCharFormat &now) { f.setFontStrikeOut(!now.fontStrikeOut()); });
}

// Every block the selection touches, in order.
template <class F>
void eachBlock(QTextCursor &cur, F f)
{
    QTextDocument *doc = cur.document();
    QTextBlock block = doc->findBlock(cur.selectionStart());
    // The last block is looked up before the loop, and it is included even when the selection ends
    // at its very start. Without a selection both ends are the same block, and f runs once.
    const QTextBlock last = doc->findBlock(cur.selectionEnd());
    for (;;) {
        f(block);
        if (block == last || !block.isValid())
            break;
        block = block.next();
    }
}

void toggleList(HtmlControl &c, QTextListFormat::Style style)
{
    QTextCursor &cur = c.cursor();
    // The edit block joins all changes below into a single undo step; each begin needs its end.
    cur.beginEditBlock();
    // The list at the cursor decides for the whole selection. The same style takes the selected
    // blocks out of their lists, another style converts the list, and no list creates one.
    if (QTextList *list = cur.currentList(); list && list->format().style() == style) {
        eachBlock(cur, [&](const QTextBlock &b) {
            // Selected blocks may lie in other lists or in none, so each is asked for its own.
            if (QTextList *in = b.textList())
                in->remove(b);
            QTextCursor at(b);
            // Read after the removal, so that writing the format back does not put the block into
            // the list again. The zero indent then returns it to the margin.
            QTextBlockFormat f = b.blockFormat();
            f.setIndent(0);
            at.setBlockFormat(f);
        });
    } else if (list) {
        QTextListFormat f = list->format();
        f.setStyle(style);
        // The format belongs to the list, so all of its items change, including those outside the
        // selection.
        list->setFormat(f);
    } else {
        QTextListFormat f;
        f.setStyle(style);
        cur.createList(f);
    }
    cur.endEditBlock();
    c.cursorChanged();
}

void numbered(HtmlControl &c, const HostedMember &) { toggleList(c, QTextListFormat::ListDecimal); }
void bulleted(HtmlControl &c, const HostedMember &) { toggleList(c, QTextListFormat::ListDisc); }

void indentBy(HtmlControl &c, int step)
{
    QTextCursor &cur = c.cursor();
    cur.beginEditBlock();
    eachBlock(cur, [&](const QTextBlock &b) {
        QTextCursor at(b);
        QTextBlockFormat f = b.blockFormat();
        // The indent stops at 0: unindenting a block already at the margin leaves it there.
        f.setIndent(std::max(0, f.indent() + step));
        at.setBlockFormat(f);
    });
    cur.endEditBlock();
    c.cursorChanged();
}

void indent(HtmlControl &c, const HostedMember &) { indentBy(c, 1); }
void unindent(HtmlControl &c, const HostedMember &) { indentBy(c, -1); }

void align(HtmlControl &c, Qt::Alignment a)
{
    // Only the alignment is set, and merging keeps the blocks' indents, margins and other
    // properties.
    QTextBlockFormat f;
    f.setAlignment(a);
    c.cursor().mergeBlockFormat(f);
    c.cursorChanged();
}

// AlignAbsolute makes left mean the left side in right-to-left paragraphs too, where Qt would
// otherwise mirror it. The same holds for right below.
void left(HtmlControl &c, const HostedMember &) { align(c, Qt::AlignLeft | Qt::AlignAbsolute); }
void centre(HtmlControl &c, const HostedMember &) { align(c, Qt::AlignHCenter); }
void right(HtmlControl &c, const HostedMember &) { align(c, Qt::AlignRight | Qt::AlignAbsolute); }

void changeFont(HtmlControl &c, const HostedMember &)
{
    // The format is read inside the function given to onOwner, so the dialog starts from the text
    // as it is when it opens.
    c.onOwner([](HtmlControl &self) {
        const QTextCharFormat now = formatHere(self);
        FontSpec font;
        const QStringList families = now.fontFamilies().toStringList();
        font.face = families.isEmpty() ? std::string() : families.front().toLatin1().toStdString();
        // Text without a point size gives 0 here, and the size test after the dialog then leaves
        // the size unset unless one was chosen.
        font.size = int(now.fontPointSize());
        // The dialog's style is a weight: anything bolder than Normal is offered as 700, the rest
        // as 400. On the way back 700 and above become bold.
        font.style = now.fontWeight() > QFont::Normal ? 700 : 400;
        if (!fontDialog("Font", font))
            return;
        QTextCharFormat f;
        if (!font.face.empty())
            f.setFontFamilies({QString::fromLatin1(font.face.c_str())});
        if (font.size > 0)
            f.setFontPointSize(font.size);
        f.setFontWeight(font.style >= 700 ? QFont::Bold : QFont::Normal);
        // A negative colour means none was given and keeps the text's own. Otherwise red is in the
        // low byte: 0xFF8040 gives red 64, green 128 and blue 255.
        if (font.colour >= 0)
            f.setForeground(QColor(int(font.colour & 0xFF), int((font.colour >> 8) & 0xFF),
                                   int((font.colour >> 16) & 0xFF)));
        mergeChars(self, f);
    });
}

void undo(HtmlControl &c, const HostedMember &)
{
    // Handing over the control's cursor lets Qt move it to the place of the undone change.
    c.document().undo(&c.cursor());
    c.cursorChanged();
}

void redo(HtmlControl &c, const HostedMember &)
{
    c.document().redo(&c.cursor());
    c.cursorChanged();
}

// The system's clipboard carries the HTML beside the text while a graphical
// application runs; the clipboard service carries the text for everyone.
void copySelection(HtmlControl &c)
{
    const QTextDocumentFragment piece(c.cursor());
    // Written first and in every kind of application; paste later compares this text with the
    // system clipboard's.
    clipboard()->setText(toLatin1Plain(piece.toPlainText()));
    // The cast gives null when the running application is not a graphical one, where
    // QGuiApplication's clipboard must not be used.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        auto *mime = new QMimeData;
        mime->setHtml(piece.toHtml());
        mime->setText(piece.toPlainText());
        // The clipboard takes ownership of the mime object, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(mime);
    }
}

void copy(HtmlControl &c, const HostedMember &)
{
    if (c.cursor().hasSelection())
        copySelection(c);
}

void cut(HtmlControl &c, const HostedMember &)
{
    // Returning early keeps what is on the clipboard when there is nothing to cut.
    if (!c.cursor().hasSelection())
        return;
    copySelection(c);
    c.cursor().removeSelectedText();
    c.cursorChanged();
}

void paste(HtmlControl &c, const HostedMember &)
{
    const QString text = fromLatin1(clipboard()->text());
    const QMimeData *mime = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::clipboard()->mimeData()
                                : nullptr;
    // HTML is taken only while its text equals the clipboard service's text. If they differ, the
    // two hold different copies, and the service's text is inserted plain. The document is passed
    // along so that resources named in the HTML are loaded through it.
    if (mime && mime->hasHtml() && mime->text() == text)
        c.cursor().insertFragment(QTextDocumentFragment::fromHtml(mime->html(), &c.document()));
    else if (!text.isEmpty())
        c.cursor().insertText(text);
    c.cursorChanged();
}

void selectAll(HtmlControl &c, const HostedMember &)
{
    c.cursor().select(QTextCursor::Document);
    c.cursorChanged();
}

void spellCheck(HtmlControl &c, const HostedMember &) { c.spellCheck(); }

void insertTable(HtmlControl &c, const HostedMember &)
{
    c.onOwner([](HtmlControl &self) {
        const auto answer = askTable();
        // A cancelled question leaves the document as it was.
        if (!answer)
            return;
        QTextTableFormat f;
        f.setBorder(1);
        f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        f.setCellPadding(2);
        f.setCellSpacing(0);
        self.cursor().insertTable(answer->rows, answer->columns, f);
        self.cursorChanged();
    });
}

void insertLinkText(HtmlControl &c, const std::string &address, const std::string &text)
{
    // Kept from before the insertion; the link's format builds on it, so the link has the font of
    // the text around it.
    const QTextCharFormat before = c.cursor().charFormat();
    QTextCharFormat f = before;
    f.setAnchor(true);
    f.setAnchorHref(fromLatin1(address));
    f.setForeground(QColor(0, 0, 238));
    f.setFontUnderline(true);
    // An empty text shows the address itself. A selection is replaced, which is how selected words
    // become the link's text.
    c.cursor().insertText(fromLatin1(text.empty() ? address : text), f);
    c.cursor().setCharFormat(before);   // what is typed after the link is no part of it
    c.cursorChanged();
}

void link(HtmlControl &c, const HostedMember &)
{
    // The selected text is taken first and copied into the function, to be offered as the link's
    // text in the question.
    const std::string selected = toLatin1Plain(c.cursor().selectedText());
    c.onOwner([selected](HtmlControl &self) {
        if (const auto answer = askLink(selected))
            insertLinkText(self, answer->address, answer->text);
    });
}

void rule(HtmlControl &c, const HostedMember &)
{
    c.cursor().insertHtml(QStringLiteral("<hr />"));
    c.cursorChanged();
}

void form(HtmlControl &, const HostedMember &)
{
    // The command stays in the table, so runCommand still answers true for it and just this trace
    // line tells that nothing was inserted.
    traceLine("HTML editor: Insert_Form() does nothing: this editor has no form controls");
}

void top(HtmlControl &c, const HostedMember &)
{
    // The cursor itself moves, not just the view, and a selection is dropped.
    c.cursor().movePosition(QTextCursor::Start);
    c.cursorChanged();
}

void bottom(HtmlControl &c, const HostedMember &)
{
    c.cursor().movePosition(QTextCursor::End);
    c.cursorChanged();
}

void revert(HtmlControl &c, const HostedMember &) { c.revert(); }
void stop(HtmlControl &c, const HostedMember &) { c.stop(); }

void sendCr(HtmlControl &c, const HostedMember &m)
{
    // A number other than 0 breaks the line inside the same paragraph; 0 starts a new paragraph.
    if (argNumber(m, 0) != 0)
        c.cursor().insertText(QString(QChar::LineSeparator));
    else
        c.cursor().insertBlock();
    c.cursorChanged();
}

void selectText(HtmlControl &c, const HostedMember &m)
{
    // Qt counts the closing paragraph separator as a character, so the last cursor position is one
    // less: "hello" counts 6 and its last position is 5.
    const int last = std::max(0, c.document().characterCount() - 1);
    const int start = int(std::clamp<long>(argNumber(m, 0), 0, last));
    // The end is clamped from start upwards, so a reversed range such as 8, 3 selects nothing and
    // leaves the cursor at 8. Start is limited to last beforehand, which keeps the bounds in
    // order.
    const int end = int(std::clamp<long>(argNumber(m, 1), start, last));
    c.cursor().setPosition(start);
    c.cursor().setPosition(end, QTextCursor::KeepAnchor);
    c.cursorChanged();
}

void insertAtCursor(HtmlControl &c, const HostedMember &m)
{
    QTextCursor &cur = c.cursor();
    const long where = argNumber(m, 1);
    // With characters 3 to 7 selected, 1 inserts at 3 and 2 at 7, and the selected text stays.
    // With another number the HTML replaces the selection.
    if (where == 1 || where == 2) {
        // The place is read before the selection is cleared, since afterwards both ends are the
        // same position.
        const int at = where == 1 ? cur.selectionStart() : cur.selectionEnd();
        cur.clearSelection();
        cur.setPosition(at);
    }
    cur.insertHtml(fromLatin1(arg(m, 0)));
    c.cursorChanged();
}

void openDocument(HtmlControl &c, const HostedMember &m) { c.open(arg(m, 0)); }
void saveDocument(HtmlControl &c, const HostedMember &m) { c.save(arg(m, 0)); }
void printDocument(HtmlControl &c, const HostedMember &m) { c.print(argNumber(m, 0) != 0); }
void exportPdf(HtmlControl &c, const HostedMember &m) { c.exportPdf(arg(m, 0)); }

// An image's reference: its name alone when it lies in the base folder.
QString imageReference(HtmlControl &c, const std::string &path)
{
    const QFileInfo file(fromLatin1(path));
    // Resolving "." gives the folder of the document's base address. With a base of /docs/, the
    // file /docs/logo.png is written as logo.png, which stays valid when the folder is moved;
    // /pics/a.png keeps its full path.
    const QUrl base = c.document().resolve(QStringLiteral("."));
    if (base.isLocalFile() && QDir(base.toLocalFile()).absolutePath() == file.absolutePath())
        return file.fileName();
    return file.absoluteFilePath();
}

// A file name, or a file: address as one.
std::string imagePath(std::string path)
{
    // The length test leaves a bare "file:" as it is. The prefix is recognised in all lower or all
    // upper case.
    if (path.size() > 5 && (path.rfind("file:", 0) == 0 || path.rfind("FILE:", 0) == 0))
        return QUrl(fromLatin1(path)).toLocalFile().toLatin1().toStdString();
    return path;
}

// An image file inserted without upload, copied first into the local image
// store when one is set.
void insertImageHere(HtmlControl &c, std::string path)
{
    // Converted here as well, because INSERT_IMAGE_NOFTP comes straight to this function.
    path = imagePath(std::move(path));
    if (const std::string store = c.property("LocalImageStore"); !store.empty()) {
        // The copy keeps the file's name: /a/pic.png with the store /s becomes /s/pic.png, and a
        // file of that name already there is overwritten.
        const std::filesystem::path into = std::filesystem::path(store) / std::filesystem::path(path).filename();
        std::error_code ec;
        // An image that already lies in the store is not copied onto itself, which would report an
        // error; ec then stays clear and the insertion goes on.
        if (std::filesystem::path(path) != into)
            std::filesystem::copy_file(path, into, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            c.tell("The image " + path + " could not be copied to " + store + ": " + ec.message() + ".");
            return;
        }
        // From here on the copy is meant, so the document refers to the store and not to the
        // original place.
        path = into.string();
    }
    QTextImageFormat f;
    f.setName(imageReference(c, path));
    c.cursor().insertImage(f);
    c.cursorChanged();
}

void insertImageUrl(HtmlControl &c, std::string address);

// An image file uploaded to the FTP server when the control is set to, and
// referred to by its address there; else inserted as a file.
void insertImageFile(HtmlControl &c, std::string path)
{
    if (!c.ftp().uploadsImages()) {
        insertImageHere(c, std::move(path));
        return;
    }
    path = imagePath(std::move(path));
    // The token is taken before the upload and checked before the control is touched again, as the
    // upload may outlive the control.
    const std::weak_ptr<HtmlControl *> alive = c.token();
    const auto address = c.ftp().uploadImage(path);
    if (alive.expired())
        return;   // the control went while the upload ran
    // A failed upload is reported and inserts nothing; there is no falling back to the local file.
    if (!address) {
        c.tell("The image " + path + " could not be uploaded: " + c.ftp().lastError());
        return;
    }
    insertImageUrl(c, *address);
}

// The argument when one is given; else asked on the owner's thread, and
// nothing done when the question is cancelled.
void givenOrAsked(HtmlControl &c, const HostedMember &m, std::optional<std::string> (*ask)(),
                  void (*use)(HtmlControl &, std::string))
{
    // A given argument is used directly, without onOwner; only the question goes through it. Both
    // ways end in the same `use`, so a command behaves alike however its value was obtained.
    if (std::string given = arg(m, 0); !given.empty()) {
        use(c, std::move(given));
        return;
    }
    c.onOwner([ask, use](HtmlControl &self) {
        if (auto answer = ask())
            use(self, std::move(*answer));
    });
}

std::optional<std::string> askImageFile()
{
    std::string name;
    if (!fileDialog("Insert Image", name, "Images|*.png;*.jpg;*.jpeg;*.gif;*.bmp|All Files|*.*"))
        return std::nullopt;
    return name;
}

void insertImageUrl(HtmlControl &c, std::string address)
{
    // The address is stored as it was given. Nothing is copied or uploaded here, so this serves
    // both a typed address and one returned by an upload.
    QTextImageFormat f;
    f.setName(fromLatin1(address));
    c.cursor().insertImage(f);
    c.cursorChanged();
}

void insertImage(HtmlControl &c, const HostedMember &m) { givenOrAsked(c, m, askImageFile, insertImageFile); }
void insertImageNoFtp(HtmlControl &c, const HostedMember &m) { givenOrAsked(c, m, askImageFile, insertImageHere); }
void imageFromUrl(HtmlControl &c, const HostedMember &m) { givenOrAsked(c, m, askImageAddress, insertImageUrl); }

const std::map<std::string, Command> &commands()
{
    // Built once, on the first call. The keys must be in upper case, because runCommand raises the
    // name it is given before the lookup.
    static const std::map<std::string, Command> table = {
        {"BOLD_DOCUMENT", bold},
        {"ITALIC_DOCUMENT", italic},
        {"UNDERLINE_DOCUMENT", underline},
        {"STRIKE_DOCUMENT", strike},
        {"NUMBERED_LIST", numbered},
        {"UNNUMBERED_LIST", bulleted},
        {"INDENT_DOCUMENT", indent},
        {"UNINDENT_DOCUMENT", unindent},
        {"LEFT_JUSTIFY", left},
        {"CENTER_JUSTIFY", centre},
        {"RIGHT_JUSTIFY", right},
        {"CHANGE_FONT", changeFont},
        {"UNDO_DOCUMENT", undo},
        {"REDO_DOCUMENT", redo},
        {"CUT_DOCUMENT", cut},
        {"COPY_DOCUMENT", copy},
        {"PASTE_DOCUMENT", paste},
        {"SELECTALL", selectAll},
        {"SPELLCHECK", spellCheck},
        {"TABLE_DOCUMENT", insertTable},
        {"INSERT_LINK", link},
        {"INSERT_HR", rule},
        {"INSERT_FORM", form},
        {"SCROLLTOTOP", top},
        {"SCROLLTOBOTTOM", bottom},
        {"REVERTTOORIGINAL", revert},
        {"STOP", stop},
        {"SENDCR", sendCr},
        {"SELECTTEXT", selectText},
        {"INSERTATCURSOR", insertAtCursor},
        {"OPEN_DOCUMENT", openDocument},
        {"SAVE_DOCUMENT", saveDocument},
        {"PRINT_DOCUMENT", printDocument},
        {"EXPORT_PDF", exportPdf},
        {"INSERT_IMAGE", insertImage},
        {"INSERT_IMAGE_NOFTP", insertImageNoFtp},
        {"INSERTIMAGEFROMURL", imageFromUrl},
    };
    return table;
}

} // namespace

bool runCommand(HtmlControl &control, const HostedMember &member)
{
    std::string name = member.name;
    for (char &ch : name)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    const auto it = commands().find(name);
    if (it == commands().end())
        return false;
    it->second(control, member);
    return true;
}

} // namespace tevo::html

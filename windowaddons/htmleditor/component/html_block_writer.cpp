// Root-frame blocks written as Qt writes them (html_block_writer.h).
#include "windowaddons/htmleditor/component/html_block_writer.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace tevo::html {

namespace {

const QLatin1String kFooter("</body></html>");
// Where a sample's text and a link's address go; text holding either is
// left to Qt's writer.
constexpr QChar kTextMark(0xE000);
constexpr QChar kHrefMark(0xE001);
// A strong right-to-left letter leading a sample that must read so.
constexpr QChar kRightToLeft(0x05D0);

// The text as Qt writes it: &, <, > and " as references, and in a block's
// text a line separator as a line break.
void appendEscaped(QString &out, QStringView text, bool lineBreaks)
{
    // `done` is the end of what has been copied. For a<b, the match at 1 appends "a" and "&lt;"
    // and sets done to 2; the line after the loop adds "b". Unchanged runs are thus copied whole.
    qsizetype done = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QLatin1String with;
        switch (text[i].unicode()) {
        case '&': with = QLatin1String("&amp;"); break;
        case '<': with = QLatin1String("&lt;"); break;
        case '>': with = QLatin1String("&gt;"); break;
        case '"': with = QLatin1String("&quot;"); break;
        case QChar::LineSeparator:
            // In a link's address the separator is left in the current run and copied with it.
            if (!lineBreaks)
                continue;
            with = QLatin1String("<br />");
            break;
        default: continue;
        }
        out += text.mid(done, i - done);
        out += with;
        done = i + 1;
    }
    out += text.mid(done);
}

// Whether the text holds what only Qt's writer may write.
bool holdsUnwritable(QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // write() asks this of the block's text and of each link address, since a marker in either
        // could be taken for the place of a sample's text.
        if (u == QChar::ObjectReplacementCharacter || u == '\n' || u == kTextMark || u == kHrefMark)
            return true;
    }
    return false;
}

// Splits `text` at the one occurrence of `mark`; false when it has none or
// more than one.
bool splitAt(QStringView text, QStringView mark, QString &before, QString &after)
{
    const qsizetype at = text.indexOf(mark);
    // The second search starts one character after the first hit. With two marks it would be
    // unclear which one stands for the text, so the split is refused.
    if (at < 0 || text.indexOf(mark, at + 1) >= 0)
        return false;
    before = text.left(at).toString();
    after = text.mid(at + mark.size()).toString();
    return true;
}

} // namespace

QString writtenBody(const QString &page)
{
    const qsizetype tag = page.indexOf(QLatin1String("<body"));
    const qsizetype open = tag < 0 ? -1 : page.indexOf(QLatin1Char('>'), tag);
    if (open < 0 || !page.endsWith(kFooter))
        return {};
    // Worked through for <body>ab</body></html>: the tag closes at 5, the page has 22 characters
    // and the footer 14, so 22 - 14 - 5 - 1 = 2 characters are taken from 6, "ab".
    return page.mid(open + 1, page.size() - kFooter.size() - open - 1);
}

void BlockWriter::begin()
{
    const QFont font = doc_.defaultFont();
    const QTextOption option = doc_.defaultTextOption();
    // Samples are made with this font and option, so a change of either makes every learned form
    // stale. Of the option, the text direction alone is compared.
    if (font != font_ || font.toString() != font_.toString() || option.textDirection() != option_.textDirection()) {
        blocks_.clear();
        spans_.clear();
        plain_.reset();
        font_ = font;
        option_ = option;
    }
    // Cleared on every read, even when the forms stay: a format index has a meaning only within
    // the document's present state, and the ids stored here point into the form lists.
    blockIndex_.clear();
    spanIndex_.clear();
}

QString BlockWriter::sample(const QTextBlockFormat &format, const QTextCharFormat &blockChars, const QString &text,
                            const QTextCharFormat &chars, Qt::LayoutDirection *direction) const
{
    // A throwaway document with one block takes the font and option remembered by begin(). With an
    // empty text nothing is inserted, and Qt writes the block the way it writes an empty one.
    QTextDocument one;
    one.setUndoRedoEnabled(false);
    one.setDefaultFont(font_);
    one.setDefaultTextOption(option_);
    QTextCursor c(&one);
    c.setBlockFormat(format);
    c.setBlockCharFormat(blockChars);
    if (!text.isEmpty())
        c.insertText(text, chars);
    // Hands back the direction Qt settled on for the sample, which blockForm compares with that of
    // the real block.
    if (direction)
        *direction = one.begin().textDirection();
    return writtenBody(one.toHtml());
}

int BlockWriter::blockForm(const QTextBlock &block, bool empty, Qt::LayoutDirection direction)
{
    // The block format index fills the upper 32 bits, direction the lowest two, emptiness the
    // third, and an empty block's character format index plus 1 the bits above. An empty
    // left-to-right block with character format 7 has (8 << 3) | 4 = 68 in its lower half. Blocks
    // with text leave the character format out, as their fragments bring their own.
    const quint64 key = (quint64(quint32(block.blockFormatIndex())) << 32)
                        | (quint64(quint32(empty ? block.charFormatIndex() + 1 : 0)) << 3) | (empty ? 4u : 0u)
                        | quint64(direction & 3);
    if (auto it = blockIndex_.find(key); it != blockIndex_.end())
        return it->second;

    BlockForm form;
    form.format = block.blockFormat();
    if (empty)
        form.charFormat = block.charFormat();
    form.direction = direction;
    form.empty = empty;
    int id = -1;
    // The index was not seen in this read, but an equal format may have been learned under another
    // index or in an earlier read. Comparing by content saves a new sample.
    for (std::size_t k = 0; k < blocks_.size() && id < 0; ++k) {
        const BlockForm &b = blocks_[k];
        if (b.empty == empty && b.direction == direction && b.format == form.format && b.charFormat == form.charFormat)
            id = int(k);
    }
    if (id < 0) {
        // Qt decides an unset direction from the first strong letter.
        const QString lead = direction == Qt::RightToLeft ? QString(kRightToLeft) : QString();
        // The leading letter is part of the text that is split out below, so it ends up in neither
        // open nor close.
        const QString text = empty ? QString() : lead + kTextMark;
        Qt::LayoutDirection written = Qt::LayoutDirectionAuto;
        const QString body = sample(form.format, form.charFormat, text, QTextCharFormat(), &written);
        // A sample that came out in another direction than the block would carry the wrong markup,
        // so its form stays invalid.
        if (written == direction && !body.isNull()) {
            if (empty) {
                form.open = body;
                form.valid = true;
            } else {
                form.valid = splitAt(body, text, form.open, form.close);
            }
        }
        // Forms that failed are kept too: the next block of that format is refused at once instead
        // of being sampled again.
        id = int(blocks_.size());
        blocks_.push_back(std::move(form));
    }
    blockIndex_.emplace(key, id);
    return id;
}

const BlockWriter::BlockForm &BlockWriter::plainForm()
{
    // Made on first use and kept until begin() drops it. span() strips this markup from its own
    // samples to find what belongs to the fragment alone.
    if (!plain_) {
        BlockForm form;
        const QString text(kTextMark);
        const QString body = sample(QTextBlockFormat(), QTextCharFormat(), text, QTextCharFormat(), nullptr);
        form.valid = !body.isNull() && splitAt(body, text, form.open, form.close);
        plain_ = std::move(form);
    }
    return *plain_;
}

const BlockWriter::IndexedSpan &BlockWriter::span(const QTextFragment &fragment)
{
    const int index = fragment.charFormatIndex();
    if (std::size_t(index) >= spanIndex_.size())
        spanIndex_.resize(std::size_t(index) + 1);
    // The answer refers into this vector, which a later call may enlarge, so a caller must be done
    // with it before asking for the next fragment.
    IndexedSpan &indexed = spanIndex_[std::size_t(index)];
    if (indexed.form >= 0)
        return indexed;

    // Links differ by their address alone, which is written where the
    // marker stands; every other property is learned as it is.
    const QTextCharFormat format = fragment.charFormat();
    SpanForm form;
    form.format = format;
    if (format.isAnchor() && !format.anchorHref().isEmpty()) {
        indexed.href = format.anchorHref();
        // With the address replaced, two links that look alike share one form, while each index
        // keeps its own address in href.
        form.format.setAnchorHref(QString(kHrefMark));
        form.linked = true;
    }
    int id = -1;
    for (std::size_t k = 0; k < spans_.size() && id < 0; ++k)
        if (spans_[k].format == form.format)
            id = int(k);
    if (id < 0) {
        const BlockForm &plain = plainForm();
        const QString body = sample(QTextBlockFormat(), QTextCharFormat(), QString(kTextMark), form.format, nullptr);
        // The span's sample sits in the same default block, so it must start and end with that
        // block's markup. The length test keeps the opening and closing parts from overlapping in
        // a short body.
        if (plain.valid && body.size() >= plain.open.size() + plain.close.size() && body.startsWith(plain.open)
            && body.endsWith(plain.close)) {
            const QStringView middle =
                QStringView(body).mid(plain.open.size(), body.size() - plain.open.size() - plain.close.size());
            QString rest;
            if (!form.linked)
                form.valid = splitAt(middle, QStringView(&kTextMark, 1), form.before, form.after);
            else
                form.valid = splitAt(middle, QStringView(&kHrefMark, 1), form.before, rest)
                             && splitAt(rest, QStringView(&kTextMark, 1), form.between, form.after);
        }
        id = int(spans_.size());
        spans_.push_back(std::move(form));
    }
    indexed.form = id;
    return indexed;
}

bool BlockWriter::canWrite(const QTextBlock &block) const
{
    const int at = block.position();
    // The position is tested for 0 first, so no character before the document's start is read.
    // Elsewhere a paragraph separator just before the block shows that it follows an ordinary
    // block and not a frame's edge.
    return !block.textList() && block.userState() == -1
           && (at == 0 || doc_.characterAt(at - 1) == QChar::ParagraphSeparator)
           && doc_.frameAt(at) == doc_.rootFrame();
}

bool BlockWriter::write(const QTextBlock &block, QString &out)
{
    if (!canWrite(block))
        return false;
    const QString text = block.text();
    if (holdsUnwritable(text))
        return false;
    const bool empty = block.begin().atEnd();
    const std::size_t id = std::size_t(blockForm(block, empty, block.textDirection()));
    if (!blocks_[id].valid)
        return false;
    // Remembered so that a refusal at a later fragment can take back everything this block has
    // already appended.
    const qsizetype start = out.size();
    out += blocks_[id].open;
    if (empty)
        return true;
    const int first = block.position();
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const IndexedSpan &indexed = span(fragment);
        // Fetched anew for each fragment, because span() may add to spans_ and move its elements.
        const SpanForm &s = spans_[std::size_t(indexed.form)];
        if (!s.valid || holdsUnwritable(indexed.href)) {
            out.truncate(start);
            return false;
        }
        out += s.before;
        if (s.linked) {
            appendEscaped(out, indexed.href, false);
            out += s.between;
        }
        // Fragment positions count from the document's start, the text from the block's. In a
        // block at 100, a fragment at 104 of length 3 is text characters 4 to 6.
        appendEscaped(out, QStringView(text).mid(fragment.position() - first, fragment.length()), true);
        out += s.after;
    }
    out += blocks_[id].close;
    return true;
}

} // namespace tevo::html

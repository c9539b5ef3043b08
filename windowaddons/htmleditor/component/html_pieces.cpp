// The HTML a document writes, kept in pieces (html_pieces.h).
#include "windowaddons/htmleditor/component/html_pieces.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "windowaddons/htmleditor/component/html_block_writer.h"
#include "windowaddons/htmleditor/component/html_text.h"

namespace tevo::html {

namespace {

const QLatin1String kFooter("</body></html>");

} // namespace

HtmlPieces::HtmlPieces(QTextDocument &doc, int pieceLength) : doc_(doc), pieceLength_(pieceLength), writer_(doc)
{
    watch_ = QObject::connect(&doc, &QTextDocument::contentsChange, &doc,
                              [this](int position, int removed, int added) { changed(position, removed, added); });
}

HtmlPieces::~HtmlPieces()
{
    QObject::disconnect(watch_);
}

void HtmlPieces::changed(int position, int removed, int added)
{
    if (pieces_.empty())
        return;
    if (doc_.characterCount() != length_ + added - removed) {
        pieces_.clear();   // a report that does not add up: trust none
        return;
    }
    length_ = doc_.characterCount();
    const int end = position + removed;
    // A piece is copied from the separator before its first block up to the
    // separator before the next piece; one touching the change is written
    // again.
    for (std::size_t k = 0; k < pieces_.size(); ++k) {
        const int first = k == 0 ? 0 : pieces_[k].from - 1;
        const int last = k + 1 < pieces_.size() ? pieces_[k + 1].from - 1 : INT_MAX;
        if (first <= end && position <= last)
            pieces_[k].stale = true;
    }
    // A start inside the replaced text is gone (its piece joins the one
    // before); later starts move with the text.
    std::vector<Piece> kept;
    kept.reserve(pieces_.size());
    for (std::size_t k = 0; k < pieces_.size(); ++k) {
        Piece &p = pieces_[k];
        if (k > 0 && p.from > position && p.from <= end) {
            kept.back().stale = true;
            continue;
        }
        if (k > 0 && p.from > end)
            p.from += added - removed;
        kept.push_back(std::move(p));
    }
    pieces_ = std::move(kept);
}

bool HtmlPieces::writtenApart() const
{
    // The copy of an empty first block in a list cannot join that list.
    const QTextBlock first = doc_.begin();
    if (first.length() == 1 && first.textList())
        return false;

    // Qt writes a root frame with a format of its own (borders, padding) as
    // a frame around the blocks; only the plain one is written block by block.
    QTextFrameFormat root = doc_.rootFrame()->frameFormat();
    root.clearProperty(QTextFormat::BackgroundBrush);
    QTextFrameFormat plain;
    plain.setMargin(doc_.documentMargin());
    return root == plain;
}

void HtmlPieces::findListSpans()
{
    std::vector<std::pair<int, int>> spans;
    std::unordered_map<const QTextList *, std::size_t> index;
    for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
        const QTextList *list = b.textList();
        if (!list)
            continue;
        const auto [at, fresh] = index.try_emplace(list, spans.size());
        if (fresh)
            spans.emplace_back(b.position(), b.position());
        else
            spans[at->second].second = b.position();
    }
    std::sort(spans.begin(), spans.end());
    spans_.clear();
    for (const auto &s : spans) {
        if (!spans_.empty() && s.first < spans_.back().second)
            spans_.back().second = std::max(spans_.back().second, s.second);
        else if (s.first < s.second)
            spans_.push_back(s);
    }
}

bool HtmlPieces::spanned(int position) const
{
    // The last span starting before the position holds it when it ends at or
    // after it; spans_ is sorted and disjoint.
    auto it = std::lower_bound(spans_.begin(), spans_.end(), position,
                               [](const std::pair<int, int> &s, int p) { return s.first < p; });
    return it != spans_.begin() && std::prev(it)->second >= position;
}

bool HtmlPieces::canStartAt(int position) const
{
    if (position <= 0 || position >= doc_.characterCount() - 1)
        return false;
    // A list item's closing tags depend on the block after it, so a piece
    // never starts right after one.
    const QTextBlock block = doc_.findBlock(position);
    return block.position() == position && !block.previous().textList()
           && doc_.characterAt(position - 1) == QChar::ParagraphSeparator
           && doc_.frameAt(position) == doc_.rootFrame() && !spanned(position);
}

void HtmlPieces::dropInvalidStarts()
{
    // A change may have joined a list across a start the change did not
    // touch, or made the block there part of a frame.
    std::vector<Piece> kept;
    kept.reserve(pieces_.size());
    for (std::size_t k = 0; k < pieces_.size(); ++k) {
        if (k > 0 && !canStartAt(pieces_[k].from)) {
            kept.back().stale = true;
            continue;
        }
        kept.push_back(std::move(pieces_[k]));
    }
    pieces_ = std::move(kept);
}

bool HtmlPieces::write(int from, int next, Piece &piece, bool direct)
{
    QString &html = piece.html;
    if (direct) {
        // Straight from the document when every block lets it; else, from
        // the block that refused, as Qt writes a copy of the piece.
        html.clear();
        // Qt's markup makes a page's HTML several times its text.
        html.reserve(4 * qsizetype((next < 0 ? doc_.characterCount() : next) - from) + 256);
        bool written = true;
        for (QTextBlock b = doc_.findBlock(from); written && b.isValid() && (next < 0 || b.position() < next);
             b = b.next())
            written = writer_.write(b, html);
        if (written) {
            piece.stale = false;
            piece.closesBody = html.contains(QLatin1String("</body"), Qt::CaseInsensitive);
            return true;
        }
    }
    const int to = next < 0 ? doc_.characterCount() - 1 : next - 1;
    const int start = from == 0 ? 0 : from - 1;
    if (to <= start)
        return false;
    QTextDocument alone;
    alone.setUndoRedoEnabled(false);
    alone.setDefaultFont(doc_.defaultFont());
    QTextCursor source(&doc_);
    source.setPosition(start);
    source.setPosition(to, QTextCursor::KeepAnchor);
    // Copied from the separator before its first block, the piece keeps that
    // block's formats; the copy's own first block is empty and left out.
    QTextCursor(&alone).insertFragment(QTextDocumentFragment(source));
    if (from == 0) {
        // The copy takes an empty first block's formats from nothing.
        const QTextBlock first = doc_.begin();
        if (first.length() == 1) {
            QTextCursor top(&alone);
            top.setBlockFormat(first.blockFormat());
            top.setBlockCharFormat(first.charFormat());
        }
    }
    html = writtenBody(alone.toHtml());
    if (from > 0) {
        if (!html.startsWith(emptyBody_))
            return false;
        html.remove(0, emptyBody_.size());
    }
    piece.stale = false;
    piece.closesBody = html.contains(QLatin1String("</body"), Qt::CaseInsensitive);
    return !html.isNull();
}

bool HtmlPieces::rewriteStale()
{
    std::vector<Piece> fresh;
    fresh.reserve(pieces_.size());
    for (std::size_t k = 0; k < pieces_.size();) {
        if (!pieces_[k].stale) {
            fresh.push_back(std::move(pieces_[k++]));
            continue;
        }
        // A run of pieces to write, split again where a piece may start.
        std::size_t j = k;
        while (j < pieces_.size() && pieces_[j].stale)
            ++j;
        const int next = j < pieces_.size() ? pieces_[j].from : -1;
        const int limit = next < 0 ? doc_.characterCount() : next;
        // Blocks the writer can take and those it cannot are kept in pieces
        // apart where a piece may start, so that few go through a copy.
        int from = pieces_[k].from;
        QTextBlock b = doc_.findBlock(from);
        bool direct = writer_.canWrite(b);
        for (b = b.next(); b.isValid() && b.position() < limit; b = b.next()) {
            const bool directToo = writer_.canWrite(b);
            if ((directToo == direct && b.position() - from < pieceLength_) || !canStartAt(b.position())) {
                direct = direct && directToo;
                continue;
            }
            Piece p;
            p.from = from;
            if (!write(from, b.position(), p, direct))
                return false;
            fresh.push_back(std::move(p));
            from = b.position();
            direct = directToo;
        }
        Piece p;
        p.from = from;
        if (!write(from, next, p, direct))
            return false;
        fresh.push_back(std::move(p));
        k = j;
    }
    pieces_ = std::move(fresh);
    return true;
}

QString HtmlPieces::head() const
{
    QTextDocument empty;
    empty.setDefaultFont(doc_.defaultFont());
    empty.setMetaInformation(QTextDocument::DocumentTitle, doc_.metaInformation(QTextDocument::DocumentTitle));
    empty.setDocumentMargin(doc_.documentMargin());
    empty.rootFrame()->setFrameFormat(doc_.rootFrame()->frameFormat());
    const QString page = empty.toHtml();
    const QString tail = emptyBody_ + kFooter;
    return page.endsWith(tail) ? page.left(page.size() - tail.size()) : QString();
}

bool HtmlPieces::bringUpToDate(QString &top)
{
    if (!writtenApart()) {
        pieces_.clear();
        return false;
    }
    const QString font = doc_.defaultFont().toString();
    if (pieces_.empty() || font != font_) {
        QTextDocument empty;
        empty.setDefaultFont(doc_.defaultFont());
        font_ = font;
        emptyBody_ = writtenBody(empty.toHtml());
        // A document reports where it changed only while it has a layout.
        doc_.documentLayout();
        pieces_.assign(1, Piece{});
        length_ = doc_.characterCount();
    }
    if (std::any_of(pieces_.begin(), pieces_.end(), [](const Piece &p) { return p.stale; })) {
        writer_.begin();
        findListSpans();
        dropInvalidStarts();
    }
    top = head();
    if (emptyBody_.isNull() || top.isNull() || !rewriteStale()) {
        pieces_.clear();   // not shaped as expected: Qt writes it whole
        return false;
    }
    return true;
}

QString HtmlPieces::page()
{
    QString top;
    if (!bringUpToDate(top))
        return doc_.toHtml();
    qsizetype size = top.size() + kFooter.size();
    for (const auto &p : pieces_)
        size += p.html.size();
    QString out;
    out.reserve(size);
    out += top;
    for (const auto &p : pieces_)
        out += p.html;
    out += kFooter;
    return out;
}

std::vector<QStringView> HtmlPieces::body()
{
    whole_.clear();
    QString top;
    // bodyOf() takes the first <body> tag and the last "</body": the pieces
    // are the body when that tag is the one ending the head (a title may
    // hold another) and no piece holds such a closing text.
    if (bringUpToDate(top) && bodyStart(top) == top.size()
        && std::none_of(pieces_.begin(), pieces_.end(), [](const Piece &p) { return p.closesBody; })) {
        std::vector<QStringView> parts;
        parts.reserve(pieces_.size());
        for (const auto &p : pieces_)
            parts.emplace_back(p.html);
        return parts;
    }
    whole_ = bodyOf(page());
    return {QStringView(whole_)};
}

} // namespace tevo::html

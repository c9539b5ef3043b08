// The HTML a QTextDocument writes, kept in pieces so that reading it after a
// change writes only the pieces the change touched.
//
// Invariants:
// - page() is exactly what QTextDocument::toHtml() writes now: never an
//   answer from before a change. Each piece is a run of whole blocks of the
//   root frame (tables and other frames inside it), written straight from
//   the document by html_block_writer.h when every block of it lets it, else
//   by Qt's own writer from a copy of that run in a document of its own with
//   the same default font; runs of blocks of either kind are kept in pieces
//   apart where a piece may start. The page's head comes from an empty
//   document with the document's title, default font and root-frame format.
// - A piece starts at a block of the root frame that follows another block
//   (never a frame's end) outside any list, and no list has items on both
//   sides of a piece's start, since a list's opening and closing tags depend
//   on all its items and on the block after each.
// - Every change the document reports (contentsChange, which it sends only
//   while it has a layout: the first page() makes one) marks the pieces it
//   touches for writing again and moves the later ones. A report whose sizes
//   do not add up to the document's length or a new default font makes the
//   next page() write every piece anew; a root frame with a format of its own
//   (written as a frame) or an empty first block in a list, through toHtml().
// - Nothing here sets block user states, which change without a report; the
//   editor uses none.
#pragma once

#include <QMetaObject>
#include <QString>
#include <QStringView>

#include "windowaddons/htmleditor/component/html_block_writer.h"

#include <utility>
#include <vector>

class QTextDocument;

namespace tevo::html {

class HtmlPieces {
public:
    // `pieceLength` is the number of characters after which a piece may end.
    explicit HtmlPieces(QTextDocument &doc, int pieceLength = 2048);
    ~HtmlPieces();
    HtmlPieces(const HtmlPieces &) = delete;
    HtmlPieces &operator=(const HtmlPieces &) = delete;

    // What doc.toHtml() writes.
    QString page();
    // What html_text.h's bodyOf(page()) answers, as parts to be read in
    // order; they stay valid until the document or this object next changes.
    std::vector<QStringView> body();
    // How many pieces the page is kept in (0 before the first page()).
    std::size_t pieceCount() const { return pieces_.size(); }

private:
    struct Piece {
        int from = 0;      // position of its first block
        QString html;      // what Qt writes for its blocks
        bool stale = true;
        bool closesBody = false;   // holds "</body" in any case
    };

    void changed(int position, int removed, int added);
    bool writtenApart() const;
    void findListSpans();
    bool spanned(int position) const;
    bool canStartAt(int position) const;
    void dropInvalidStarts();
    bool bringUpToDate(QString &top);
    bool rewriteStale();
    bool write(int from, int next, Piece &piece, bool direct);
    QString head() const;

    QTextDocument &doc_;
    int pieceLength_;
    std::vector<Piece> pieces_;                 // empty: nothing kept
    int length_ = 0;                            // characterCount() the pieces follow
    QString font_;                              // default font they were written with
    QString emptyBody_;                         // an empty document's body in that font
    std::vector<std::pair<int, int>> spans_;    // (first, last] item starts of lists, merged
    QString whole_;                             // body() when not kept in pieces
    BlockWriter writer_;                        // writes what it can without a copy
    QMetaObject::Connection watch_;
};

} // namespace tevo::html

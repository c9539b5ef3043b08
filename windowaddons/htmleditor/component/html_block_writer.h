// Blocks of a document's root frame written as QTextDocument::toHtml()
// writes them, straight from the document: no copy of the blocks into a
// document of their own. What Qt writes around a block of a given format and
// around a fragment of a given character format is learned once from Qt's
// own writer, on a one-block document holding a marker where the text (and
// a link's address) goes, and reused for every block and fragment alike.
//
// Invariants:
// - write() appends exactly what toHtml() writes for the block inside the
//   whole page, or answers false having appended nothing: for a block in a
//   list or another frame, right after a frame's end, with a user state,
//   with an object (image), a line feed or a marker character in its text,
//   or of a format whose learned form did not hold each marker exactly once.
// - What is learned from a format's content holds while the default font and
//   text option stay; what is found by a format's index in the document
//   holds until the next begin(), which every read of the document calls.
#pragma once

#include <QFont>
#include <QString>
#include <QStringView>
#include <QTextFormat>
#include <QTextOption>

#include <optional>
#include <unordered_map>
#include <vector>

class QTextBlock;
class QTextFragment;
class QTextDocument;

namespace tevo::html {

// What lies between the <body> tag and the footer of a page Qt wrote for a
// document without a title; a null text when the page is not shaped so.
QString writtenBody(const QString &page);

class BlockWriter {
public:
    explicit BlockWriter(const QTextDocument &doc) : doc_(doc) {}

    // Starts a read of the document: format indexes are looked up anew.
    void begin();
    // Whether the block's place and kind let write() answer for it; its
    // text and formats may still refuse.
    bool canWrite(const QTextBlock &block) const;
    bool write(const QTextBlock &block, QString &out);

private:
    struct BlockForm {
        QTextBlockFormat format;
        QTextCharFormat charFormat;   // an empty block's, else none
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool empty = false;
        bool valid = false;
        QString open, close;          // an empty block: all in open
    };
    struct SpanForm {
        QTextCharFormat format;       // a link's address replaced by the marker
        bool valid = false;
        bool linked = false;
        QString before, between, after;   // before [address between] text after
    };
    struct IndexedSpan {
        int form = -1;   // -1: not looked up yet
        QString href;
    };

    int blockForm(const QTextBlock &block, bool empty, Qt::LayoutDirection direction);
    const IndexedSpan &span(const QTextFragment &fragment);
    QString sample(const QTextBlockFormat &format, const QTextCharFormat &blockChars, const QString &text,
                   const QTextCharFormat &chars, Qt::LayoutDirection *direction) const;
    const BlockForm &plainForm();

    const QTextDocument &doc_;
    QFont font_;
    QTextOption option_;
    std::vector<BlockForm> blocks_;
    std::vector<SpanForm> spans_;
    std::optional<BlockForm> plain_;                  // the default block's, around a span's sample
    std::unordered_map<quint64, int> blockIndex_;     // format indexes, direction, emptiness -> blocks_
    std::vector<IndexedSpan> spanIndex_;              // char format index -> spans_
};

} // namespace tevo::html

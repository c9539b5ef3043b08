// The HTML editor's document HTML kept in pieces: after any change it reads
// exactly as QTextDocument::toHtml() writes it, for pages with lists (nested
// and spread), tables, rules, images, anchors and empty blocks, pieces as
// small as one block, and changes to text, formats, lists, blocks and
// tables, undone and redone; a new default font, a title and a framed root
// are written as Qt writes them. The body read part by part is what bodyOf
// finds in the page. Blocks written straight from the document (no copy)
// read as Qt writes them, whatever their formats, text and links, and those
// the writer must leave to Qt are left to it.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <random>
#include <string>

#include "tests/windowaddons/support/widget_app.h"
#include "windowaddons/htmleditor/component/html_block_writer.h"
#include "windowaddons/htmleditor/component/html_pieces.h"
#include "windowaddons/htmleditor/component/html_text.h"

namespace tevo {
namespace {

using html::HtmlPieces;

// A page with every kind of part the pieces must keep whole.
const char *const kMixedPage =
    "<html><head><title>Mixed</title></head><body bgcolor=\"#ffffee\" style=\"font-family: Courier\">"
    "<h1>Head <i>one</i></h1><p></p>"
    "<p>With <a name=\"x1\">anchor</a>, <a href=\"a.htm\">link</a> and <img src=\"logo.png\" width=20> image.</p>"
    "<ul><li>one</li><li>two<ul><li>nested a</li><li>nested b</li></ul></li><li>three</li></ul>"
    "<p>between</p><ol start=3><li>first</li><li><b>second</b></li></ol>"
    "<pre>pre 1\npre 2</pre><p align=center style=\"margin-left: 30px\">centred <span style=\"font-size: 20pt\">big</span></p>"
    "<hr><table border=1><tr><td>a</td><td><ul><li>in a cell</li></ul></td></tr><tr><td colspan=2>wide</td></tr></table>"
    "<table><tr><td>t2</td></tr></table><p>after</p><p></p><p></p><h2>h2</h2><p dir=rtl>rtl</p>"
    "<p>line<br>break &amp; caf&eacute; &#8364; &#x4e2d;</p><ul><li>last</li></ul></body></html>";

// Paragraphs of every kind the block writer writes itself: headings,
// alignments, margins, directions, empty blocks with formats of their own,
// spans of fonts, sizes, colours and decorations, links and anchors with
// text that must be escaped, line separators and non-breaking spaces.
const char *const kDirectPage =
    "<h1>Head &amp; <i>one</i></h1><h3 align=right>three</h3><p></p><p><b></b></p>"
    "<p style=\"margin-left: 30px; line-height: 150%; background-color: #eeeeee\">x &lt;y&gt; &quot;z&quot; a&nbsp;b</p>"
    "<p dir=rtl>rtl text</p><p>&#1488;&#1489; auto right to left</p><p align=justify>j</p>"
    "<p>a <a name=\"n1\">named</a> <a href=\"a.htm?x=1&amp;y=&quot;2&quot;\">link &amp; text</a> "
    "<a href=\"b.htm\" style=\"color: red\">red link</a></p>"
    "<p><span style=\"font-family: Courier; font-size: 20pt; color: #123456\">fonts</span> "
    "<u>u</u> <s>s</s> <sup>up</sup> <span style=\"background-color: yellow\">bg</span> "
    "<span style=\"font-variant: small-caps; word-spacing: 3px\">caps</span> "
    "<span style=\"text-decoration: overline\">over</span></p>"
    "<p>line<br>break caf&eacute; &#8364; &#x4e2d; &#x1F600; tab\tend  two  spaces</p><pre>pre 1\npre 2</pre><hr><p>end</p>";

std::string rows(int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += "<p>Paragraph " + std::to_string(i) + " with <b>bold</b> and <a href=\"p" + std::to_string(i)
               + ".htm\">a link</a>.</p>";
        if (i % 9 == 4)
            out += "<ul><li>item</li><li>item <i>two</i></li></ul>";
        if (i % 23 == 11)
            out += "<table border=1><tr><td>1</td><td>2</td></tr></table>";
    }
    return out;
}

struct HtmlPiecesTest : ::testing::Test {
    static void SetUpTestSuite() { testing::ensureWidgetApp(); }
};

QString joined(const std::vector<QStringView> &parts)
{
    QString out;
    for (QStringView part : parts)
        out += part;
    return out;
}

// The page and its body read from the pieces match what Qt writes.
void expectWrittenAsQt(HtmlPieces &pieces, QTextDocument &doc)
{
    const QString page = doc.toHtml();
    EXPECT_EQ(pieces.page(), page);
    EXPECT_EQ(joined(pieces.body()), html::bodyOf(page));
}

TEST_F(HtmlPiecesTest, APageReadsAsQtWritesItWhateverThePieceLength)
{
    const struct {
        const char *name;
        std::string html;
    } pages[] = {
        {"mixed", kMixedPage},
        {"long", rows(60)},
        {"one paragraph", "<p>just one</p>"},
        {"a table alone", "<table><tr><td>x</td></tr></table>"},
        {"a list first", "<ul><li>a</li></ul><p>b</p><p>c</p>"},
        {"an empty heading first", "<h1></h1><p>b</p><p>c</p>"},
        {"an empty list item first", "<ul><li></li><li>b</li></ul><p>c</p>"},
        {"nothing", ""},
        {"written directly", kDirectPage},
        {"images, markers and a pre between", std::string("<p>a <img src=\"i.png\"> b</p><p>&#xe000; &#xe001;</p>") + kDirectPage},
    };
    for (const auto &page : pages) {
        for (int length : {1, 40, 2048}) {
            SCOPED_TRACE(std::string(page.name) + ", pieces of " + std::to_string(length));
            QTextDocument doc;
            doc.setHtml(QString::fromStdString(page.html));
            HtmlPieces pieces(doc, length);
            expectWrittenAsQt(pieces, doc);
        }
    }
    QTextDocument doc;
    doc.setHtml(QString::fromStdString(rows(60)));
    HtmlPieces pieces(doc, 40);
    pieces.page();
    EXPECT_GT(pieces.pieceCount(), 10u);   // kept apart, not as one piece
}

// Random changes of every kind, each followed (often) by a read compared
// with what Qt writes.
TEST_F(HtmlPiecesTest, EveryChangeIsReadBackAsQtWritesTheChangedDocument)
{
    for (int length : {1, 64}) {
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE("pieces of " + std::to_string(length) + ", seed " + std::to_string(seed));
            QTextDocument doc;
            doc.setHtml(QString::fromLatin1(kMixedPage) + QString::fromStdString(rows(40)));
            HtmlPieces pieces(doc, length);
            ASSERT_EQ(pieces.page(), doc.toHtml());
            std::mt19937 rng(seed);
            for (int step = 0; step < 150; ++step) {
                const int n = doc.characterCount() - 1;
                int a = int(rng() % unsigned(n + 1)), b = int(rng() % unsigned(n + 1));
                if (a > b)
                    std::swap(a, b);
                QTextCursor c(&doc);
                c.setPosition(a);
                const unsigned op = rng() % 12;
                switch (op) {
                case 0: c.insertText(QStringLiteral("xy")); break;
                case 1:
                    c.setPosition(std::min(b, a + 7), QTextCursor::KeepAnchor);
                    c.removeSelectedText();
                    break;
                case 2: {
                    c.setPosition(b, QTextCursor::KeepAnchor);
                    QTextCharFormat f;
                    f.setFontWeight(rng() % 2 ? QFont::Bold : QFont::Normal);
                    c.mergeCharFormat(f);
                    break;
                }
                case 3: if (rng() % 3 == 0) c.createList(QTextListFormat::ListDecimal); break;
                case 4: {
                    QTextBlockFormat f;
                    f.setAlignment(Qt::AlignRight);
                    c.mergeBlockFormat(f);
                    break;
                }
                case 5: c.insertBlock(); break;
                case 6: doc.undo(); break;
                case 7: doc.redo(); break;
                case 8: if (rng() % 4 == 0) c.insertTable(2, 2); break;
                case 9:   // joins the block with the next
                    c.movePosition(QTextCursor::EndOfBlock);
                    c.deleteChar();
                    break;
                case 10: {   // a block leaves its list, or joins the one before
                    const QTextBlock block = c.block();
                    if (QTextList *list = block.textList())
                        list->remove(block);
                    else if (QTextList *before = block.previous().textList())
                        before->add(block);
                    break;
                }
                default:
                    c.setPosition(std::min(b, a + 30), QTextCursor::KeepAnchor);
                    c.insertHtml(QStringLiteral("<p>new <b>para</b></p><ul><li>i</li></ul>"));
                }
                if (rng() % 3 == 0) {
                    ASSERT_EQ(pieces.page(), doc.toHtml()) << "step " << step << ", change " << op;
                }
            }
            expectWrittenAsQt(pieces, doc);
        }
    }
}

// The writer takes every block of a page of paragraphs itself, each written
// as Qt writes it, and refuses those only Qt's writer may write.
TEST_F(HtmlPiecesTest, BlocksAreWrittenStraightFromTheDocumentAsQtWritesThem)
{
    // Written block by block, a page of paragraphs reads as Qt writes it.
    QTextDocument doc;
    doc.setHtml(QString::fromLatin1(kDirectPage) + QString::fromLatin1("<p>a</p><p>b</p>"));
    QTextCursor(&doc).insertText(QString(QChar(0x2028)) + QStringLiteral("separated "));
    html::BlockWriter writer(doc);
    writer.begin();
    QString whole;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        ASSERT_TRUE(writer.write(b, whole)) << b.text().toStdString();
    EXPECT_EQ(whole, html::writtenBody(doc.toHtml()));
    // What it learned holds for a second read, and a new default font is
    // learned anew.
    for (int round = 0; round < 2; ++round) {
        if (round == 1)
            doc.setDefaultFont(QFont(QStringLiteral("Serif"), 15));
        writer.begin();
        QString again;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            ASSERT_TRUE(writer.write(b, again));
        EXPECT_EQ(again, html::writtenBody(doc.toHtml()));
    }

    struct Refused {
        const char *name;
        const char *html;
    } const refused[] = {
        {"an image", "<p>a <img src=\"i.png\"> b</p>"},
        {"the text marker", "<p>a &#xe000; b</p>"},
        {"the address marker", "<p>a <a href=\"&#xe001;\">b</a></p>"},
        {"a list item", "<ul><li>item</li></ul>"},
        {"a table cell", "<table><tr><td>cell</td></tr></table>"},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.name);
        QTextDocument one;
        one.setHtml(QString::fromUtf8(r.html));
        html::BlockWriter w(one);
        w.begin();
        QTextBlock b = one.begin();
        while (b.isValid() && b.text().isEmpty())
            b = b.next();
        ASSERT_TRUE(b.isValid());
        QString out = QStringLiteral("kept");
        EXPECT_FALSE(w.write(b, out));
        EXPECT_EQ(out, QStringLiteral("kept"));   // nothing half-written
    }
    QTextDocument stated;
    stated.setPlainText(QStringLiteral("with a user state"));
    stated.begin().setUserState(3);
    html::BlockWriter w(stated);
    w.begin();
    QString out;
    EXPECT_FALSE(w.write(stated.begin(), out));
}

TEST_F(HtmlPiecesTest, TheDefaultFontTitleAndRootFrameAreWrittenAsQtWritesThem)
{
    QTextDocument doc;
    doc.setHtml(QString::fromStdString(rows(20)));
    HtmlPieces pieces(doc, 40);
    ASSERT_EQ(pieces.page(), doc.toHtml());

    doc.setDefaultFont(QFont(QStringLiteral("Serif"), 17));
    expectWrittenAsQt(pieces, doc);
    // Qt writes the title as it is: one holding a body tag is where bodyOf
    // finds the body.
    for (const char *title : {"A <new> title", "<body></body> in a title"}) {
        doc.setMetaInformation(QTextDocument::DocumentTitle, QString::fromLatin1(title));
        expectWrittenAsQt(pieces, doc);
    }
    QTextFrameFormat root = doc.rootFrame()->frameFormat();
    root.setBackground(QColor(10, 20, 30));
    doc.rootFrame()->setFrameFormat(root);
    expectWrittenAsQt(pieces, doc);
    root.setBorder(2);   // a framed root is written as a frame around the blocks
    doc.rootFrame()->setFrameFormat(root);
    expectWrittenAsQt(pieces, doc);
    QTextCursor(&doc).insertText(QStringLiteral("first "));
    expectWrittenAsQt(pieces, doc);
}

} // namespace
} // namespace tevo

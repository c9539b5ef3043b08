// The HTML editor control's document: a QTextDocument whose images are
// found relative to the control's base address.
//
// Invariants:
// - An image from a file or a file: address shows as soon as the document
//   asks for it; a remote one only once remote content is allowed (a page
//   shown tells its sender nothing unasked: an image can be a beacon), then
//   fetched in the background and shown when it arrives (the document is
//   laid out again then); one that cannot be had or is not allowed shows as
//   an empty frame, never as nothing, so the page keeps its layout.
// - Fetches run only on OS threads of their own; the document is touched on
//   the GUI thread alone.
// - html() is what toHtml() writes, kept in pieces (html_pieces.h) so that
//   reading a large document after a small change costs little.
// - Until a view asks for it (prepareView), the document's layout lays
//   nothing out: the document reports where it changes, which only a
//   document with a layout does, without laying out a page nobody sees.
#pragma once

#include <QTextDocument>
#include <QUrl>

#include <map>
#include <memory>
#include <vector>

namespace tevo::html {

class Fetch;
class HtmlPieces;

class HtmlDocument : public QTextDocument {
public:
    explicit HtmlDocument(QObject *parent = nullptr);
    ~HtmlDocument() override;

    // The address relative names are resolved against; a folder given as a
    // path or file: address counts as the folder itself.
    void setBase(const QString &base);
    QString base() const { return base_; }
    QUrl resolve(const QString &name) const;

    // Gives the document Qt's own layout, which a view shows.
    void prepareView();

    // What toHtml() writes, written again only where the document changed.
    QString html();
    // Its body (html_text.h's bodyOf) as parts read in order, valid until
    // the document next changes or is read.
    std::vector<QStringView> bodyHtml();

    // The image shown for a picture that cannot be had.
    static QImage emptyFrame();

    // Whether remote images are fetched; allowing them lays the document
    // out again, so those it holds are asked for.
    void setRemoteAllowed(bool allowed);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    void collectArrivals();

    QString base_;
    QUrl baseUrl_;
    bool remoteAllowed_ = false;
    std::map<QUrl, std::shared_ptr<Fetch>> fetching_;
    std::unique_ptr<HtmlPieces> pieces_;
};

} // namespace tevo::html

// The HTML editor control's document: a QTextDocument whose images are
// found relative to the control's base address.
//
// Invariants:
// - An image from a file or a file: address shows as soon as the document
//   asks for it; a remote one is fetched in the background and shows when
//   it arrives (the document is laid out again then); one that cannot be had
//   shows as an empty frame, never as nothing, so the page keeps its layout.
// - Fetches run only on OS threads of their own; the document is touched on
//   the GUI thread alone.
// - html() is what toHtml() writes, kept in pieces (html_pieces.h) so that
//   reading a large document after a small change costs little.
#pragma once

#include <QTextDocument>
#include <QUrl>

#include <map>
#include <memory>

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

    // What toHtml() writes, written again only where the document changed.
    QString html();

    // The image shown for a picture that cannot be had.
    static QImage emptyFrame();

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    void collectArrivals();

    QString base_;
    QUrl baseUrl_;
    std::map<QUrl, std::shared_ptr<Fetch>> fetching_;
    std::unique_ptr<HtmlPieces> pieces_;
};

} // namespace tevo::html

// The HTML editor control's document and its images (html_document.h).
#include "windowaddons/htmleditor/component/html_document.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include "windowaddons/htmleditor/component/html_fetch.h"
#include "windowaddons/htmleditor/component/html_pieces.h"

namespace tevo::html {

namespace {

// The layout of a document no view shows: nothing is laid out or drawn.
class UnlaidLayout : public QAbstractTextDocumentLayout {
public:
    using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;
    void draw(QPainter *, const PaintContext &) override {}
    int hitTest(const QPointF &, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame *) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock &) const override { return {}; }

protected:
    void documentChanged(int, int, int) override {}
};

} // namespace

HtmlDocument::HtmlDocument(QObject *parent) : QTextDocument(parent), pieces_(std::make_unique<HtmlPieces>(*this))
{
    setDocumentLayout(new UnlaidLayout(this));
}

void HtmlDocument::prepareView()
{
    // True only while the placeholder is in place, so a later call leaves Qt's layout alone and
    // does not throw its work away.
    if (dynamic_cast<UnlaidLayout *>(documentLayout()))
        setDocumentLayout(nullptr);   // Qt makes its own when next asked
}

HtmlDocument::~HtmlDocument()
{
    pieces_.reset();
    // An image that arrived left its entry empty.
    for (auto &f : fetching_)
        if (f.second)
            f.second->cancel();
}

void HtmlDocument::setBase(const QString &base)
{
    base_ = base;
    // A plain path has no scheme and would be parsed as a relative URL, so it is turned into a
    // file: URL instead.
    QUrl url = isRemote(base.toStdString()) || base.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)
                   ? QUrl(base)
                   : QUrl::fromLocalFile(base);
    // Resolving replaces whatever follows the last slash: against /docs/site, a.png would become
    // /docs/a.png, and with the slash added it becomes /docs/site/a.png.
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir() && !url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    baseUrl_ = url;
    setBaseUrl(url);
}

QUrl HtmlDocument::resolve(const QString &name) const
{
    const QUrl given(name);
    if (!given.isRelative())
        return given;
    if (name.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(name);
    return baseUrl_.isEmpty() ? QUrl::fromLocalFile(name) : baseUrl_.resolved(given);
}

QString HtmlDocument::html()
{
    return pieces_->page();
}

std::vector<QStringView> HtmlDocument::bodyHtml()
{
    return pieces_->body();
}

QImage HtmlDocument::emptyFrame()
{
    QImage frame(24, 24, QImage::Format_ARGB32);
    frame.fill(Qt::transparent);
    QPainter p(&frame);
    p.setPen(QColor(160, 160, 160));
    // A drawn outline reaches one pixel beyond the given width and height, so 23 touches the last
    // row and column of the 24-pixel image.
    p.drawRect(0, 0, 23, 23);
    return frame;
}

void HtmlDocument::setRemoteAllowed(bool allowed)
{
    if (allowed == remoteAllowed_)
        return;
    remoteAllowed_ = allowed;
    // Only allowing needs a new layout, as it makes the document ask again for the images that
    // were answered with a frame.
    if (allowed)
        markContentsDirty(0, characterCount());
}

QVariant HtmlDocument::loadResource(int type, const QUrl &name)
{
    if (type != QTextDocument::ImageResource)
        return QTextDocument::loadResource(type, name);
    const QUrl url = name.isRelative() ? resolve(name.toString()) : name;
    if (url.isLocalFile() || url.scheme().isEmpty()) {
        QImage image(url.isLocalFile() ? url.toLocalFile() : url.toString());
        return image.isNull() ? emptyFrame() : image;
    }
    if (!remoteAllowed_ || !isRemote(url.toString().toStdString()))
        return emptyFrame();
    // Tested by key and not by pointer: a fetch already collected leaves an empty entry behind,
    // which keeps the same address from being fetched twice.
    if (!fetching_.count(url)) {
        fetching_[url] = Fetch::start(url.toString().toStdString());
        // With this as the timer's context, the call is dropped if the document is destroyed
        // first.
        QTimer::singleShot(50, this, [this] { collectArrivals(); });
    }
    // Not added as a resource: the document asks again once it has arrived.
    return emptyFrame();
}

void HtmlDocument::collectArrivals()
{
    bool waiting = false, arrived = false;
    for (auto &[url, fetch] : fetching_) {
        if (!fetch) continue;
        if (!fetch->done()) {
            waiting = true;
            continue;
        }
        // A failed fetch gives no bytes and so a null image. The frame is then stored as the
        // resource, which settles that address just as a real picture would.
        const std::string bytes = fetch->ok() ? fetch->body() : std::string();
        QImage image = QImage::fromData(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        addResource(QTextDocument::ImageResource, url, image.isNull() ? emptyFrame() : image);
        fetch.reset();
        arrived = true;
    }
    // Done after the loop, so several images that arrive in one round cost a single new layout.
    if (arrived)
        markContentsDirty(0, characterCount());
    // The polling goes on only while a fetch is unfinished; a later remote image starts it again
    // from loadResource().
    if (waiting)
        QTimer::singleShot(50, this, [this] { collectArrivals(); });
}

} // namespace tevo::html

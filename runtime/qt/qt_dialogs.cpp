// The Qt presenter: opening a dialog for a logical thread, withdrawing it,
// and answering on the spot outside logical threads.
#include "runtime/qt/qt_dialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <QWidget>

#include <array>
#include <future>
#include <memory>
#include <utility>

#include "runtime/dialogs/dialogs_headless.h"
#include "runtime/qt/qt_dialogs_build.h"
#include "runtime/qt/qt_place.h"
#include "runtime/qt/qt_view.h"
#include "runtime/threads/threads.h"

namespace tevo {

namespace {

using Builder = qtdialogs::Built (*)(const DialogRequest &, QWidget *);

// By DialogKind.
constexpr std::array<Builder, 5> kBuilders{
    qtdialogs::buildMessageBox,  qtdialogs::buildFileDialog,   qtdialogs::buildPrinterDialog,
    qtdialogs::buildFontDialog,  qtdialogs::buildColourDialog,
};

bool haveWidgets() { return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr; }

// The Qt view in use, if the windows are on screen.
const QtView *qtView() { return dynamic_cast<const QtView *>(&windowView()); }

} // namespace

QtDialogPresenter::QtDialogPresenter(QObject *parent) : QObject(parent) {}

QtDialogPresenter::~QtDialogPresenter()
{
    // Boxes still open die unanswered, so their threads get the closing answer.
    std::map<DialogTicket, QPointer<QDialog>> open = std::move(open_);
    for (auto &[ticket, dialog] : open)
        delete dialog.data();
}

void QtDialogPresenter::setOwnerFinder(OwnerFinder finder) { ownerFinder_ = std::move(finder); }

QDialog *QtDialogPresenter::show(const DialogRequest &request, int thread, Done done)
{
    const QtView *view = qtView();
    QWidget *over = ownerFinder_ ? ownerFinder_(thread)
                    : view        ? view->dialogOwner(thread)
                                  : QApplication::activeWindow();
    // Modal to the owner's window; centred over the owner itself, which
    // may be an MDI child inside that window.
    qtdialogs::Built built = kBuilders[static_cast<std::size_t>(request.kind)](request, over ? over->window() : nullptr);
    QDialog *dialog = built.dialog;
    if (view)
        placeWhenShown(dialog, [over = QPointer<QWidget>(over)](const QRect &outer) {
            const QtView *shown = qtView();
            return shown ? shown->dialogPlace(outer, over.data()) : outer.topLeft();
        });
    // Exactly one answer: from finished, or, when the dialog dies without
    // finishing (its owner window closed), the closing answer.
    auto once = std::make_shared<Done>(std::move(done));
    connect(dialog, &QDialog::finished, this, [dialog, once, read = std::move(built.read)](int result) {
        DialogAnswer a = read(result);
        dialog->deleteLater();
        if (Done d = std::exchange(*once, nullptr))
            d(std::move(a));
    });
    connect(dialog, &QObject::destroyed, this, [once, closing = closingAnswer(request)] {
        if (Done d = std::exchange(*once, nullptr))
            d(closing);
    });
    dialog->open();
    return dialog;
}

void QtDialogPresenter::open(const DialogRequest &request, DialogTicket ticket)
{
    if (!haveWidgets()) {
        HeadlessPresenter().open(request, ticket);
        return;
    }
    open_[ticket] = show(request, THREAD(), [this, ticket](DialogAnswer a) {
        open_.erase(ticket);
        deliverDialogAnswer(ticket, std::move(a));
    });
}

void QtDialogPresenter::withdraw(DialogTicket ticket)
{
    auto it = open_.find(ticket);
    if (it == open_.end())
        return;
    QPointer<QDialog> dialog = it->second;
    open_.erase(it);
    if (dialog) {
        // Nothing may answer for it any more.
        dialog->disconnect(this);
        dialog->hide();
        dialog->deleteLater();
    }
}

DialogAnswer QtDialogPresenter::answerNow(const DialogRequest &request)
{
    if (!haveWidgets())
        return HeadlessPresenter().answerNow(request);
    if (QThread::currentThread() == thread()) {
        DialogAnswer answer = closingAnswer(request);
        QEventLoop loop;
        show(request, 0, [&](DialogAnswer a) {
            answer = std::move(a);
            loop.quit();
        });
        loop.exec();
        return answer;
    }
    // A worker: the box opens on the GUI thread, and only the worker waits.
    auto promise = std::make_shared<std::promise<DialogAnswer>>();
    std::future<DialogAnswer> future = promise->get_future();
    QMetaObject::invokeMethod(
        this, [this, request, promise] { show(request, 0, [promise](DialogAnswer a) { promise->set_value(std::move(a)); }); },
        Qt::QueuedConnection);
    try {
        return future.get();
    } catch (const std::future_error &) {
        // The presenter went away with the box open.
        return closingAnswer(request);
    }
}

} // namespace tevo

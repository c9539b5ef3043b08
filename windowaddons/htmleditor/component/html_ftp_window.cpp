// The FTP progress window (html_ftp_window.h): a QProgressDialog refreshed
// by a timer from the transfer's counters.
#include "windowaddons/htmleditor/component/html_ftp_window.h"

#include <QProgressDialog>
#include <QTimer>

#include "windowaddons/htmleditor/component/html_ftp.h"

namespace tevo::html {

namespace {

constexpr int kSteps = 1000;
constexpr int kRefreshMs = 100;

} // namespace

FtpProgressWindow::FtpProgressWindow(QWidget *parent, std::shared_ptr<FtpProgress> progress, const QString &label)
{
    auto *dialog = new QProgressDialog(label, QStringLiteral("Cancel"), 0, 0, parent);
    dialog->setWindowTitle(QStringLiteral("FTP Transfer"));
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    dialog->setWindowModality(Qt::NonModal);
    QObject::connect(dialog, &QProgressDialog::canceled, dialog, [progress] { progress->cancelled.store(true); });
    auto *timer = new QTimer(dialog);
    QObject::connect(timer, &QTimer::timeout, dialog, [dialog, progress] {
        const auto total = progress->total.load();
        if (total <= 0)
            return;   // the bar stays busy until the size is known
        dialog->setMaximum(kSteps);
        dialog->setValue(int(std::min<std::int64_t>(kSteps, progress->done.load() * kSteps / total)));
    });
    timer->start(kRefreshMs);
    dialog->show();
    dialog_ = dialog;
}

FtpProgressWindow::~FtpProgressWindow()
{
    delete dialog_.data();
}

} // namespace tevo::html

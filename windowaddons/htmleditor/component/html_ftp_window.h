// The progress window of an FTP transfer of the HTML editor control: a
// label, a bar and a "Cancel" button over the editor's view, shown while
// the transfer runs when "ShowFTPDialog" is 1.
//
// Invariants:
// - It reads the transfer's shared progress and never writes to it but the
//   cancel flag, so it needs nothing of the control.
// - It goes with its object, or earlier with the view it belongs to.
#pragma once

#include <QPointer>
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace tevo::html {

struct FtpProgress;

class FtpProgressWindow {
public:
    FtpProgressWindow(QWidget *parent, std::shared_ptr<FtpProgress> progress, const QString &label);
    ~FtpProgressWindow();
    FtpProgressWindow(const FtpProgressWindow &) = delete;
    FtpProgressWindow &operator=(const FtpProgressWindow &) = delete;

private:
    QPointer<QProgressDialog> dialog_;
};

} // namespace tevo::html

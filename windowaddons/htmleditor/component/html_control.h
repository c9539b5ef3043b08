// The HTML editor control "rmpHTML.HTMLed": a rich-text document with a
// cursor of its own, reached by call text through the hosted-control
// interface, shown by a QTextEdit with a two-row toolbar when a view asks
// for a widget (html_view.h). Without a widget every call acts on the
// document alike.
//
// Invariants:
// - Texts crossing the interface are Latin-1 (html_text.h).
// - "DocumentHTML" answers the HTML last opened, set or saved exactly as it
//   was while the document is unchanged ("IsDirty" 0), so parts the
//   document cannot hold survive a read-back; once changed, what the
//   document writes.
// - Dialogs and message boxes run on the container's logical thread
//   (HostedSite::runOnOwner), never inside a call into the control; work
//   queued there is dropped when the control is gone first.
// - A save replaces the file through a temporary file and a rename: a failed
//   save leaves the old file whole and says why in a message box naming it.
// - Its FTP properties, transfers and listings are HtmlFtp's
//   (html_control_ftp.h), asked first by get, set and call.
#pragma once

#include <QPointer>
#include <QString>
#include <QTextCursor>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/hosted/hosted_control.h"
#include "runtime/qt/qt_hosted.h"
#include "windowaddons/htmleditor/component/html_spell.h"

namespace tevo::html {

class HtmlDocument;
class HtmlView;
class Fetch;
class HtmlFtp;

// Dispatch ids of the control's own events.
namespace htmlevent {
constexpr int AsciiKeyPress = 1;
constexpr int BeforeNavigate = 2;
constexpr int DocumentClick = 3;
constexpr int MenuClick = 4;
constexpr int ToolButtonClick = 5;
} // namespace htmlevent

class HtmlControl : public HostedControl, public HostedWidgetProvider {
public:
    static constexpr const char *kProgId = "rmpHTML.HTMLed";

    HtmlControl();
    ~HtmlControl() override;

    std::string get(const HostedCall &call) override;
    void set(const HostedCall &name, std::string_view value) override;
    void call(const HostedCall &call) override;
    bool edit(EditCommand command) override;
    QWidget *createWidget(QWidget *parent) override;

    // --- for the commands, the view and tests
    // The document and the cursor, built from the HTML last loaded first
    // when that has not been done yet.
    HtmlDocument &document()
    {
        ensureBuilt();
        return *doc_;
    }
    QTextCursor &cursor()
    {
        ensureBuilt();
        return cursor_;
    }
    // A kept property's text ("" when never set and without a default).
    std::string property(std::string_view name) const;
    bool flag(std::string_view name) const;
    bool dirty() const;
    // The document's HTML as the interface hands it out (Latin-1).
    std::string documentHtml() const;
    std::string allHtml() const;

    // Loads HTML as set or opened; `page` is the text as it came. Without a
    // view the document is built from it when first needed: until then the
    // HTML reads back as it came and nothing needs the document.
    void load(const QString &page);
    bool open(const std::string &address);
    bool save(const std::string &file);
    bool exportPdf(const std::string &file);
    // Prints at once (on "PrinterName", else the program's printer), or after
    // the print dialog.
    void print(bool atOnce);
    void spellCheck();
    // Back to the HTML last opened or set.
    void revert();
    // Cancels a document being fetched.
    void stop();
    const std::vector<Misspelling> &misspellings() const { return misspellings_; }
    void setSourceMode(bool source);
    bool sourceMode() const { return sourceMode_; }
    // The HTML source shown while in source mode, as the user edits it.
    const QString &sourceText() const { return sourceText_; }
    void setSourceText(const QString &text) { sourceText_ = text; }

    // After a change made through the cursor: the view shows it.
    void cursorChanged();
    void raiseEvent(const char *name, int dispatchId, std::vector<std::string> params = {});
    bool hostListens() const { return site() && site()->hasEventSink(); }
    // Work for the container's logical thread; dropped when this control is
    // gone first. Without a site it runs at once on a logical thread.
    void onOwner(std::function<void(HtmlControl &)> work);
    // A message box on the container's logical thread.
    void tell(std::string text);

    HtmlView *view() const;
    HtmlFtp &ftp() { return *ftp_; }
    // Expires when the control goes: for work that waits and then goes on.
    std::weak_ptr<HtmlControl *> token() const { return alive_; }

private:
    void setKept(const std::string &upperName, std::string value);
    void applied(const std::string &upperName);
    void loadAgain();
    void ensureBuilt();
    void setBase(const std::string &base, bool announce);
    void applyBackground();

    std::unique_ptr<HtmlDocument> doc_;
    QTextCursor cursor_;
    QPointer<HtmlView> view_;
    std::map<std::string, std::string> kept_;   // by upper-case name
    QString original_;                          // as last opened, set or saved
    bool originalIsPage_ = false;
    bool pending_ = false;                      // original_ not yet in the document
    std::string currentFile_;
    std::shared_ptr<Fetch> fetching_;
    std::vector<Misspelling> misspellings_;
    bool sourceMode_ = false;
    QString sourceText_;
    std::shared_ptr<HtmlControl *> alive_;
    std::unique_ptr<HtmlFtp> ftp_;
};

// The control's commands by method name ("Bold_Document"); false when the
// name is none of them.
bool runCommand(HtmlControl &control, const HostedMember &member);

} // namespace tevo::html

// The one service through which every message box, stop box and standard
// dialog (file, printer, font, colour) is shown and answered.
//
// A request goes to the current presenter: the Qt view in the program, a
// script in tests and scripted runs, or the headless default, which
// answers the default and says on stderr what it was asked.
//
// Invariants:
// - On a logical thread the box is opened and the thread waits for its
//   answer on its own event queue (event::DialogAnswer carrying the
//   box's ticket); other logical threads run on meanwhile, and nothing
//   nests an event loop. Elsewhere (start-up, a worker, a test without a
//   scheduler) the presenter answers on the spot.
// - A CloseDown that reaches a waiting thread withdraws the box, answers
//   it as closed (the box's closing button, a dialog cancelled) and is
//   posted again for the loop beneath.
// - Every answer is settled before a caller sees it: a message answer is
//   one of the box's buttons, and a dialog that was not confirmed carries
//   its request's values unchanged.
// - A ticket is answered at most once; answers to withdrawn or unknown
//   tickets are dropped. deliverDialogAnswer is safe from any OS thread.
// - While a box is open the cursor is the normal one (runtime/dialogs/cursor.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/dialogs/message_box.h"

namespace tevo {

namespace event {
constexpr int DialogAnswer = 0x2F0;  // parameter = the answered box's ticket
} // namespace event

enum class DialogKind { Message, File, Printer, Font, Colour };

// File dialog flags.
namespace fileflag {
constexpr int Save = 1;       // a save dialog: the name need not exist
constexpr int KeepDir = 2;    // leave the working directory alone (always so)
constexpr int LongNames = 16; // long names (always so)
} // namespace fileflag

struct FileRequest {
    std::string masks;  // "Text|mask|Text|mask"; a mask may hold several patterns split by ';'
    int flags = 0;
    std::string name;   // the initial name
    std::size_t maxLength = 0;  // the longest name the caller can hold; 0 = any
};

enum class PrinterForm { PrintSetup = 1, PageSetup = 2 };

// Printer and page settings, as data; lengths in thousandths of an inch.
struct PrintSettings {
    std::string printer;  // empty = the system's default printer
    std::string paper;    // the paper's name ("A4", "Letter")
    long paperWidth = 0;  // portrait width and height; 0 = the printer's default
    long paperHeight = 0;
    bool landscape = false;
    int copies = 1;
    long marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;

    bool operator==(const PrintSettings &) const = default;
};

// A font: style = weight (100..900, 400 normal, 700 bold) + 4096 italic +
// 8192 underline; colour = blue * 65536 + green * 256 + red, -1 = none.
struct FontSpec {
    std::string face;
    int size = 0;  // points
    long colour = -1;
    int style = 400;

    bool operator==(const FontSpec &) const = default;
};

struct DialogRequest {
    DialogKind kind = DialogKind::Message;
    std::string title;  // a box's caption or a dialog's title
    MessageBox message;           // Message
    FileRequest file;             // File
    PrinterForm printerForm = PrinterForm::PrintSetup;  // Printer
    PrintSettings printer;        // Printer: the settings to start from
    FontSpec font;                // Font: the font to start from
    long colour = 0;              // Colour: the colour to start from
};

struct DialogAnswer {
    bool confirmed = false;  // a dialog's OK; a message box answered by a button
    int button = 0;          // Message: the button pressed; 0 = closed without one
    std::string file;
    PrintSettings printer;
    FontSpec font;
    long colour = 0;
};

using DialogTicket = std::int64_t;

class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    // Shows the box and returns at once; the answer comes later (or before
    // open returns) through deliverDialogAnswer(ticket, ...). Called on the
    // waiting logical thread.
    virtual void open(const DialogRequest &request, DialogTicket ticket) = 0;
    // Takes an open box away unanswered; nothing is delivered for it.
    virtual void withdraw(DialogTicket ticket) = 0;
    // Outside logical threads: shows the box and returns its answer.
    virtual DialogAnswer answerNow(const DialogRequest &request) = 0;
};

// The current presenter; nullptr installs the headless default. Answers the
// presenter it replaced.
std::shared_ptr<DialogPresenter> installDialogPresenter(std::shared_ptr<DialogPresenter> presenter);
std::shared_ptr<DialogPresenter> dialogPresenter();

// Shows request through the current presenter and answers the settled answer.
DialogAnswer askDialog(const DialogRequest &request);
// Hands a presenter's answer to the thread waiting for ticket; false when
// nobody waits for it (withdrawn, answered already, unknown).
bool deliverDialogAnswer(DialogTicket ticket, DialogAnswer answer);

// The answer of a box closed without an answer, and of a box nobody is
// there to answer (a message box's default button; a dialog cancelled,
// since confirming a name or a printer nobody chose could start work).
DialogAnswer closingAnswer(const DialogRequest &request);
DialogAnswer defaultAnswer(const DialogRequest &request);
// A presenter's answer made sound for its request (see the invariants).
DialogAnswer settleAnswer(const DialogRequest &request, DialogAnswer answer);
// "message box", "file dialog", ...
std::string_view dialogKindName(DialogKind kind);
// One line naming the box for logs and test failures, e.g.
// message box "AP Posting" [question; &Yes &No]: "Update General Ledger?"
std::string describeDialog(const DialogRequest &request);
// How an answer reads in a log: "&Yes", "cancelled", "chose \"a.csv\"".
std::string describeAnswer(const DialogRequest &request, const DialogAnswer &answer);

} // namespace tevo

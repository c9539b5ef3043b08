// WindowManager: runs one window of a procedure: its life (Init, the event
// loop Ask, Kill), the closing buttons and the answer the window gives, and
// for an update form the insert, change or delete of the primary record.
//
// A procedure derives from it, overriding Init and Kill (each calling this
// class's first) and whichever Take* methods it needs, and calls Run():
//   - Run() = Init; Ask only when Init answered 0; Kill always; the answer
//     is Response, or Cancelled when none was set.
//   - Init names the procedure to the error manager (Errors and Procedure
//     set before it) and clears the response; Kill gives the error manager
//     back the name it had before (none for a procedure of its own
//     thread, the caller's for a form or pick list), lets the components go, saves
//     the window's place (only when Open opened it) and closes the window.
//   - Open(window) restores the window's place from the INI manager, under
//     the procedure's name, and opens it there (a frame with no place kept
//     opens maximised).
//   - A control carrying a standard action is carried out by TakeAccepted
//     (exit, print set-up, help); the view cuts, copies, pastes and
//     arranges the frame's windows itself.
//
// An update form (one with a Primary relation manager) works by Request:
//   - Insert: PrimeUpdate primes the record (auto-number, the file's and
//     the form's PrimeFields) on top of what the caller left in the buffer;
//     OK inserts it and ends with Completed.
//   - Change: OK updates the record in the buffer; Completed.
//   - Delete: PrimeUpdate asks for confirmation and deletes, asking
//     MayDelete inside the delete's frame; Completed only when deleted;
//     PrimeUpdate answers non-zero, so Init answers Notify and the window
//     is never shown.
//   - View: nothing is written; OK (when the form has one) ends Cancelled.
// Cancel, the close box and a program close on a form whose record changed
// ask first: Yes saves as OK would, Cancel keeps the window, No discards.
// Whenever the form ends without completing, the buffers of the primary
// file and of each AddUpdateFile are put back as they were when the window
// opened (the history copy), an auto-number the insert drew is given back,
// and VCRRequest is cleared, so the caller moves nowhere.
//
// Invariants: the loop ends only through SetResponse (a closing button, a
// completion) or a close that nobody refused; Kill runs once per Run.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/errorclass.h"
#include "framework/filemanager.h"
#include "framework/iniclass.h"
#include "framework/relationmanager.h"
#include "framework/requests.h"
#include "framework/windowcomponent.h"

namespace tevo {

class Window;
class ToolbarClass;

// What the form does on OK, Delete and Cancel.
enum class InsertMode { None, Caller, Batch };   // Batch: insert, prime another, stay
enum class ChangeMode { None, Caller };
enum class DeleteMode { None, Confirm, NoConfirm };
enum class CancelMode { Close, AskWhenChanged };

class WindowManager : public ToolbarTarget {
public:
    explicit WindowManager(std::string procedure = {}) : Procedure(std::move(procedure)) {}
    virtual ~WindowManager() = default;
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    // --- life
    virtual int Init();
    virtual int Kill();
    void Open(Window &window);
    virtual int Run();
    // The update form that number names, for request; the framework's
    // calls nothing and answers Cancelled.
    virtual int Run(int number, int request);
    // The event loop: until the window closes, each event to TakeEvent.
    virtual void Ask();

    // --- the form's record
    // Before the window shows; non-zero means the window must not show.
    virtual int PrimeUpdate();
    // Defaults of a new record; the form's override.
    virtual void PrimeFields() {}
    // A delete's last word, asked inside the delete's frame once the user
    // has confirmed: a form whose record others may have come to refer to
    // while the confirmation waited answers false, and TellDeleteRefused
    // says why after the frame has let the database go.
    virtual bool MayDelete() { return true; }
    virtual void TellDeleteRefused() {}
    // Whether the buffers differ from the history copy.
    virtual bool Changed();

    // --- events: Level::Benign carries on, anything else ends the loop
    virtual int TakeEvent();
    virtual int TakeAccepted();
    virtual int TakeSelected();
    virtual int TakeNewSelection();
    virtual int TakeCompleted();
    // A field event (control non-zero), before the kind-specific ones;
    // non-zero ends the loop.
    virtual int TakeFieldEvent();
    // An event of the window itself.
    virtual int TakeWindowEvent();
    // A toolbar request on a form (toolbar.h).
    bool TakeToolbar(int code) override;

    // --- what the window holds
    void SetAlerts();
    // Controls into their variables, then each component's Update.
    void Update();
    // Each component's Reset, then every control displayed again.
    void Reset(bool force = false);
    // Ends the window with this answer.
    void SetResponse(int response);

    void AddItem(ToolbarClass &toolbar);
    // A button that closes the window with response.
    void AddItem(int control, int response);
    void AddItem(WindowComponent &component);
    // A file whose buffer the form changes, kept in the history copy.
    void AddUpdateFile(FileManager &file);

    Window *GetWindow() const { return window_; }

    // --- settings
    std::string Procedure;          // names the procedure to errors and the INI file
    int Request = tevo::Request::None;
    int OriginalRequest = tevo::Request::None;
    int Response = tevo::Response::None;
    int FirstField = 0;             // 0: the window's first field that takes input (Window::firstInput)
    int OkControl = 0;
    int CancelControl = 0;          // set by AddItem(control, Cancelled)
    RelationManager *Primary = nullptr;
    ErrorClass *Errors = nullptr;
    INIClass *INIMgr = nullptr;
    std::int32_t *VCRRequest = nullptr;   // the thread's, hooked by the procedure
    bool FilesOpened = false;
    bool Opened = false;
    bool Batch = false;             // batch processing: a view keeps OK and the cancel query
    InsertMode InsertAction = InsertMode::Caller;
    ChangeMode ChangeAction = ChangeMode::Caller;
    DeleteMode DeleteAction = DeleteMode::Confirm;
    CancelMode CancelAction = CancelMode::AskWhenChanged;

protected:
    // Saves the window's place (when Open opened it) and closes the window
    // before Kill, for a procedure whose window goes before its work ends
    // (a report's progress window before the preview). Kill does it too.
    void CloseWindow();
    // Cancel pressed, or a close asked: the cancel query, then the ending.
    // False when the window stays open.
    bool TakeCancel();
    // What OK's completion does per request; Level::Benign when the
    // window may end.
    int Complete();
    void TakeHistory();
    void RestoreHistory();

private:
    std::vector<FileManager *> historyFiles();
    void discard();
    int standardAction(int action);
    void selectFirstField();
    void placeWindow(bool save);

    Window *window_ = nullptr;
    ToolbarClass *toolbar_ = nullptr;
    std::map<int, int> closers_;                 // control -> response
    std::vector<WindowComponent *> components_;
    std::vector<FileManager *> updateFiles_;
    std::vector<FileManager::Snapshot> history_;
    bool ending_ = false;                        // SetResponse asked the close
    bool closing_ = false;                       // a close event is being handled
    bool batchInserted_ = false;                 // a batch insert stored a record
    bool killed_ = false;
    std::string callerName_;                     // the name errors had before Init
};

} // namespace tevo

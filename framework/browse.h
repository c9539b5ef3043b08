// BrowseClass: a list window's list over a view: one page of the view in
// the row queue, the sort order of the selected tab, the locators, the
// Select/Insert/Change/Delete buttons and the update form they call.
//
// A procedure derives from it when it needs to (ResetSort for its tabs,
// SetQueueRecord for values computed per row) and wires it as the window
// components of windowcomponent.h are wired: Init adds the list to the
// window manager, and AddToolbarTarget to the toolbar.
//
// Invariants:
//   - the queue holds at most PageRows consecutive rows of the view, read
//     with keyset reads from a row's position, never counted or skipped
//     over: opening, paging and locating cost the same whatever the size
//     of the file; Positions()[i] is where row i+1 stands in the view;
//   - the list's selection is a row of the queue, or 0 only when the view
//     shows no row;
//   - reading pages never changes the record buffers of the procedure: the
//     primary buffer changes only by UpdateBuffer (the highlighted row's
//     record, fetched again by its primary key), PrimeRecord and the form;
//   - Select is shown, enabled and the default button only in a pick list
//     (request Select) while the list has rows; otherwise hidden (HideSelect)
//     and disabled;
//   - with editors added (AddEditControl), Insert and Change edit the row
//     in place and write it through the relation manager; no form is
//     called for them;
//   - a list opened for viewing never calls its form; every form call is
//     followed by a refresh positioned on the record the form left in the
//     buffer, and repeated while the form leaves a move in VCRRequest.
//   - the popup's Select, Insert, Change and Delete lead it and are the only
//     entries the browse enables or acts on; any other entry acts through
//     the event it posts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/eipmanager.h"
#include "framework/locator.h"
#include "framework/popup.h"
#include "framework/viewmanager.h"
#include "framework/windowcomponent.h"

namespace tevo {

class Queue;
class ToolbarClass;
class Window;
class WindowManager;

class BrowseClass : public ViewManager, public WindowComponent, public ToolbarTarget {
public:
    static constexpr int kDefaultPageRows = 20;

    // list: the list control; positionField: the queue's VIEWPOSITION field;
    // the list is added to the window manager as a component.
    void Init(int list, std::string_view positionField, const ViewDef &view, Queue &queue,
              RelationManager *relate, WindowManager &window);
    void Kill() override;

    // A field of the view's files shown in (or kept hidden by) a queue field.
    void AddField(std::string_view source, std::string_view queueField);
    void AddToolbarTarget(ToolbarClass &toolbar);
    // An editor for list column `column` (from 1): Insert and Change then
    // edit the row in the list's cells instead of calling the form (free:
    // the list deletes the editor). The first call makes the list's
    // edit-in-place manager.
    void AddEditControl(EditClass *editor, int column, bool free = false);
    // A field of the view and the queue field (index in the layout) it fills.
    struct FieldPair {
        FieldRef source;
        int queueField = -1;
    };
    const std::vector<FieldPair> &Pairs() const { return fields_; }
    // The edit-in-place manager; nullptr until AddEditControl.
    EIPManager *EditInPlace() const { return eip_.get(); }

    // The order of the selected tab; the framework's keeps the current one.
    // Each refills the page when the order changed (or force).
    int ResetSort(bool force) override;
    int SetSort(int order, bool force = false);
    // While not 0, a Reset keeps this order rather than the tab's (the
    // column the user sorts the list by).
    int KeptOrder = 0;

    // The queue's buffer from the record buffers, for the row just read.
    virtual void SetQueueRecord();

    // --- the window component
    bool TakeEvent(const Event &e) override;
    void Reset(bool force) override;
    using ViewManager::Reset;
    void Update() override { UpdateBuffer(); }
    void SetAlerts() override;

    // The highlighted row's record into the buffers (the primary fetched
    // again by its primary key, each joined file by its join); false when
    // there is no row or the record is gone.
    bool UpdateBuffer();
    // The list, the Select button and the scroll position shown again.
    void UpdateWindow();
    // The highlight moved: the buttons follow it.
    void TakeNewSelection();
    // The update form for a request (Insert, Change, Delete, View), with the
    // navigation loop; the form's answer (Cancelled when none was called).
    int Ask(int request);
    // The scroll thumb dragged to `percent`: the page from the first row at
    // the step class's value for it (the last page after the last row).
    void TakeScrollDrag(int percent);
    // Select in a pick list: the highlighted record stays in the buffer and
    // the window ends with Completed.
    void TakeSelect();

    bool TakeToolbar(int code) override;
    // Moves by a VCR code (First .. PageDown); false when the highlight
    // stayed on the same row.
    bool Move(int code);
    // The page from the first row at or after `from` (nullptr: the first
    // row of the view), the highlight on it.
    void ShowFrom(const ViewPosition *from);
    // The page around the record in the primary buffer, the highlight on it
    // (or on the row that took its place in the view).
    void ShowBufferRecord(std::int64_t rowidHint = 0);

    // --- what the list shows
    int Rows() const;
    int Selected() const;
    const std::vector<ViewPosition> &Positions() const { return positions_; }
    // The highlighted row's place in the view by the step class (0..100),
    // -1 without a step class: the scroll bar's thumb.
    int ScrollPosition() const { return scrollPosition_; }
    PopupClass &Popup() { return popup_; }
    // The popup at screen pixel (x, y), at the pointer for (0, 0): the
    // browse enables its own entries (Select, Insert, Change, Delete) as
    // their buttons and acts on them when chosen; any other entry is left
    // as its owner set it and acts through the event it posts.
    void ShowPopup(int x = 0, int y = 0);
    // Runs when a right click or the menu key is about to show the popup,
    // so the owner of added entries brings them up to date for that click;
    // nullptr for none.
    void SetPopupHook(std::function<void()> hook) { popupHook_ = std::move(hook); }

    // --- settings
    int ListControl = 0;
    int SelectControl = 0;
    int InsertControl = 0;
    int ChangeControl = 0;
    int DeleteControl = 0;
    bool HideSelect = true;
    int AskProcedure = 0;      // the number the window's Run(number, request) calls; 0 = no form
    int PageRows = 0;          // rows of a page; 0 = as many as the list shows (20 for a list with no height)
    bool PopupOn = true;
    bool WaitCursorOn = true;  // the wait cursor while a page is read

protected:
    Window *window() const;

private:
    friend class BrowseEIPManager;

    int pageRows() const;
    bool takeBuffer();
    // The rows shown read again from the first, the highlight kept.
    void refreshInPlace();
    // Rebuilds the queue from `from` forward (inclusive), filling a short
    // page from before it; the row of `from` (or the first after it).
    int fill(const ViewPosition *from, bool inclusive);
    // The position `rows` rows before `from` (or the end), as far as the view
    // goes; invalid when there is none.
    ViewPosition positionBefore(const ViewPosition *from, int rows);
    void select(int row);
    void showLast();
    void locateWith(LocatorClass &locator, int result);
    bool takeKey(int key);
    // A key typed on the list for the current order's entry locator: the
    // locator's text grows (or loses its last character) and is located.
    bool typeInto(EntryLocatorClass &entry, int key);
    // The current order's step locator starts its spelling again.
    void forgetSpelling();
    bool canAsk(int control) const;
    int primaryKey() const;
    void fetchJoins();
    ViewPosition bufferPosition(std::int64_t rowidHint);

    ViewDef def_;
    Queue *queue_ = nullptr;
    WindowManager *wm_ = nullptr;
    int positionField_ = -1;
    int markField_ = -1;
    std::vector<FieldPair> fields_;
    std::vector<ViewPosition> positions_;
    PopupClass popup_;
    std::function<void()> popupHook_;
    bool started_ = false;
    bool bufferTaken_ = false;   // the last UpdateBuffer found the record
    int scrollPosition_ = -1;
    std::unique_ptr<EIPManager> eip_;
};

} // namespace tevo

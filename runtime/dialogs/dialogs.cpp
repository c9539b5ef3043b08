// The dialog service: the current presenter, the table of boxes waiting for
// their answers, and the wait of a logical thread for one of them.
#include "runtime/dialogs/dialogs.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>

#include "runtime/dialogs/cursor.h"
#include "runtime/dialogs/dialogs_headless.h"
#include "runtime/dialogs/message_services.h"
#include "runtime/threads/threads.h"

namespace tevo {

namespace {

ServiceSlot<DialogPresenter, HeadlessPresenter> &slot()
{
    static ServiceSlot<DialogPresenter, HeadlessPresenter> s;
    return s;
}

// Boxes open on logical threads, by ticket, with the answer once it came.
struct Waiting {
    int thread = 0;
    std::optional<DialogAnswer> answer;
};

struct Table {
    std::mutex mutex;
    std::map<DialogTicket, Waiting> boxes;
    std::atomic<DialogTicket> next{1};
};

Table &table()
{
    static Table t;
    return t;
}

// One box open on this logical thread. Leaving the scope before its answer
// was taken (a CloseDown, or the fiber unwound at the scheduler's end)
// forgets it, so a late answer is dropped, and withdraws it.
class OpenBox {
public:
    OpenBox(std::shared_ptr<DialogPresenter> presenter, int thread)
        : presenter_(std::move(presenter)), ticket_(table().next++)
    {
        Table &t = table();
        std::lock_guard<std::mutex> hold(t.mutex);
        t.boxes[ticket_].thread = thread;
    }

    ~OpenBox()
    {
        {
            Table &t = table();
            std::lock_guard<std::mutex> hold(t.mutex);
            if (t.boxes.erase(ticket_) == 0)
                return;
        }
        try {
            presenter_->withdraw(ticket_);
        } catch (...) {
            // A presenter that fails to take its box away must not stop the
            // thread; whatever it still sends for the ticket is dropped.
        }
    }

    OpenBox(const OpenBox &) = delete;
    OpenBox &operator=(const OpenBox &) = delete;

    DialogTicket ticket() const { return ticket_; }

    // The answer, once delivered; the box is then done with.
    std::optional<DialogAnswer> take()
    {
        Table &t = table();
        std::lock_guard<std::mutex> hold(t.mutex);
        auto it = t.boxes.find(ticket_);
        if (it == t.boxes.end() || !it->second.answer)
            return std::nullopt;
        std::optional<DialogAnswer> a = std::move(it->second.answer);
        t.boxes.erase(it);
        return a;
    }

private:
    std::shared_ptr<DialogPresenter> presenter_;
    DialogTicket ticket_;
};

DialogAnswer waitOnThisThread(const std::shared_ptr<DialogPresenter> &presenter, const DialogRequest &request)
{
    std::optional<DialogAnswer> closed;
    DialogTicket ticket = 0;
    auto isAnswer = [&ticket](const Event &e) { return e.code == event::DialogAnswer && e.parameter == ticket; };
    {
        OpenBox box(presenter, THREAD());
        ticket = box.ticket();
        presenter->open(request, ticket);
        for (;;) {
            std::optional<Event> e = nextEvent(
                [&](const Event &ev) { return ev.code == event::CloseDown || isAnswer(ev); });
            if (e && e->code == event::DialogAnswer) {
                if (std::optional<DialogAnswer> a = box.take())
                    return std::move(*a);
                continue;
            }
            if (e)
                break;
        }
        closed = closingAnswer(request);
        // The box is forgotten and withdrawn here, before the close goes on.
    }
    // An answer that crossed the close on its way is dropped with its event.
    nextEvent(isAnswer, 0);
    // The loop beneath must see the close as well.
    postEvent(0, Event{.code = event::CloseDown});
    return std::move(*closed);
}

} // namespace

std::shared_ptr<DialogPresenter> installDialogPresenter(std::shared_ptr<DialogPresenter> presenter)
{
    return slot().install(std::move(presenter));
}

std::shared_ptr<DialogPresenter> dialogPresenter() { return slot().get(); }

DialogAnswer askDialog(const DialogRequest &request)
{
    std::shared_ptr<DialogPresenter> presenter = dialogPresenter();
    NormalCursorHold normal;
    Scheduler *s = Scheduler::instance();
    DialogAnswer answer = s && s->inLogicalThread() ? waitOnThisThread(presenter, request)
                                                    : presenter->answerNow(request);
    return settleAnswer(request, std::move(answer));
}

bool deliverDialogAnswer(DialogTicket ticket, DialogAnswer answer)
{
    int thread = 0;
    {
        Table &t = table();
        std::lock_guard<std::mutex> hold(t.mutex);
        auto it = t.boxes.find(ticket);
        if (it == t.boxes.end() || it->second.answer)
            return false;
        it->second.answer = std::move(answer);
        thread = it->second.thread;
    }
    return postEvent(thread, Event{.code = event::DialogAnswer, .parameter = ticket});
}

} // namespace tevo

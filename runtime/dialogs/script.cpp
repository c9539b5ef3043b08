// The scripted presenter.
#include "runtime/dialogs/script.h"

#include <algorithm>
#include <cstdio>

namespace tevo {

namespace {

// Answers dialog requests from a prepared list instead of asking a user. Both ways in, open and
// answerNow, go through arrive, which records the request, looks for the first matching
// expectation and settles on an answer, a hold or a problem. A held request waits in open_ until
// answerOpen or withdraw takes it out. The lists share one mutex, which is released before the
// problem handler or deliverDialogAnswer is called, so either may call back into the presenter.
bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

bool matches(const BoxMatch &m, const DialogRequest &r)
{
    // An empty text or caption is found in any string, so it accepts every request of the right
    // kind.
    return m.kind == r.kind && contains(r.message.text, m.text) && contains(r.title, m.caption);
}

bool showsButton(const DialogRequest &r, int b)
{
    std::vector<int> set = buttonsOf(r.message.buttons);
    return std::find(set.begin(), set.end(), b) != set.end();
}

// The member pointer picks the one field to fill; the others keep the defaults of DialogAnswer.
template <class T>
DialogAnswer confirmedWith(T DialogAnswer::*field, T value)
{
    DialogAnswer a;
    a.confirmed = true;
    a.*field = std::move(value);
    return a;
}

std::string describeMatch(const BoxMatch &m)
{
    std::string out(dialogKindName(m.kind));
    if (!m.caption.empty())
        out += " with caption \"" + m.caption + "\"";
    if (!m.text.empty())
        out += " with text \"" + m.text + "\"";
    return out;
}

} // namespace

DialogAnswer pressed(int b) { return confirmedWith(&DialogAnswer::button, b); }

DialogAnswer chosenFile(std::string name) { return confirmedWith(&DialogAnswer::file, std::move(name)); }

DialogAnswer chosenPrinter(PrintSettings settings)
{
    return confirmedWith(&DialogAnswer::printer, std::move(settings));
}

DialogAnswer chosenFont(FontSpec font) { return confirmedWith(&DialogAnswer::font, std::move(font)); }

DialogAnswer chosenColour(long colour) { return confirmedWith(&DialogAnswer::colour, colour); }

DialogAnswer cancelled() { return DialogAnswer{}; }

ScriptPresenter::ScriptPresenter(ProblemHandler onProblem) : onProblem_(std::move(onProblem)) {}

void ScriptPresenter::expect(BoxMatch match, DialogAnswer answer)
{
    std::lock_guard<std::mutex> hold(mutex_);
    expected_.push_back({std::move(match), std::move(answer)});
}

void ScriptPresenter::expectMessage(std::string textPart, int b, std::string captionPart)
{
    expect(BoxMatch{DialogKind::Message, std::move(textPart), std::move(captionPart)}, pressed(b));
}

void ScriptPresenter::hold(BoxMatch match)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The missing answer is what tells arrive to leave the box open.
    expected_.push_back({std::move(match), std::nullopt});
}

// Gives nullopt in one case only: the matching expectation is a hold and canHold is true. That is
// why answerNow, which passes false, can dereference the result unchecked.
std::optional<DialogAnswer> ScriptPresenter::arrive(const DialogRequest &r, bool canHold)
{
    std::string trouble;
    std::optional<DialogAnswer> answer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shown_.push_back(r);
        auto it = std::find_if(expected_.begin(), expected_.end(),
                               [&](const Expected &e) { return matches(e.match, r); });
        if (it == expected_.end()) {
            trouble = "unexpected " + describeDialog(r);
        } else if (!it->answer && !canHold) {
            // The expectation is not erased here, so it can still match a later box, and
            // problems() lists it as never shown until then.
            trouble = "held box asked for at once (not on a logical thread): " + describeDialog(r);
        } else {
            answer = it->answer;
            expected_.erase(it);
            if (!answer)
                return std::nullopt;
            // Only message boxes have buttons to check. The test ignores confirmed, so a
            // cancelled() answer is judged by its default button as well.
            if (r.kind == DialogKind::Message && !showsButton(r, answer->button))
                trouble = "answered with a button it does not show (" + std::to_string(answer->button) +
                          "): " + describeDialog(r);
        }
    }
    if (trouble.empty())
        return answer;
    // Called after the lock is released, because problem locks mutex_ itself and a std::mutex
    // cannot be locked twice by one thread.
    problem(std::move(trouble));
    return closingAnswer(r);
}

void ScriptPresenter::problem(std::string text)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stored before the handler runs, so a handler that calls problems() already finds this
        // entry.
        problems_.push_back(text);
    }
    if (onProblem_) {
        onProblem_(text);
    } else {
        text = "tevo: script: " + text + "\n";
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
}

void ScriptPresenter::open(const DialogRequest &request, DialogTicket ticket)
{
    if (std::optional<DialogAnswer> a = arrive(request, true)) {
        deliverDialogAnswer(ticket, std::move(*a));
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Only from here can answerOpen find the box; between arrive and this line it returns false
    // for it.
    open_.push_back({ticket, request});
}

DialogAnswer ScriptPresenter::answerNow(const DialogRequest &request) { return *arrive(request, false); }

void ScriptPresenter::withdraw(DialogTicket ticket)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A ticket that is not in the list, such as one already answered, changes nothing.
    std::erase_if(open_, [&](const Open &o) { return o.ticket == ticket; });
}

bool ScriptPresenter::answerOpen(const BoxMatch &match, DialogAnswer answer)
{
    DialogTicket ticket = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = std::find_if(open_.begin(), open_.end(), [&](const Open &o) { return matches(match, o.request); });
        if (it == open_.end())
            return false;
        ticket = it->ticket;
        // Removed under the same lock that found it, so two threads cannot both answer one box. It
        // is gone from open_ whatever the delivery returns.
        open_.erase(it);
    }
    return deliverDialogAnswer(ticket, std::move(answer));
}

std::size_t ScriptPresenter::openBoxes() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return open_.size();
}

std::vector<DialogRequest> ScriptPresenter::shown() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return shown_;
}

std::string ScriptPresenter::problems() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::string out;
    for (const std::string &p : problems_)
        out += p + "\n";
    // Unused holds are listed too, but a box still waiting in open_ is not, since its expectation
    // was used.
    for (const Expected &e : expected_)
        out += "never shown: " + describeMatch(e.match) + "\n";
    return out;
}

} // namespace tevo

// The presenter of tests and scripted runs: boxes are answered from a list
// of expected boxes, and every box shown is recorded so that a test can
// say what the user was told.
//
// An expected box names its kind and parts of its text and caption (empty
// parts match anything). It either carries an answer, given as soon as
// the box opens, or is held open until answerOpen gives one, so a test can
// answer boxes of several threads in any order.
//
// Invariants:
// - Each expectation is used once, by the first box that matches it, in
//   the order the expectations were given.
// - A box nobody expected, or answered with a button it does not show, is
//   a problem: it is reported at once (the problem handler; stderr by
//   default) with its text, kept for problems(), and answered as closed,
//   so the code under test goes on instead of hanging.
// - Safe from any OS thread.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/dialogs/dialogs.h"

namespace tevo {

struct BoxMatch {
    BoxMatch(DialogKind k = DialogKind::Message, std::string textPart = {}, std::string captionPart = {})
        : kind(k), text(std::move(textPart)), caption(std::move(captionPart))
    {
    }
    DialogKind kind;
    std::string text;     // part of a message box's text
    std::string caption;  // part of the caption or title
};

// Answers for scripts.
DialogAnswer pressed(int button);
DialogAnswer chosenFile(std::string name);
DialogAnswer chosenPrinter(PrintSettings settings);
DialogAnswer chosenFont(FontSpec font);
DialogAnswer chosenColour(long colour);
DialogAnswer cancelled();

class ScriptPresenter : public DialogPresenter {
public:
    using ProblemHandler = std::function<void(const std::string &)>;
    explicit ScriptPresenter(ProblemHandler onProblem = {});

    // A box answered as soon as it opens.
    void expect(BoxMatch match, DialogAnswer answer);
    void expectMessage(std::string textPart, int button, std::string captionPart = {});
    // A box left open until answerOpen.
    void hold(BoxMatch match);

    // Answers the oldest open box that matches; false when none does.
    bool answerOpen(const BoxMatch &match, DialogAnswer answer);
    std::size_t openBoxes() const;

    // Every box shown so far, in order.
    std::vector<DialogRequest> shown() const;
    // The problems so far and the expectations still unused, one a line;
    // empty when the script went as planned.
    std::string problems() const;

    void open(const DialogRequest &request, DialogTicket ticket) override;
    void withdraw(DialogTicket ticket) override;
    DialogAnswer answerNow(const DialogRequest &request) override;

private:
    struct Expected {
        BoxMatch match;
        std::optional<DialogAnswer> answer;  // none: held open
    };
    struct Open {
        DialogTicket ticket;
        DialogRequest request;
    };

    // Records request and finds its answer; nullopt = hold it open.
    std::optional<DialogAnswer> arrive(const DialogRequest &request, bool canHold);
    void problem(std::string text);

    ProblemHandler onProblem_;
    mutable std::mutex mutex_;
    std::vector<Expected> expected_;
    std::vector<Open> open_;
    std::vector<DialogRequest> shown_;
    std::vector<std::string> problems_;
};

} // namespace tevo

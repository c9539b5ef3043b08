// The headless presenter: default answers, told on stderr.
#include "runtime/dialogs/dialogs_headless.h"

#include <cstdio>

namespace tevo {

DialogAnswer HeadlessPresenter::answerNow(const DialogRequest &request)
{
    DialogAnswer a = defaultAnswer(request);
    // The whole line is built first and then written in one call.
    std::string line = "tevo: " + describeDialog(request) + " -> " + describeAnswer(request, a) +
                       " (nobody to ask)\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return a;
}

void HeadlessPresenter::open(const DialogRequest &request, DialogTicket ticket)
{
    // The answer is delivered before open returns, which works because the waiting thread records
    // its ticket before it calls open.
    deliverDialogAnswer(ticket, answerNow(request));
}

} // namespace tevo

// The cheque run with the posting it hands its accepted attempt to:
// checkRun() (payables/procedures.h) is this run with postCheques, so a
// caller or a test can see exactly what a run asks to post.
#pragma once

#include <functional>
#include <span>

#include "payables/check_posting.h"

namespace tevo::tevopays {

// Posts the cheques of the accepted attempt; true when committed.
using ChequePosting = std::function<bool(std::span<const PrintedCheck>)>;

void checkRun(const ChequePosting &post);

} // namespace tevo::tevopays

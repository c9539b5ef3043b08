// RecordList: a list of the records of one per-thread file in one key's
// order, with its update form, as tevoutil's maintenance lists are built
// (MaintainPaymentTerms, MaintainBankAccounts, BrowseUsers).
//
// A list is one table row (RecordListSpec): the procedure and its window's
// module, the file, the key, the field the step locator types into, the
// fields shown in column order and the update form. The row queue is
// derived from the file's own layout (listRowLayout, dictionary/pick_list.h):
// those fields, then MARK and VIEWPOSITION, which the list keeps for itself.
//
// Invariants (besides BrowseClass's):
//   - Add, Edit and Delete call the form through the update-form protocol
//     with the record in the thread's buffer; a list opened to view
//     (request 6) calls no form and its Add, Edit and Delete do nothing;
//   - opened to pick (request 4) Select leaves the highlighted record in the
//     buffer and answers 1, Close answers 2; otherwise Close answers 1;
//   - the file is open from Init to Kill, and closed by Kill only when Init
//     opened it.
#pragma once

#include <span>
#include <string_view>

#include "dictionary/file_ids.h"
#include "framework/browse.h"
#include "framework/locator.h"
#include "runtime/values/queue.h"
#include "utilities/utility_window.h"

namespace tevo::tevoutil {

struct RecordListSpec {
    std::string_view procedure;
    std::string_view module;
    FileId file;
    KeyId key;
    std::string_view locatorField;
    std::span<const std::string_view> fields;   // the columns, in order
    ProcedureCall form = nullptr;
    bool openRelated = false;                   // open the files related to `file` too
};

class RecordList : public UtilityWindow {
public:
    explicit RecordList(const RecordListSpec &spec);

    int Init() override;
    int Kill() override;

    BrowseClass list;

private:
    const RecordListSpec &spec_;
    Queue rows_;
    StepLocatorClass locator_;
};

} // namespace tevo::tevoutil

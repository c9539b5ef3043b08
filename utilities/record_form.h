// RecordForm: the update form of one record of a per-thread file, called
// by its list through the update-form protocol (GlobalRequest 1 insert,
// 2 change, 3 delete, 6 view; the record in the thread's buffer).
//
// The window's fields are the thread's buffer; the framework completes the
// request on OK (insert or change through the file's relation manager; a
// delete is confirmed and done before any window shows) and puts the
// buffer back when the form ends without completing. The caption follows
// the request; on a change the key entry, when the form names one, can be
// neither typed in nor tabbed to; a view shows the record and its OK
// closes, writing nothing (answer 2).
#pragma once

#include "dictionary/file_ids.h"
#include "utilities/form_rules.h"
#include "utilities/utility_window.h"

namespace tevo::tevoutil {

class RecordForm : public UtilityWindow {
public:
    RecordForm(std::string procedure, std::string_view module, FileId file, FormCaptions captions,
               std::string_view keyEntry = {});

    int Init() override;
    int Kill() override;
    int TakeAccepted() override;

private:
    FileId file_;
    FormCaptions captions_;
    std::string keyEntry_;
};

} // namespace tevo::tevoutil

// RecordForm: the update form of one record of a per-thread file, called
// by its list through the update-form protocol (GlobalRequest 1 insert,
// 2 change, 3 delete, 6 view; the record in the thread's buffer), whatever
// library the form belongs to.
//
// The window's fields are the thread's buffer; the framework completes the
// request on OK (insert or change through the file's relation manager; a
// delete is confirmed and done before any window shows) and puts the
// buffer back when the form ends without completing. The caption follows
// the request; on a change the key entries the form names can be neither
// typed in nor tabbed to, so a record keeps the identity others refer to
// it by; a view shows the record and its OK closes, writing nothing
// (answer 2). A delete of a record that one of the form's references
// finds in use (dictionary/references.h) is refused with the message and
// answers 2: asked before the confirmation, so nobody confirms a delete
// that cannot be done, and asked again inside the delete's frame, since
// another user may have come to refer to the record meanwhile. A form
// with checks of its own adds them through referenced().
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/defined_window.h"
#include "dictionary/file_ids.h"
#include "dictionary/references.h"

namespace tevo {

struct FormCaptions {
    std::string_view adding;     // request 1
    std::string_view changing;   // request 2
};
inline constexpr std::string_view kViewCaption = "View Record";

// The caption for a request: adding (1), changing (2), "View Record" (6);
// empty for any other request, which leaves the window's own caption.
std::string_view formCaption(const FormCaptions &captions, int request);

class RecordForm : public DefinedWindow {
public:
    RecordForm(std::string procedure, const LibraryModule &library, std::string_view module, FileId file,
               FormCaptions captions, std::initializer_list<std::string_view> keyEntries = {},
               std::span<const Reference> references = {});

    int Init() override;
    int Kill() override;
    int PrimeUpdate() override;
    int TakeAccepted() override;
    bool MayDelete() override;
    void TellDeleteRefused() override;

protected:
    // Whether references find the record in use, remembering what was
    // found for TellDeleteRefused, which tells it through owner in the
    // words of refusal (the referential-integrity message when empty).
    bool referenced(FileManager &owner, std::span<const Reference> references, std::string_view refusal = {});

    FileId file_;

private:
    FormCaptions captions_;
    std::vector<std::string> keyEntries_;
    std::span<const Reference> references_;
    FileManager *refusedBy_ = nullptr;
    ReferenceFound found_;
    std::string refusal_;
};

} // namespace tevo

// The records of other files that refer to a record, for the forms that
// must not delete a record in use. The dictionary's relations are declared
// without restrictions (deleting through a relation manager leaves the
// related records alone), so a form that keeps the books whole asks first.
//
// A reference is data: the referring file, its key whose first components
// are the link fields (or kFileOrder, read through the whole file, for a
// small file with no such key) and the link pairs, each a field of the
// record itself and the field of the referring file that must equal it
// ("COA:ACCOUNTNUMBER" with "NTN:ACCOUNTNUMBER"). Through a key, values
// match as the relation manager's links do (framework/relationmanager.h);
// through the file, as a filter compares them (text with its case), which
// the file's driver decides without reading every record.
//
// findReference, with the record in the calling thread's buffer of its
// file: the first reference that finds a referring record, told nowhere
// yet, so that a delete can look again inside its own frame and tell the
// user only once the frame has let the database go. A referring file that
// cannot be read is reported where the read fails and answers Failed, so
// nothing is deleted on a guess. Every buffer is left as it was.
// tellReferenced tells what was found through `owner`'s error manager as
// the referential-integrity refusal of a delete (naming the referring
// file), or, when the form gives its own words as `refusal`, in a message
// box with those words; None and Failed tell nothing more.
// refuseIfReferenced is the two at once, true for anything but None.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "dictionary/file_ids.h"
#include "framework/filemanager.h"

namespace tevo {

struct ReferenceLink {
    std::string_view field;       // of the record itself
    std::string_view referring;   // of the referring file
};

struct Reference {
    static constexpr int kFileOrder = -1;

    FileId file;
    int key;   // its place in the declaration, or kFileOrder
    std::span<const ReferenceLink> links;
};

struct ReferenceFound {
    enum What { None, Referring, Failed };
    What what = None;
    std::string file;   // the referring file as shown, and its key
    std::string key;    // (empty when read in file order)
};

ReferenceFound findReference(std::span<const Reference> references);
void tellReferenced(FileManager &owner, const ReferenceFound &found, std::string_view refusal = {});
bool refuseIfReferenced(FileManager &owner, std::span<const Reference> references, std::string_view refusal = {});

} // namespace tevo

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
// refuseIfReferenced, with the record in the calling thread's buffer of
// its file: the first reference that finds a referring record is reported
// through `owner`'s error manager as the referential-integrity refusal of
// a delete (naming the referring file) and answers true; a referring file
// that cannot be read is reported and also answers true, so nothing is
// deleted on a guess. Every buffer is left as it was. A form that tells
// the refusal in its own words gives them as `refusal`: a record found is
// then told in a message box with those words instead.
#pragma once

#include <span>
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

bool refuseIfReferenced(FileManager &owner, std::span<const Reference> references, std::string_view refusal = {});

} // namespace tevo

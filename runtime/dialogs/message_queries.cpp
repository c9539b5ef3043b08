// The delete confirmation and the cancel query, with their wording.
#include "runtime/dialogs/message_queries.h"

#include "runtime/dialogs/message.h"

namespace tevo {

// No is both the default and the closing answer of this set, so only an actual Yes confirms.
bool confirmDelete()
{
    return MESSAGE("Are you sure you want to delete the highlighted record?", "Confirm Delete",
                   MessageIcon::Question, button::YesNo, button::No) == button::Yes;
}

ChangesChoice askAboutChanges()
{
    switch (MESSAGE("This record has been changed.|Do you want to save the changes?", "Record Changed",
                    MessageIcon::Question, button::YesNoCancel, button::Yes)) {
    case button::Yes:
        return ChangesChoice::Save;
    case button::No:
        return ChangesChoice::Discard;
    // Cancel lands here, and it is also the closing answer, so a box closed by a program close
    // neither saves nor discards.
    default:
        return ChangesChoice::Keep;
    }
}

} // namespace tevo

// Captions by request, terms priming and checked one-byte entries.
#include "utilities/form_rules.h"

#include "dictionary/globals.h"
#include "runtime/dialogs/message.h"
#include "runtime/values/checked.h"
#include "utilities/dates.h"

namespace tevo {

std::string_view formCaption(const FormCaptions &captions, int request)
{
    switch (request) {
    case Request::Insert: return captions.adding;
    case Request::Change: return captions.changing;
    case Request::View: return kViewCaption;
    default: return {};
    }
}

void primeTerms(TERMSRecord &terms) { terms.CALCULATEDFROM = std::string_view(&kFromInvoiceDate, 1); }

std::string byteRangeMessage(std::string_view what)
{
    return std::string(what) + " must be a whole number from 0 to 255.";
}

bool acceptByte(std::uint8_t &field, long long value, std::string_view what)
{
    if (assignChecked(field, value))
        return true;
    MESSAGE(byteRangeMessage(what), {}, MessageIcon::Exclamation);
    return false;
}

} // namespace tevo

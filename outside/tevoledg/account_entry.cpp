// The account entries of forms (see account_entry.h).
#include "outside/tevoledg/account_entry.h"

#include <stdexcept>

#include "outside/tevoledg/tevoledg.h"

namespace tevo::tevoledg {

// Sends the entry's bound number through ValidateGeneralLedger, then stores and redisplays the
// answer; a refused 500 comes back as 0.
bool checkAccountEntry(Window &w, int feq, std::optional<std::uint8_t> mode)
{
    Control &c = w.at(feq);
    if (!c.field.valid())
        throw std::logic_error("account entry " + c.label + " of " + w.procedure() + " is bound to nothing");
    const auto typed = std::int32_t(c.field.number().toInt64());
    const std::int32_t answer = ValidateGeneralLedger(typed, mode);
    c.field.set(Value(answer));
    w.display(feq);
    if (answer == typed)
        return true;
    // With mode 1 a different answer is an account picked from the chart, not a refusal, so the
    // selection is left alone.
    if (!mode)
        w.select(feq);
    return false;
}

} // namespace tevo::tevoledg

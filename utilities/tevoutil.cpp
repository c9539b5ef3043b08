// tevoutil's frame, built when the library loads.
#include "utilities/tevoutil.h"

#include "dictionary/file_ids.h"
#include "outside/tevobank/tevobank.h"
#include "outside/tevoledg/tevoledg.h"

namespace tevo::tevoutil {

namespace {

[[maybe_unused]] LibraryFrame &loaded = frame();

} // namespace

LibraryFrame &frame()
{
    static LibraryFrame f(".\\tevoutil.INI", {FileId::Bank, FileId::Central, FileId::NOMCOA, FileId::SYSDATA,
                                               FileId::SYSNUMB, FileId::TERMS, FileId::TaxRates, FileId::Trans,
                                               FileId::Users});
    return f;
}

void INIT(ErrorClass *errors, INIClass *ini)
{
    if (!frame().firstInit(errors, ini))
        return;
    tevoledg::INIT(errors, ini);
    tevobank::INIT(errors, ini);
}

void KILL()
{
    if (!frame().firstKill())
        return;
    tevoledg::KILL();
    tevobank::KILL();
}

} // namespace tevo::tevoutil

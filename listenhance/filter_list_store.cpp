// The query editor's stored queries.
#include "listenhance/filter_list.h"

namespace tevo {

void cFilterList::InitIni(INIClass &store)
{
    ownIni_.reset();
    INIMGR = &store;
    DISPOSEINI = 0;
}

bool cFilterList::InitIni(std::string_view file, std::int32_t kind)
{
    auto ini = std::make_unique<INIClass>();
    ini->Init(file, kind, 0);
    ownIni_ = std::move(ini);
    INIMGR = ownIni_.get();
    DISPOSEINI = 1;
    return true;
}

void cFilterList::Save() {}
void cFilterList::SaveAs() {}
void cFilterList::AskQueryName() {}
int cFilterList::Load() { return 0; }

void cFilterList::Interface::Save(std::string_view) { owner_.Save(); }
void cFilterList::Interface::SaveAs(std::string_view) { owner_.SaveAs(); }
void cFilterList::Interface::Load(std::string_view) { owner_.Load(); }

} // namespace tevo

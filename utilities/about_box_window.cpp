// AboutBox: the product, its version and who to contact.
#include "utilities/setup_windows.h"
#include "utilities/utility_modules.h"
#include "utilities/utility_window.h"

namespace tevo::tevoutil {

namespace {

class AboutBoxWindow : public UtilityWindow {
public:
    AboutBoxWindow() : UtilityWindow("AboutBox", kAboutBoxModule, kPlainWindow) {}
    int Init() override
    {
        if (int r = UtilityWindow::Init(); r != Level::Benign)
            return r;
        AddItem(control("?Close"), closingAnswer());
        Open(w);
        return Level::Benign;
    }
};

} // namespace

void AboutBox() { runWindow<AboutBoxWindow>(); }

} // namespace tevo::tevoutil

// HtmlEditorClass's navigation history: UrlQ grows by each GoNavigate,
// CurrentUrlNo names the entry shown, and back, forward and refresh open
// the entries again (html_editor_class.h).
#include "windowaddons/htmleditor/html_editor_class.h"

#include "runtime/values/strfuncs.h"

namespace tevo {

void HtmlEditorClass::GoNavigate(std::string_view address)
{
    // A document opened here must not start another navigation inside this one.
    if (navigating_)
        return;
    navigating_ = true;
    UrlQ.buffer().Url = CLIP(address);
    UrlQ.add();
    CurrentUrlNo = std::int32_t(UrlQ.records());
    SetBaseUrl(address);
    OpenDocument(address, 1);
    if (EditMode == 1)
        SetEditMode(1);
    navigating_ = false;
}

void HtmlEditorClass::openCurrentEntry()
{
    if (CurrentUrlNo < 1 || !UrlQ.get(std::size_t(CurrentUrlNo)))
        return;
    const std::string url = UrlQ.buffer().Url.str();
    SetBaseUrl(url);
    OpenDocument(url, 1);
}

void HtmlEditorClass::GoBack()
{
    if (CurrentUrlNo <= 1)
        return;
    --CurrentUrlNo;
    openCurrentEntry();
}

void HtmlEditorClass::GoForward()
{
    if (CurrentUrlNo >= std::int32_t(UrlQ.records()))
        return;
    ++CurrentUrlNo;
    openCurrentEntry();
}

void HtmlEditorClass::Refresh()
{
    if (CurrentUrlNo > 0)
        openCurrentEntry();
}

} // namespace tevo

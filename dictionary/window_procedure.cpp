// The window procedures' part in the request/response protocol (see
// window_procedure.h).
#include "dictionary/window_procedure.h"

#include "dictionary/globals.h"

namespace tevo {

namespace {
// The members Request and Response hide the namespaces of the codes.
namespace Req = tevo::Request;
namespace Resp = tevo::Response;
} // namespace

int WindowProcedure::Init()
{
    Errors = errorsInUse_;
    INIMgr = iniInUse_;
    Request = GlobalRequest;
    if (int r = WindowManager::Init(); r != Level::Benign)
        return r;
    VCRRequest = &tevo::VCRRequest.get();
    GlobalRequest = Req::None;
    GlobalResponse = Resp::None;
    return Level::Benign;
}

int WindowProcedure::Run()
{
    const int response = WindowManager::Run();
    GlobalResponse = std::uint8_t(response);
    return response;
}

int WindowProcedure::Run(int number, int request)
{
    WindowManager::Run(number, request);
    if (Request == Req::View)
        return Resp::Cancelled;
    const auto form = forms_.find(number);
    if (form == forms_.end() || !form->second)
        return Resp::Cancelled;
    GlobalRequest = std::uint8_t(request);
    form->second();
    return GlobalResponse;
}

} // namespace tevo

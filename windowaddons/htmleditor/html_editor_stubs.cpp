// HtmlEditorClass's FTP, page-setup, printing and toolbar operations: empty
// until their own files replace them.
#include "windowaddons/htmleditor/html_editor_class.h"

namespace tevo {

// These bodies do nothing: they ignore their arguments, change no member and send nothing to the
// control. Those with a result return 0 at once, so a caller gets the same answer whatever file or
// folder it names. No state is kept between calls, so their order has no effect.
void HtmlEditorClass::UpdateFtpSettings() {}
std::uint8_t HtmlEditorClass::PutFtpFile(std::string_view, std::string_view) { return 0; }
std::uint8_t HtmlEditorClass::GetFtpFile(std::string_view, std::string_view) { return 0; }
std::uint8_t HtmlEditorClass::DeleteFtpFile(std::string_view) { return 0; }
std::int32_t HtmlEditorClass::ListFtpFiles(std::string_view, std::string_view) { return 0; }
std::uint8_t HtmlEditorClass::GetFtpInProgress() { return 0; }
void HtmlEditorClass::CancelFtpTransfer() {}
void HtmlEditorClass::BackupPageSetup() {}
void HtmlEditorClass::RestorePageSetup() {}
void HtmlEditorClass::ApplyPageSetup(std::string_view, std::string_view, std::string_view, std::string_view,
                                     std::string_view, std::string_view)
{
}
void HtmlEditorClass::PrintDocument(std::uint8_t, std::string_view) {}
void HtmlEditorClass::DisplayToolbarButtons() {}

} // namespace tevo

// HtmlEditorClass: the outside HTML editor control "rmpHTML.HTMLed" hosted
// through PelmorCommonClass and driven by call texts: its set-up, the keys
// it takes over (in the editor and in the window's other controls), the
// control's events, a navigation history, one operation per editing
// command, property setter and getter, document open and save, text and
// image insertion, find-and-replace over the HTML; FTP transfer, page
// setup, printing and the toolbar's hidden buttons.
//
// Files: html_editor_init.cpp (life cycle, overrides, focus),
// html_editor_keys.cpp (keys and events), html_editor_commands.cpp
// (commands, setters, getters), html_editor_history.cpp (navigation),
// html_editor_document.cpp (save, insertion, find-and-replace), the FTP,
// page-setup, printing and toolbar operations in files of their own.
//
// Invariants:
// - Every call into the control is a text handed to the base's
//   OcxDirectCommand, SetProperty or GetProperty; an argument placed in a
//   call text between double quotes has each inner '"' doubled (quoted()),
//   so no argument can end its quotes early.
// - UrlQ only grows; CurrentUrlNo is 0 or the position of an entry.
// - GoNavigate does not run inside itself (a document opened while it
//   runs cannot start another navigation).
// - RestorePageSetup writes only values BackupPageSetup read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/anyfield.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/queue.h"
#include "windowaddons/activexhost/pelmor_common.h"
#include "windowaddons/htmleditor/html_editor_records.h"

namespace tevo {

class HtmlEditorClass : public PelmorCommonClass {
public:
    HtmlEditorClass();               // Construct: both queues made empty
    ~HtmlEditorClass() override;     // Destruct: both queues freed

    // ---- fields, after the base's, in declaration order -------------------
    TypedQueue<HtmlFtpFile> FtpFilesQ;
    TypedQueue<HtmlUrl> UrlQ;
    std::uint8_t AllowNavigation = 0;
    std::int32_t CurrentCtrlHndl = 0;
    std::uint8_t CurrentInFocus = 0;
    std::int32_t CurrentUrlNo = 0;
    // Toolbar buttons to show (1) or hide (0), in the toolbar's order.
    std::uint8_t DisplayToggleView = 0;
    std::uint8_t DisplayPrint = 0;
    std::uint8_t DisplayCopy = 0;
    std::uint8_t DisplayCut = 0;
    std::uint8_t DisplayPaste = 0;
    std::uint8_t DisplayAlignLeft = 0;
    std::uint8_t DisplayAlignCenter = 0;
    std::uint8_t DisplayAlignRight = 0;
    std::uint8_t DisplayBold = 0;
    std::uint8_t DisplayItalic = 0;
    std::uint8_t DisplayUnderline = 0;
    std::uint8_t DisplayStrike = 0;
    std::uint8_t DisplayIndent = 0;
    std::uint8_t DisplayUnindent = 0;
    std::uint8_t DisplayFont = 0;
    std::uint8_t DisplaySpellCheck = 0;
    std::uint8_t DisplayUndo = 0;
    std::uint8_t DisplayRedo = 0;
    std::uint8_t DisplayHyperlink = 0;
    std::uint8_t DisplayImage = 0;
    std::uint8_t DisplayRemoteImage = 0;
    std::uint8_t DisplayNumberList = 0;
    std::uint8_t DisplayBulletList = 0;
    std::uint8_t DisplayTable = 0;
    std::uint8_t DisplayHr = 0;
    std::uint8_t DisplayForm = 0;
    std::uint8_t DisplayTextBox = 0;
    std::uint8_t DisplayTextArea = 0;
    std::uint8_t DisplayFileField = 0;
    std::uint8_t DisplayHiddenField = 0;
    std::uint8_t DisplayImageField = 0;
    std::uint8_t DisplayCheckBox = 0;
    std::uint8_t DisplayDropList = 0;
    std::uint8_t DisplayCmdButton = 0;
    std::uint8_t DisplaySubmitButton = 0;
    std::uint8_t DisplayResetButton = 0;
    std::uint8_t DisplayRadio = 0;
    std::uint8_t EditMode = 0;
    AnyField FtpHost;
    AnyField FtpUser;
    AnyField FtpPassword;
    AnyField FtpInitDir;
    std::uint8_t FtpTransferType = 0;
    // A port of 0 to 65535, sent unsigned.
    std::uint16_t FtpPort = 0;
    std::uint8_t FtpPassive = 0;
    AnyField FtpProxyBypassList;
    AnyField FtpProxyServer;
    AnyField FtpSaveToUrl;
    std::uint8_t FtpShowDialog = 0;
    std::uint8_t FtpUploadAllImages = 0;
    std::uint8_t IgnoreNextAlert = 0;
    std::uint8_t PageSetupOverride = 0;
    CString<101> PageSetupHeader;
    CString<101> PageSetupFooter;
    CString<101> PageSetupMarginTop;
    CString<101> PageSetupMarginBottom;
    CString<101> PageSetupMarginLeft;
    CString<101> PageSetupMarginRight;
    std::int32_t StorageVariable = 0;

    // ---- the base's virtuals this class overrides (html_editor_init.cpp,
    // html_editor_keys.cpp)
    void EventFunc(int reference, std::int32_t control, std::int32_t eventId) override;
    void Init() override;
    void Kill() override;
    void ProcessShortcutKey(std::int32_t keyCode) override;
    void PropChange(std::int32_t control, std::string_view property) override;
    void TakeEvent(std::int32_t code) override;
    void TakeWindowEvent(Window &window) override;
    void InitPrepare(std::int32_t control) override;

    // ---- hooks for derived classes; nothing here
    virtual void AfterWindowOpen();
    virtual void BaseUrlChanged(std::string_view address);
    virtual void WebNavigate(std::string_view address, std::string_view second);

    // ---- focus and keys (html_editor_keys.cpp)
    void SetCurrentFocus(std::uint8_t inEditor, std::int32_t control);
    std::int32_t CalcNextCtrl(std::int32_t control, std::int16_t direction);
    // Writes a non-empty file name to "LocalizationFile".
    void ApplyLanguageRsc(std::string_view file);

    // ---- commands without arguments (html_editor_commands.cpp)
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void ToggleStrikethrough();
    void ToggleNumericalList();
    void ToggleBulletList();
    void Indent();
    void Unindent();
    void JustifyLeft();
    void JustifyCenter();
    void JustifyRight();
    void ChangeFont();
    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void SpellCheck();
    void InsertTable();
    void InsertLink();
    void InsertHorizontalLine();
    void InsertForm();
    void ScrollToTop();
    void ScrollToBottom();
    void RevertToOriginal();
    void StopNavigation();

    // ---- commands with arguments (html_editor_commands.cpp,
    // html_editor_document.cpp)
    void SendCr(std::uint8_t value);
    void SelectText(std::uint32_t start, std::uint32_t end);
    void SelectAll();
    void OpenDocument(std::string_view file, std::uint8_t option = 0);
    // 1 when the save shows within TimeOutSave seconds (the named file
    // modified at or after the call; for no name, the document clean), else 0.
    std::uint8_t SaveDocument(std::string_view file, std::uint8_t option = 0);
    // No argument: the control asks for the file or address itself.
    void InsertImage(std::optional<std::string_view> file = std::nullopt);
    void InsertImageFromUrl(std::optional<std::string_view> address = std::nullopt);
    void InsertImageNoFtp(std::optional<std::string_view> file = std::nullopt);
    void InsertAtCursor_ReplaceSel(std::string_view text);
    void InsertAtCursor_BeforeSel(std::string_view text);
    void InsertAtCursor_AfterSel(std::string_view text);
    // Position "BEFORE" or "AFTER" (the default); any other does nothing.
    void InsertText(std::string_view text, std::optional<std::string_view> position = std::nullopt);
    // Every occurrence of find in the document's HTML, left to right, in
    // one write; nothing written when find is empty or not found.
    void FindReplace(std::string_view find, std::string_view replace);

    // ---- property setters (html_editor_commands.cpp)
    void SetEditMode(std::uint8_t mode);
    void SetDocumentHtml(std::string_view html);
    void SetDocumentTitle(std::string_view title);
    void SetBaseUrl(std::string_view address);
    void SetCssText(std::string_view css);
    void SetCssHttp(std::uint8_t on);
    void SetLocalImageStore(std::string_view folder);
    void SetSelectionBorderColour(std::string_view colour);
    void SetSelectionBorderWidth(std::uint8_t width);
    void SetSelectionBorderStyle(std::uint8_t style);
    void SetBorderStyle(std::uint8_t style);
    void SetHighlightDomSel(std::uint8_t on);
    void SetHighlightDomSelOnClick(std::uint8_t on);
    void SetEnterAsBreak(std::uint8_t on);
    void SetConvertUnicodeChrs(std::uint8_t on);
    void ShowFormToolbar(std::uint8_t on);
    void ShowFormattingToolbar1(std::uint8_t on);
    void ShowFormattingToolbar2(std::uint8_t on);
    void ShowDomToolbar(std::uint8_t on);
    void ShowDocBackgroundImage(std::uint8_t on);

    // ---- property getters (html_editor_commands.cpp)
    std::string GetDocumentHtml();
    std::string GetAllHtml();
    std::string GetDocumentText();
    std::string GetDocumentTitle();
    std::string GetBaseUrl();
    std::string GetCssText();
    std::string GetDomObject();
    std::string GetSelectionBorderColour();
    std::int32_t GetSelectionBorderWidth();
    std::int32_t GetSelectionBorderStyle();
    std::int32_t GetBorderStyle();
    std::uint8_t GetCssHttp();
    std::uint8_t GetConvertUnicodeChrs();
    std::uint8_t GetHighlightDomSel();
    std::uint8_t GetHighlightDomSelOnClick();
    std::uint8_t IsDirty();
    std::uint8_t GetEditMode();

    // ---- navigation (html_editor_history.cpp)
    void GoNavigate(std::string_view address);
    void GoBack();
    void GoForward();
    void Refresh();

    // ---- FTP (the control transfers; the class sends its settings and calls)
    void UpdateFtpSettings();
    std::uint8_t PutFtpFile(std::string_view name1, std::string_view name2);
    std::uint8_t GetFtpFile(std::string_view name1, std::string_view name2);
    std::uint8_t DeleteFtpFile(std::string_view name);
    std::int32_t ListFtpFiles(std::string_view path, std::string_view second = {});
    std::uint8_t GetFtpInProgress();
    void CancelFtpTransfer();

    // ---- page setup and printing
    void BackupPageSetup();
    void RestorePageSetup();
    void ApplyPageSetup(std::string_view header, std::string_view footer, std::string_view marginTop,
                        std::string_view marginBottom, std::string_view marginLeft, std::string_view marginRight);
    void PrintDocument(std::uint8_t mode, std::string_view printer = {});

    // ---- toolbar
    void DisplayToolbarButtons();

    // x between double quotes, each '"' inside it doubled.
    static std::string quoted(std::string_view x);

protected:
    // BackupPageSetup has read the six values since construction.
    bool pageSetupSaved_ = false;

private:
    // Sends a method call (OcxDirectCommand, value omitted).
    void command(std::string_view call);
    // Writes a BYTE property as its decimal number.
    void setByte(std::string_view property, std::uint8_t value);
    // Reads a property as a number truncated toward zero (not a number: 0).
    std::int32_t getWhole(std::string_view property);
    // Reads a property as a flag: 1 when its number is not zero.
    std::uint8_t getFlag(std::string_view property);
    // One of the seven keys the editor acts on (Ctrl+A, C, V, X, Y, Z,
    // Enter) carried out in the editor; false for any other key.
    bool editorKey(std::int32_t keyCode);
    // The "InsertAtCursor(" call with the caller's text as one argument.
    void insertAtCursor(std::string_view text, int where);
    // An image call: name omitted, or quoted; the current directory kept.
    void imageCall(std::string_view method, std::optional<std::string_view> name);
    // Sets the base address and opens history entry CurrentUrlNo, when there is one.
    void openCurrentEntry();

    bool navigating_ = false;        // GoNavigate runs
    // A field-selected event or an editor's click has told where the focus
    // is; until then a key acts where the caller's window has its focus.
    bool focusFollowed_ = false;
};

} // namespace tevo

// HtmlEditorWindow (see html_editor_window.h).
#include "windowaddons/htmleditor/html_editor_window.h"

#include <filesystem>
#include <string>
#include <utility>

#include "framework/windowmanager.h"
#include "runtime/dialogs/message.h"
#include "runtime/dialogs/standard.h"
#include "runtime/system/paths.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"
#include "windowaddons/activexhost/pelmor_common.h"
#include "windowaddons/htmleditor/html_editor_class.h"

namespace tevo {

namespace hw = html_editor_window;

namespace {

// The editor fills the client area: the window's size in dialog units.
Rect editorPlace(const Window &w)
{
    return {0, 0, int(w.prop(0, Prop::Width).number().toInt64()), int(w.prop(0, Prop::Height).number().toInt64())};
}

class HtmlEditorWindowManager : public WindowManager {
public:
    HtmlEditorWindowManager(HtmlEditorClass &editor, std::string file)
        : WindowManager(std::string(kHtmlEditorProcedure)), editor_(editor), file_(std::move(file))
    {
    }

    // Opens the window's first file once the editor is there: a name that
    // does not exist yet is a new document of that name.
    void openFirst()
    {
        if (file_.empty() || !fileExists(file_)) {
            showFile();
            return;
        }
        const std::string file = std::exchange(file_, {});
        open(file);
    }

    int TakeAccepted() override
    {
        Window &w = *GetWindow();
        const int f = w.field();
        if (f == w.feq(hw::kOpen))
            chooseAndOpen();
        else if (f == w.feq(hw::kSave))
            save();
        else if (f == w.feq(hw::kSaveAs))
            saveAs();
        else if (f == w.feq(hw::kPrint))
            editor_.PrintDocument(1);   // the print dialog first
        else if (f == w.feq(hw::kPdf))
            exportPdf();
        else if (f == w.feq(hw::kClose))
            w.post(event::CloseWindow);
        else
            return WindowManager::TakeAccepted();
        return Level::Benign;
    }

    int TakeWindowEvent() override
    {
        Window &w = *GetWindow();
        const int code = w.event().code;
        if (code == event::Sized || code == event::DoResize || code == event::OpenWindow)
            follow(w);
        if ((code == event::CloseWindow || code == event::CloseDown) && !mayClose()) {
            w.keepOpen();
            return Level::Benign;
        }
        return WindowManager::TakeWindowEvent();
    }

private:
    void showFile() { GetWindow()->setProp(0, Prop::Text, htmlEditorTitle(file_)); }

    void follow(Window &w)
    {
        const Rect at = editorPlace(w);
        if (editor_.ResizeBox > 0)
            w.place(editor_.ResizeBox, at);
        w.place(w.feq(hw::kEditor), at);
    }

    bool mayClose()
    {
        if (editor_.IsDirty() == 0)
            return true;
        switch (MESSAGE(saveChangesQuestion(file_), kHtmlEditorCaption, MessageIcon::Question, button::YesNoCancel,
                        button::Yes)) {
        case button::Yes:
            return save();
        case button::No:
            return true;
        default:
            return false;
        }
    }

    // True when the document is in the file the user chose; a failed save
    // has told why (the control says so naming the file).
    bool saveTo(const std::string &file)
    {
        if (editor_.SaveDocument(file, 0) == 0)
            return false;
        file_ = file;
        showFile();
        return true;
    }

    bool save() { return file_.empty() ? saveAs() : saveTo(file_); }

    bool saveAs()
    {
        std::string name = file_;
        if (!fileDialog("Save As", name, hw::kHtmlMasks, fileflag::Save))
            return false;
        return saveTo(name);
    }

    void chooseAndOpen()
    {
        if (editor_.IsDirty() != 0 && !mayClose())
            return;
        std::string name = file_;
        if (fileDialog("Open", name, hw::kHtmlMasks))
            open(name);
    }

    // The control says why when a file cannot be read, and then keeps its
    // base address: only an address it took names the window's file.
    void open(const std::string &file)
    {
        editor_.OpenDocument(file, 0);
        if (editor_.GetBaseUrl() == file)
            file_ = file;
        showFile();
    }

    void exportPdf()
    {
        std::string name;
        if (!fileDialog("Export to PDF", name, hw::kPdfMasks, fileflag::Save))
            return;
        editor_.GetProperty("Export_PDF(" + HtmlEditorClass::quoted(name) + ")");
    }

    HtmlEditorClass &editor_;
    std::string file_;
};

} // namespace

std::string htmlEditorTitle(std::string_view file)
{
    std::string title(kHtmlEditorCaption);
    if (!file.empty())
        title += " - " + std::filesystem::path(file).filename().string();
    return title;
}

std::string saveChangesQuestion(std::string_view file)
{
    if (file.empty())
        return "The document has been changed.|Do you want to save the changes?";
    return "The document " + std::string(file) + " has been changed.|Do you want to save the changes?";
}

void HtmlEditorWindow(std::string_view file)
{
    Window w(windowDef(kHtmlEditorModule, kHtmlEditorLabel), std::string(kHtmlEditorProcedure));
    HtmlEditorClass editor;
    HtmlEditorWindowManager wm(editor, std::string(file));
    PelmorWindowComponent host(editor, wm, std::string(hw::kEditor));
    wm.Init();
    wm.Open(w);
    wm.AddItem(host);
    // The component starts the editor at the loop's first Reset.
    wm.Reset(true);
    wm.openFirst();
    wm.Ask();
    wm.Kill();
}

} // namespace tevo

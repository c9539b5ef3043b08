// runHtmlEditor (see htmledit_program.h).
#include "shell/htmledit/htmledit_program.h"

#include <cstdio>

#include "dictionary/tevobase.h"
#include "windowaddons/htmleditor/html_editor_window.h"

namespace tevo::shell {

// Checks the arguments before LibraryStartup, so a refused call returns with nothing to shut down;
// otherwise the editor window runs between start-up and shut-down, with an empty name when no
// argument came.
int runHtmlEditor(const std::vector<std::string> &arguments)
{
    if (arguments.size() > 1) {
        std::fprintf(stderr, "%.*s\n", int(kHtmlEditUsage.size()), kHtmlEditUsage.data());
        return 2;
    }
    tevobase::LibraryStartup();
    HtmlEditorWindow(arguments.empty() ? std::string_view{} : std::string_view(arguments.front()));
    tevobase::LibraryShutdown();
    return 0;
}

} // namespace tevo::shell

// tevohtmledit's first logical thread: tevobase's start-up (which registers
// the controls installed in <program folder>/components, the HTML editor
// among them), the HTML editor's window until the user closes it, and
// tevobase's shut-down.
//
// The program takes one optional argument, the document to open (a name
// that does not exist yet is a new document of that name). More arguments
// open nothing: the usage goes to standard error and the answer is 2.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tevo::shell {

inline constexpr std::string_view kHtmlEditUsage = "usage: tevohtmledit [file]";

// The thread's body; answers the program's exit code.
int runHtmlEditor(const std::vector<std::string> &arguments);

} // namespace tevo::shell

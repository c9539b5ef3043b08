// The standard dialogs as procedures call them: file, printer (print set-up
// and page set-up), font and colour, over the dialog service.
//
// Invariants:
// - Each takes its value in and out by reference and changes it only when
//   the user confirmed the dialog; a cancelled dialog (or one withdrawn
//   by a program close) leaves it exactly as it was.
// - A chosen file name longer than the caller can hold is refused with a
//   message box, never cut.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/dialogs/dialogs.h"

namespace tevo {

// True when a file was chosen; name is then the chosen name.
bool fileDialog(std::string_view title, std::string &name, std::string_view masks = {}, int flags = 0,
                std::size_t maxLength = 0);

// The title defaults to "Print Setup" or "Page Setup" by form.
bool printerDialog(std::string_view title, PrinterForm form, PrintSettings &settings);

// The printer the program prints on until a print dialog chooses another:
// what the print set-up of a menu changes. Process-wide; a printer of ""
// is the system's default.
PrintSettings &programPrinter();

bool fontDialog(std::string_view title, FontSpec &font);

// colour = blue * 65536 + green * 256 + red.
bool colourDialog(std::string_view title, long &colour);

// One entry of a file dialog's list of masks: "Text Files|*.txt;*.csv".
// A pattern "*.*" means every file and becomes "*"; a text without a mask
// gets "*"; an empty list means every file.
struct FileMask {
    std::string text;
    std::vector<std::string> patterns;

    bool operator==(const FileMask &) const = default;
};
std::vector<FileMask> fileMasks(std::string_view masks);

} // namespace tevo

// The message box's translation file: its sections, keys and default
// values, and the captions of the standard buttons read from it.
//
// Invariants: the defaults are the file's only source of entries; a value
// present in the file (not blank) is never written over.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tevo {

struct TranslationEntry {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

// Every default entry, in the order they are written.
std::span<const TranslationEntry> translationDefaults();

// The key of standard button i (0 OK ... 7 Help) in "MessageBox_Buttons".
std::string_view buttonTranslationKey(int i);

// The caption of standard button i: from the translation file when one is
// named (its built-in caption when the entry is missing), else the built-in.
std::string translatedButtonCaption(std::string_view file, int i);

} // namespace tevo

// QuickWindowTranslator: the texts of an open window (caption, and each
// control's text, tooltip and status-bar message) replaced by translations
// from an INI file, and single texts translated for a procedure's own
// messages. With CreateDefault on, a text without a translation is written
// to the file as its own, so a translator gets a complete file to edit.
//
// File layout, for a window translated under section name S: "S_WIN" key
// "TEXT" the caption; "S_TEXT", "S_TIP", "S_MSG" keyed by control name the
// text, tooltip and message; "S_STR" the texts of TranslateString.
//
// Invariants:
// - Lookups go by control name (its alias, else its label without "?", cut
//   to 249 characters), never by text, so translating twice gives what
//   translating once gave; an empty value counts as missing.
// - An empty text is neither translated nor written; a control whose alias
//   is empty (an exception) is left alone; nothing is written for a
//   control with an alias.
// - A text the file cannot hold (a line break in it) is not written and
//   the file stays as it was; the control keeps its text either way.
// - Values are read and written as they stand, blanks around them kept.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/windows/props.h"

namespace tevo {

class IniFile;
class Window;

class QuickWindowTranslator {
public:
    struct ControlAlias {
        long Feq = 0;
        std::string Alias;   // empty: the control is an exception
    };

    static constexpr std::size_t kNameSize = 249;

    QuickWindowTranslator();
    ~QuickWindowTranslator();
    QuickWindowTranslator(const QuickWindowTranslator &) = delete;
    QuickWindowTranslator &operator=(const QuickWindowTranslator &) = delete;

    // The translation file; blank turns translation off.
    void Init(std::string_view iniFile);
    void SetCreateDefault(std::uint8_t on) { CreateDefault = on ? 1 : 0; }

    void TranslateWindow(Window &window, std::string_view section);
    // The thread's target window.
    void TranslateWindow(std::string_view section);
    // One control of the target window.
    void TranslateControl(std::string_view section, long feq);
    void TranslateProperty(std::string_view section, long feq, std::string_view controlName, Prop property,
                           std::string_view suffix);
    std::string TranslateString(std::string_view section, std::string_view key, std::string_view fallback);

    std::string GetControlName(long feq);
    // 1 when the control has an alias entry (an exception included).
    std::uint8_t ControlAliasExists(long feq) const;
    void AddControlAlias(long feq, std::string_view alias);
    void RemoveControlAlias(long feq);
    void AddException(long feq) { AddControlAlias(feq, {}); }

    std::string IniFileName;
    std::uint8_t CreateDefault = 0;
    std::vector<ControlAlias> Aliases;

private:
    const ControlAlias *aliasOf(long feq) const;
    // The translation under S_suffix, key; "" when there is none.
    std::string lookUp(std::string_view section, std::string_view suffix, std::string_view key) const;
    void store(std::string_view section, std::string_view suffix, std::string_view key, std::string_view value);

    std::unique_ptr<IniFile> ini_;
};

} // namespace tevo

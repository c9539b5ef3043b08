// What a message box is made of: its icon, its buttons as a bit mask, the
// buttons' captions, and the rules that pick the default button and the
// answer of a box that is closed without a button.
//
// Invariants:
// - A button set is a mask of the eight standard buttons; only the low
//   eight bits count, and an empty set means one OK button.
// - The default button and the closing answer are always buttons of the
//   set, so every answer a caller sees is a button it asked for.
// - Text is Latin-1; display text holds '\n' at each line break.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevo {

enum class MessageIcon { None, Information, Question, Exclamation, Stop, Asterisk };

namespace button {
constexpr int Ok = 1;
constexpr int Yes = 2;
constexpr int No = 4;
constexpr int Abort = 8;
constexpr int Retry = 16;
constexpr int Ignore = 32;
constexpr int Cancel = 64;
constexpr int Help = 128;

constexpr int OkCancel = Ok | Cancel;
constexpr int YesNo = Yes | No;
constexpr int YesNoCancel = Yes | No | Cancel;
constexpr int AbortRetryIgnore = Abort | Retry | Ignore;
constexpr int RetryCancel = Retry | Cancel;
} // namespace button

// Style bits of a message box.
constexpr int kMessageSelectable = 2;  // the text can be selected and copied

struct MessageBox {
    std::string text;  // display text: lines separated by '\n'
    MessageIcon icon = MessageIcon::None;
    int buttons = button::Ok;
    int defaultButton = 0;  // a button's bit; 0 = the first button
    int style = 0;
};

// The buttons a set asks for: its low eight bits, OK when it asks for none.
int effectiveSet(int set);
// The buttons of a set in display order (bit order), each one bit.
std::vector<int> buttonsOf(int set);
// The caption of one standard button ("OK", "&Yes", ...); "" for no button.
std::string_view buttonCaption(int button);
// The default: the highest bit of defaultButton that is in the set, or the
// set's first button.
int defaultButtonOf(const MessageBox &box);
// The answer of a box closed without a button (a program close, Esc):
// Cancel, else No, else Abort, else OK, else the set's first button.
int closingButtonOf(const MessageBox &box);
// The name of an icon ("none", "stop", ...), for logs.
std::string_view iconName(MessageIcon icon);
// The icon of that name (case ignored, trailing blanks not counted); none
// for a name that is no icon's.
std::optional<MessageIcon> iconNamed(std::string_view name);

// A caller's text as display text: each '|' and each CR LF, CR or LF
// becomes one line break.
std::string messageText(std::string_view text);
// The same without the '|' rule: texts that may hold a literal '|'.
std::string plainText(std::string_view text);

} // namespace tevo

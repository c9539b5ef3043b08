// The table from Qt's keys to virtual-key codes, and the modifiers added.
#include "runtime/qt/qt_keys.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <array>

#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

// Turns a Qt key or mouse button into one integer: a base code in the low bits with the modifiers
// as flag bits above it. A key event is unpacked into key and modifiers, the base code is looked
// up by range or table, and the modifier bits are added last. Zero means no code at every stage,
// and it is returned before modifiers are added. The functions keep no state, and the tables are
// compile-time constants.
struct KeyMapping {
    int qt;
    int code;
};

// Keys whose virtual-key code is not their character.
constexpr std::array kKeys{
    KeyMapping{Qt::Key_Backspace, key::Backspace},
    KeyMapping{Qt::Key_Tab, key::Tab},
    KeyMapping{Qt::Key_Backtab, key::Tab},   // Shift+Tab: Shift comes from the modifiers
    KeyMapping{Qt::Key_Clear, 0x0C},
    KeyMapping{Qt::Key_Return, key::Enter},
    KeyMapping{Qt::Key_Enter, key::Enter},
    KeyMapping{Qt::Key_Pause, 0x13},
    KeyMapping{Qt::Key_Escape, key::Esc},
    KeyMapping{Qt::Key_Space, key::Space},
    KeyMapping{Qt::Key_PageUp, key::PgUp},
    KeyMapping{Qt::Key_PageDown, key::PgDn},
    KeyMapping{Qt::Key_End, key::End},
    KeyMapping{Qt::Key_Home, key::Home},
    KeyMapping{Qt::Key_Left, key::Left},
    KeyMapping{Qt::Key_Up, key::Up},
    KeyMapping{Qt::Key_Right, key::Right},
    KeyMapping{Qt::Key_Down, key::Down},
    KeyMapping{Qt::Key_Print, key::PrintScreen},
    KeyMapping{Qt::Key_SysReq, key::PrintScreen},
    KeyMapping{Qt::Key_Insert, key::Insert},
    KeyMapping{Qt::Key_Delete, key::Delete},
    KeyMapping{Qt::Key_Help, 0x2F},
    KeyMapping{Qt::Key_Menu, 0x5D},
    KeyMapping{Qt::Key_Semicolon, 0xBA},
    KeyMapping{Qt::Key_Colon, 0xBA},
    KeyMapping{Qt::Key_Equal, 0xBB},
    KeyMapping{Qt::Key_Plus, 0xBB},
    KeyMapping{Qt::Key_Comma, 0xBC},
    KeyMapping{Qt::Key_Less, 0xBC},
    KeyMapping{Qt::Key_Minus, 0xBD},
    KeyMapping{Qt::Key_Underscore, 0xBD},
    KeyMapping{Qt::Key_Period, 0xBE},
    KeyMapping{Qt::Key_Greater, 0xBE},
    KeyMapping{Qt::Key_Slash, 0xBF},
    KeyMapping{Qt::Key_Question, 0xBF},
    KeyMapping{Qt::Key_QuoteLeft, 0xC0},
    KeyMapping{Qt::Key_AsciiTilde, 0xC0},
    KeyMapping{Qt::Key_BracketLeft, 0xDB},
    KeyMapping{Qt::Key_BraceLeft, 0xDB},
    KeyMapping{Qt::Key_Backslash, 0xDC},
    KeyMapping{Qt::Key_Bar, 0xDC},
    KeyMapping{Qt::Key_BracketRight, 0xDD},
    KeyMapping{Qt::Key_BraceRight, 0xDD},
    KeyMapping{Qt::Key_Apostrophe, 0xDE},
    KeyMapping{Qt::Key_QuoteDbl, 0xDE},
    // Shifted digits arrive as the characters they type (US layout).
    KeyMapping{Qt::Key_Exclam, '1'},
    KeyMapping{Qt::Key_At, '2'},
    KeyMapping{Qt::Key_NumberSign, '3'},
    KeyMapping{Qt::Key_Dollar, '4'},
    KeyMapping{Qt::Key_Percent, '5'},
    KeyMapping{Qt::Key_AsciiCircum, '6'},
    KeyMapping{Qt::Key_Ampersand, '7'},
    KeyMapping{Qt::Key_Asterisk, '8'},
    KeyMapping{Qt::Key_ParenLeft, '9'},
    KeyMapping{Qt::Key_ParenRight, '0'},
};

// The number pad's keys that differ from the main keyboard's.
constexpr std::array kPadKeys{
    KeyMapping{Qt::Key_Asterisk, 0x6A},
    KeyMapping{Qt::Key_Plus, 0x6B},
    KeyMapping{Qt::Key_Minus, 0x6D},
    KeyMapping{Qt::Key_Period, 0x6E},
    KeyMapping{Qt::Key_Slash, 0x6F},
};

// A linear search that returns the first match, so an earlier entry would win over a later
// duplicate. Since 0 reports a miss, no entry may map to 0. The size is a template parameter
// because the two tables differ in length.
template <std::size_t N>
int lookUp(const std::array<KeyMapping, N> &table, int qtKey)
{
    for (const KeyMapping &m : table)
        if (m.qt == qtKey)
            return m.code;
    return 0;
}

// The order matters: number pad keys are tried first because Qt gives them the same key values as
// the main keyboard and tells them apart only by the keypad modifier. Key_Asterisk is 0x6A on the
// pad but '8' off it.
int virtualKey(int qtKey, bool pad)
{
    if (pad) {
        // Pad 5 becomes 0x60 + 5 = 0x65, where the main keyboard's 5 stays 0x35.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return 0x60 + (qtKey - Qt::Key_0);
        // A pad key missing from this table, such as Enter, falls through to the main lookups.
        if (int code = lookUp(kPadKeys, qtKey))
            return code;
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;   // Qt's codes for these are their upper-case characters
    // Relies on both sequences being consecutive: F4 is key::F1 + 3.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return key::F1 + (qtKey - Qt::Key_F1);
    return lookUp(kKeys, qtKey);
}

// Expects a nonzero code whose modifier bits are free or already rightly set; OR makes setting one
// twice harmless. Ctrl+Shift+A is 65 + 0x200 + 0x100 = 833. Other modifiers, such as Meta and the
// keypad flag, leave no trace in the code.
int withModifiers(int code, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::ShiftModifier))
        code |= key::Shift;
    if (modifiers.testFlag(Qt::ControlModifier))
        code |= key::Ctrl;
    if (modifiers.testFlag(Qt::AltModifier))
        code |= key::Alt;
    return code;
}

} // namespace

int keyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const int vk = virtualKey(qtKey, modifiers.testFlag(Qt::KeypadModifier));
    // Without this return a lone Shift press would yield 0x100, a modifier with no key.
    if (vk == 0)
        return 0;
    // Backtab gets Shift even when the modifiers lack it, so it never reads as a plain Tab.
    return withModifiers(qtKey == Qt::Key_Backtab ? vk | key::Shift : vk, modifiers);
}

int keyCode(const QKeyEvent &e) { return keyCode(e.key(), e.modifiers()); }

int doubleClickCode(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const int code = button == Qt::LeftButton     ? key::MouseLeft
                     : button == Qt::RightButton  ? key::MouseRight
                     : button == Qt::MiddleButton ? key::MouseCenter
                                                  : 0;
    // Ctrl with a left double-click is 1 + 0x800 + 0x200 = 2561. The zero test comes first so that
    // an unmapped button does not turn into a bare key::Double.
    return code == 0 ? 0 : withModifiers(code | key::Double, modifiers);
}

int doubleClickCode(const QMouseEvent &e) { return doubleClickCode(e.button(), e.modifiers()); }

} // namespace tevo

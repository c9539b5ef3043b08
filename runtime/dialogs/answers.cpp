// The answers every presenter shares: a box closed unanswered, a box
// nobody is there to answer, an answer made sound for its box, and how a
// box and its answer read in a log.
#include "runtime/dialogs/dialogs.h"

#include <array>

namespace tevo {

namespace {

// A dialog left unconfirmed hands back exactly what it was given.
DialogAnswer unchanged(const DialogRequest &r)
{
    // The confirmed flag stays false and the button stays 0; a caller that needs other values sets
    // them afterwards.
    DialogAnswer a;
    a.file = r.file.name;
    a.printer = r.printer;
    a.font = r.font;
    a.colour = r.colour;
    return a;
}

// The set goes through buttonsOf, so an empty one counts as OK alone: inSet(0, 1) is true. Because
// b must equal one whole bit, 0 or a combined mask such as 6 never matches.
bool inSet(int set, int b)
{
    for (int x : buttonsOf(set))
        if (x == b)
            return true;
    return false;
}

// Each line break turns into '|', so that a message of several lines still takes a single line in
// a log.
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text)
        out += c == '\n' ? std::string("|") : std::string(1, c);
    return out + "\"";
}

// Indexed by the value of DialogKind, so the order here must follow the enum, and a new kind needs
// its name at the same place.
constexpr std::array<std::string_view, 5> kKindNames{"message box", "file dialog", "printer dialog",
                                                     "font dialog", "colour dialog"};

} // namespace

DialogAnswer closingAnswer(const DialogRequest &r)
{
    DialogAnswer a = unchanged(r);
    // The confirmed flag is left false here; settleAnswer sets it when this answer is passed
    // through it, since the closing button is always in the set.
    if (r.kind == DialogKind::Message)
        a.button = closingButtonOf(r.message);
    return a;
}

DialogAnswer defaultAnswer(const DialogRequest &r)
{
    DialogAnswer a = unchanged(r);
    if (r.kind == DialogKind::Message) {
        a.button = defaultButtonOf(r.message);
        a.confirmed = true;
    }
    return a;
}

DialogAnswer settleAnswer(const DialogRequest &r, DialogAnswer a)
{
    if (r.kind == DialogKind::Message) {
        // This also catches button 0, a box closed without a press. With Yes and No on offer (set
        // 6), an answer of 64 is replaced by No, 4.
        if (!inSet(r.message.buttons, a.button))
            return closingAnswer(r);
        a.confirmed = true;
        return a;
    }
    // Values a presenter filled in before the cancel are thrown away and rebuilt from the request.
    if (!a.confirmed)
        return unchanged(r);
    return a;
}

std::string_view dialogKindName(DialogKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

std::string describeDialog(const DialogRequest &r)
{
    std::string out(dialogKindName(r.kind));
    out += ' ';
    out += quoted(r.title);
    if (r.kind == DialogKind::Message) {
        out += " [";
        out += iconName(r.message.icon);
        out += ';';
        for (int b : buttonsOf(r.message.buttons)) {
            out += ' ';
            out += buttonCaption(b);
        }
        out += "]: ";
        out += quoted(r.message.text);
    } else if (r.kind == DialogKind::File) {
        out += " on ";
        out += quoted(r.file.name);
    }
    return out;
}

std::string describeAnswer(const DialogRequest &r, const DialogAnswer &a)
{
    // Message boxes are told by their button alone, without a look at the confirmed flag; button 0
    // reads as an empty string.
    if (r.kind == DialogKind::Message)
        return std::string(buttonCaption(a.button));
    if (!a.confirmed)
        return "cancelled";
    switch (r.kind) {
    case DialogKind::File:
        return "chose " + quoted(a.file);
    case DialogKind::Printer:
        return "chose printer " + quoted(a.printer.printer);
    case DialogKind::Font:
        return "chose font " + quoted(a.font.face) + " " + std::to_string(a.font.size);
    case DialogKind::Colour:
        return "chose colour " + std::to_string(a.colour);
    // Already handled above; listed so that the switch names every kind.
    case DialogKind::Message:
        break;
    }
    return "confirmed";
}

} // namespace tevo

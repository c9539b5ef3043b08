// Locators: what a list does with a typed value. Each positions the list's
// view on the first row at or after the value in the locator's field (a
// term of the sort order after its range); the list then shows the page
// from there. The window side (which control, which key) is the list's.
//
// Invariants: a locator never changes the view's order, range or filter;
// letters compare as the sort order's key compares them (a key that ignores
// case makes every locator ignore it); a value after the last row answers
// Notify and leaves Found as it was.
#pragma once

#include <string>
#include <string_view>

#include "framework/viewmanager.h"

namespace tevo {

class LocatorClass {
public:
    virtual ~LocatorClass() = default;

    // control: the locator entry or option (0 for none); field: the term it
    // positions by; noCase: a typed character matches either case.
    virtual void Init(int control, std::string_view field, bool noCase, ViewManager *view);

    // Positions on the first row at or after `value`: Benign with its
    // position in Found, Notify when there is none, Fatal after a reported
    // failure.
    int Locate(const Value &value);

    int Control = 0;
    std::string FreeElement;   // the field
    bool NoCase = false;
    ViewManager *View = nullptr;
    ViewPosition Found;
};

// A locator entry: the text accepted in it.
class EntryLocatorClass : public LocatorClass {
public:
    int TakeAccepted(std::string_view text);
    std::string Shadow;   // the text last located
};

// No control: characters typed one after another spell a text, and the
// list moves to the first row whose field begins with it, either case ("Mat"
// finds "Materials", not a row after "t"); a number field's rows are in
// number order, so there it moves to the first row at or after the number
// spelt. A character that leaves the text beginning no row (no row at or
// after the number) starts the text again from itself. The list forgets
// the text when its highlight moves another way (Restart).
class StepLocatorClass : public LocatorClass {
public:
    int TakeChar(char typed);
    void Restart() { Typed.clear(); }
    std::string Typed;   // the characters spelt so far

private:
    // The first row beginning with `text`, either case; failing that the
    // first row after the text in capitals. Found says whether one began
    // with it.
    int locateSpelt(const std::string &text, bool &found);
};

// An option (radios): the chosen radio's value.
class OptionLocatorClass : public LocatorClass {
public:
    int TakeChoice(std::string_view value);
};

} // namespace tevo

// The small procedure set of the window scenarios (a list of items over a
// queue, its update form, a pick list of terms, a frame with a menu), run
// headless and on screen alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/fields.h"

namespace tevo::scenario {

// One line per answer a list got from its form: "thread N got R for CODE".
std::vector<std::string> &answersLog();
void SelectTerms();
void UpdateItem();
void BrowseItems();
void MainFrame();
// "ITM:..." and "TER:..." as the current thread's record buffers.
FieldRef resolveRecordFields(std::string_view name);

} // namespace tevo::scenario

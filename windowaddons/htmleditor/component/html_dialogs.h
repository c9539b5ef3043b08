// The questions the HTML editor control asks its user: the rows and columns
// of a table, a link's address and text, an image's address. Each is a
// runtime window of the module "rmpHTML" (registered by registerHtmlDialogs,
// which the component library's entry calls), so the headless driver answers
// it as it answers any window.
//
// Invariants: each runs on the calling logical thread and answers nullopt
// when the user cancels or closes it; an answer is never half-filled (an
// empty address, or rows or columns below 1, keeps the window open with a
// message saying what is missing).
#pragma once

#include <optional>
#include <string>

namespace tevo::html {

constexpr const char *kDialogModule = "rmpHTML";

struct TableAnswer {
    int rows = 0;
    int columns = 0;
};
struct LinkAnswer {
    std::string address;
    std::string text;
};

void registerHtmlDialogs();

std::optional<TableAnswer> askTable();
std::optional<LinkAnswer> askLink(const std::string &selectedText);
std::optional<std::string> askImageAddress();

} // namespace tevo::html

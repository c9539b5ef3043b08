// The main frame's menu bar as one table of rows, and the menu controls
// built from it.
//
// Rows are in menu order, depth-first: a menu row opens a menu at its level
// and the rows after it with a deeper level are its items and submenus. An
// item either starts a procedure (named with its library) or carries out a
// standard action of the runtime. Invariants kept by the table (and checked
// by its tests):
//   - ten menus on the bar; 107 items start a procedure, each procedure
//     once; "About Tevo Accounts ..." starts AboutBox; 11 items are
//     standard actions;
//   - a row's label is unique in the frame: menus carry their declared
//     labels, an item that starts a procedure is "?" + the procedure's name,
//     a standard item a label of its own;
//   - the three menus the module flags may remove are labelled
//     ?GENERALLEDGER, ?RECEIVABLES and ?JOBCOSTING.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "runtime/windows/windef.h"

namespace tevo::shell {

enum class MenuRowKind { Menu, Item, Separator };

struct MenuRow {
    int level = 0;                  // 0 = a menu of the bar
    MenuRowKind kind = MenuRowKind::Item;
    std::string_view label{};       // "?GENERALLEDGER", "?BrowseJournals", "?Exit"
    std::string_view text{};        // "&Journal Entries"; "&&" is a literal "&"
    std::string_view procedure{};   // "" for menus, separators and standard actions
    std::string_view library{};     // the library that exports the procedure
    std::string_view msg{};         // status-bar text
    std::string_view help{};        // help keyword
    int action = 0;                 // stdaction:: of a standard item
};

std::span<const MenuRow> mainMenuRows();

// The rows that start a procedure, in table order ("About" included).
std::vector<const MenuRow *> procedureRows();
// The row with this label (case ignored); nullptr when none.
const MenuRow *findMenuRow(std::string_view label);

// The menu controls of the frame's definition, built from the rows.
std::vector<ControlDef> mainMenuBar();

// The labels of the menus the module flags remove.
inline constexpr std::string_view kJobCostingMenu = "?JOBCOSTING";
inline constexpr std::string_view kGeneralLedgerMenu = "?GENERALLEDGER";
inline constexpr std::string_view kReceivablesMenu = "?RECEIVABLES";
inline constexpr std::string_view kAboutItem = "?About";
inline constexpr std::string_view kExitItem = "?Exit";

} // namespace tevo::shell

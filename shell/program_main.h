// The program's start-up and shut-down: the three service objects every
// library uses after start-up, ProgramMain, and the first thread's body.
//
// ProgramMain, on the program's first logical thread: names the help file,
// initialises AppErrors, AppFuzzy (option 1 on, 2 off) and AppIni (on
// ".\tevomain.INI"), calls every library's INIT in the table's order with
// AppErrors and AppIni, runs MainMenu, waits until no procedure thread is
// left, calls every KILL in the same order, and kills AppIni and AppFuzzy.
// AppErrors is never killed. Nothing between the calls is tested.
#pragma once

#include <span>
#include <string_view>

#include "framework/errorclass.h"
#include "framework/fuzzy.h"
#include "framework/iniclass.h"
#include "runtime/threads/local.h"
#include "shell/libraries.h"

namespace tevo::shell {

extern ErrorClass AppErrors;
extern INIClass AppIni;
extern FuzzyClass AppFuzzy;
extern ThreadLocal<ErrorStatusClass> ThreadErrorStatus;

inline constexpr std::string_view kProgramIniFile = ".\\tevomain.INI";
inline constexpr std::string_view kHelpFile = "TEVOACC.HLP";

void ProgramMain(std::span<const LibraryEntry> libraries = programLibraries());

// The first thread's body: each library's start-up (the base library's
// first), ProgramMain, each library's shut-down in the reverse order.
void runProgram(std::span<const LibraryEntry> libraries = programLibraries());

} // namespace tevo::shell

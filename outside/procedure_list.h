// The two uses of a library's list of menu procedures (a macro
// LIB_MENU_PROCEDURES(X) that names each with X(name)): declaring them,
// and defining each as the notice that this system does not include the
// library (outside/notice_window.h), naming the ledger in `kLedger`.
#pragma once

#define TEVO_DECLARE_PROCEDURE(name) void name();
#define TEVO_DEFINE_NOT_INCLUDED(name) \
    void name() { ::tevo::showNotIncluded(#name, kLedger); }

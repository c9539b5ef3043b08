// WindowProcedure: the window manager every window procedure of the system
// derives from, so that it takes part in the request/response protocol of
// the library globals (globals.h). A procedure is called without
// arguments: its caller puts the request in GlobalRequest just before the
// call and reads the answer from GlobalResponse just after; the record
// travels in the thread's record buffer of the file concerned.
//
// What the base adds to WindowManager, and nothing more:
//   - Init takes GlobalRequest as the window's Request, gives the manager
//     the library's error and INI managers in use (its own, or those its
//     INIT adopted; read at each Init) under the procedure's name, runs the
//     framework's Init (answering at once when that fails, the globals
//     untouched), hooks the thread's VCRRequest and then sets GlobalRequest
//     and GlobalResponse to 0. A derived Init calls this one first;
//   - Run() leaves the window's answer (2 when none was set) in
//     GlobalResponse as well as returning it;
//   - Run(number, request), which a list calls for an insert, change or
//     delete with the record in the file's buffer, is the update-form
//     protocol: the framework's Run(number, request) (its answer
//     discarded); a window opened for viewing (request 6) answers 2 and
//     calls nothing; otherwise GlobalRequest := request, the update form
//     registered under `number` is called on this thread and its
//     GlobalResponse is the answer (2, and nothing called, for a number
//     with no form).
#pragma once

#include <map>
#include <string>

#include "framework/errorclass.h"
#include "framework/iniclass.h"
#include "framework/windowmanager.h"

namespace tevo {

// A window procedure, or a call of one with its arguments left out.
using ProcedureCall = void (*)();

class WindowProcedure : public WindowManager {
public:
    // errors and ini: the library's references to the managers it has in
    // use (tevobase::ErrorsInUse, tevobase::IniInUse), followed to their
    // current targets when Init runs.
    WindowProcedure(std::string procedure, ErrorClass *const &errors, INIClass *const &ini)
        : WindowManager(std::move(procedure)), errorsInUse_(errors), iniInUse_(ini)
    {
    }

    int Init() override;
    int Run() override;
    int Run(int number, int request) override;

    // The update form Run(number, request) calls under `number` (a list's
    // AskProcedure, 1 by convention).
    void SetUpdateForm(int number, ProcedureCall form) { forms_[number] = form; }

private:
    ErrorClass *const &errorsInUse_;
    INIClass *const &iniInUse_;
    std::map<int, ProcedureCall> forms_;
};

} // namespace tevo

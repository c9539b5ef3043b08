// Every page model a test prints, caught in place of the system's printers
// (runtime/qt/qt_print.h) while the object lives, each print answered as
// sent; the printers the program had are put back when it goes.
#pragma once

#include <string>
#include <vector>

#include "runtime/qt/qt_print.h"
#include "runtime/reports/page.h"

namespace tevo::testing {

struct CaughtPrints {
    std::vector<PageModel> printed;
    PrintSender before;

    CaughtPrints()
        : before(setPrintSender([this](const PageModel &m, const PrintJob &, std::string *) {
              printed.push_back(m);
              return true;
          }))
    {
    }
    ~CaughtPrints() { setPrintSender(before); }
    CaughtPrints(const CaughtPrints &) = delete;
    CaughtPrints &operator=(const CaughtPrints &) = delete;
};

} // namespace tevo::testing

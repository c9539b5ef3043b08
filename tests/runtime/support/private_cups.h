// A private CUPS daemon for the print tests (tools/cups-test-server.sh):
// started once per test suite, its PDF queue the default printer of the
// program (CUPS_SERVER), each job read back as the PDF the queue writes.
// Its PDF queue (cups-pdf) runs as root: without root rights the printing
// tests are skipped, saying so; any other start that fails (./test.sh
// installs CUPS and cups-pdf) fails them with the reason (`state`).
// The print client takes its server once per process, so a program with
// several printing suites shares one daemon (shared()).
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "runtime/dialogs/standard.h"
#include "support/needed_service.h"
#include "tests/runtime/support/report_pdftext.h"

namespace tevo::sample {

class PrivateCups {
public:
    // tests/runtime/support/ -> the source tree's root.
    static std::filesystem::path script()
    {
        return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "tools" /
               "cups-test-server.sh";
    }

    // Starts the daemon in a folder named after `name` and the process.
    void start(const std::string &name)
    {
        folder = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
        if (::geteuid() != 0) {
            state.cannot = "the private CUPS queue needs root rights (its PDF back end, cups-pdf, runs as root): "
                           "run ./test.sh as root to print on it";
            return;
        }
        const std::string command = "'" + script().string() + "' start '" + folder.string() + "' 2>&1";
        std::string out;
        if (FILE *pipe = ::popen(command.c_str(), "r")) {
            char buf[512];
            while (std::fgets(buf, sizeof buf, pipe))
                out += buf;
            if (::pclose(pipe) != 0)
                state.failed = "no private CUPS could be started: " + out;
        } else {
            state.failed = "cannot run " + script().string();
        }
        if (!state.running())
            return;
        for (const char *key : {"CUPS_SERVER=", "PRINTER=", "PDF_DIR="}) {
            const auto at = out.find(key);
            const auto end = out.find('\n', at);
            const std::string value = at == std::string::npos
                                          ? std::string()
                                          : out.substr(at + std::strlen(key), end - at - std::strlen(key));
            if (std::string(key) == "CUPS_SERVER=")
                ::setenv("CUPS_SERVER", value.c_str(), 1);
            else if (std::string(key) == "PRINTER=")
                printer = value;
            else
                pdfDir = value;
        }
        ensureGuiApp();
    }
    // The daemon of the whole test program: started on first use, stopped
    // when the program ends.
    static PrivateCups &shared(const std::string &name)
    {
        static PrivateCups *cups = [&name] {
            auto *c = new PrivateCups;
            c->start(name);
            std::atexit([] {
                if (cups->state.running())
                    cups->stop();
            });
            return c;
        }();
        return *cups;
    }

    void stop()
    {
        const std::string command = "'" + script().string() + "' stop '" + folder.string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "could not stop the private CUPS in %s\n", folder.c_str());
    }

    // The text of the next PDF the queue writes; "" when none is complete
    // within the time-out. The queue is another process: its file is looked
    // for until it is there. A file read is removed, as the queue names a
    // file after its job's title and writes the next job of that title
    // under the same name.
    std::string nextPdf()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            std::error_code ec;
            for (const auto &entry : std::filesystem::directory_iterator(pdfDir, ec)) {
                if (entry.path().extension() != ".pdf")
                    continue;
                const std::string text = pdfText(entry.path().string());
                if (pdfPages(text) > 0) {
                    std::filesystem::remove(entry.path(), ec);
                    return text;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return {};
    }

    // Submits a one-line text job titled `title` to the queue; its id (0
    // when refused, `said` what lp said).
    int submit(const std::string &title, std::string &said) const
    {
        const auto file = std::filesystem::temp_directory_path() / ("queue_job_" + std::to_string(::getpid()) + ".txt");
        {
            std::FILE *out = std::fopen(file.c_str(), "w");
            if (out) {
                std::fputs("A line to print\n", out);
                std::fclose(out);
            }
        }
        const std::string command = "lp -d " + printer + " -t " + title + " " + file.string() + " 2>&1";
        std::string out;
        if (FILE *pipe = ::popen(command.c_str(), "r")) {
            char buf[256];
            while (std::fgets(buf, sizeof buf, pipe))
                out += buf;
            ::pclose(pipe);
        }
        // "request id is tevo-pdf-7 (1 file(s))"
        const auto dash = out.find(printer + "-");
        std::filesystem::remove(file);
        said = command + ": " + out;
        return dash == std::string::npos ? 0 : std::atoi(out.c_str() + dash + printer.size() + 1);
    }
    // Asks until `done` holds, for at most 30 seconds: the queue is another
    // process, which nothing here can wait on.
    template <class Done>
    static bool waitUntil(Done done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done())
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return true;
    }
    // What the queue printed under `title` goes, so no other test reads it.
    void removePrinted(const std::string &title) const
    {
        std::error_code ec;
        for (const auto &entry : std::filesystem::directory_iterator(pdfDir, ec))
            if (entry.path().filename().string().find(title) != std::string::npos)
                std::filesystem::remove(entry.path(), ec);
    }

    std::filesystem::path folder;
    test::ServiceStart state;
    std::string printer, pdfDir;
};

// A fixture `Base` whose tests print on the program's shared queue (each
// failed or skipped as `state` says where it does not run); the queue is
// the program's printer while a test runs.
template <class Base>
struct PrintingOnPrivateCups : Base {
    static void SetUpTestSuite() { cups_ = &PrivateCups::shared("report_cups"); }
    void SetUp() override
    {
        Base::SetUp();
        if (::testing::Test::HasFatalFailure() || !test::needService(cups_->state))
            return;
        programPrinter().printer = cups_->printer;
    }
    void TearDown() override
    {
        programPrinter().printer.clear();
        Base::TearDown();
    }
    static inline PrivateCups *cups_ = nullptr;
};

} // namespace tevo::sample

// The text of a PDF file as pdftotext reads it, and a Qt GUI application
// for tests that draw with fonts (created once, offscreen).
#pragma once

#include <QGuiApplication>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tevo::sample {

// pdftotext -layout of `path`; "" when the tool fails. Pages are separated
// by form feeds.
inline std::string pdfText(const std::string &path)
{
    const std::string command = "pdftotext -layout '" + path + "' - 2>/dev/null";
    std::string out;
    if (FILE *pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buf;
        std::size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
            out.append(buf.data(), n);
        ::pclose(pipe);
    }
    return out;
}

inline int pdfPages(const std::string &text)
{
    int pages = 0;
    for (char c : text)
        pages += c == '\f';
    return pages;
}

inline void ensureGuiApp()
{
    if (QGuiApplication::instance())
        return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "report_test";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);   // lives for the whole test program
}

} // namespace tevo::sample

// The text and fonts of a PDF file as poppler's tools read them, and a Qt GUI application
// for tests that draw with fonts (created once, offscreen).
#pragma once

#include <QGuiApplication>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tevo::sample {

// What a command writes on standard output; "" when it cannot run.
inline std::string commandOutput(const std::string &command)
{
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

// pdftotext -layout of `path`; "" when the tool fails. Pages are separated
// by form feeds.
inline std::string pdfText(const std::string &path)
{
    return commandOutput("pdftotext -layout '" + path + "' - 2>/dev/null");
}

// The fonts a PDF file uses, as pdffonts lists them.
inline std::string pdfFonts(const std::string &path)
{
    return commandOutput("pdffonts '" + path + "' 2>/dev/null");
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

// The text, words and fonts of a PDF file as poppler's tools read them, and a Qt GUI
// application for tests that draw with fonts (created once, offscreen).
#pragma once

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// A word of a PDF as pdftotext places it: its page (from 1), its box in
// points from the page's top left, and its text.
struct PdfWord {
    int page = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string text;
};

// Every word of `path` (pdftotext -bbox); none when the tool fails.
inline std::vector<PdfWord> pdfWords(const std::string &path)
{
    std::vector<PdfWord> out;
    const std::string html = commandOutput("pdftotext -bbox '" + path + "' - 2>/dev/null");
    int page = 0;
    std::size_t at = 0;
    while (at < html.size()) {
        std::size_t end = html.find('\n', at);
        if (end == std::string::npos)
            end = html.size();
        const std::string line = html.substr(at, end - at);
        at = end + 1;
        if (line.find("<page ") != std::string::npos) {
            ++page;
            continue;
        }
        // <word xMin=".." yMin=".." xMax=".." yMax="..">text</word>, read by
        // hand: std::regex trips g++ 12's maybe-uninitialized warning in the
        // sanitizer build.
        double box[4] = {};
        std::size_t p = line.find("<word ");
        bool whole = p != std::string::npos;
        for (int i = 0; whole && i < 4; ++i) {
            static constexpr const char *names[4] = {"xMin=\"", "yMin=\"", "xMax=\"", "yMax=\""};
            p = line.find(names[i], p);
            if (p == std::string::npos) {
                whole = false;
                break;
            }
            p += std::string_view(names[i]).size();
            char *stop = nullptr;
            box[i] = std::strtod(line.c_str() + p, &stop);
            whole = stop != line.c_str() + p;
        }
        const std::size_t open = whole ? line.find('>', p) : std::string::npos;
        const std::size_t close = open == std::string::npos ? open : line.find("</word>", open);
        if (close == std::string::npos)
            continue;
        std::string text = line.substr(open + 1, close - open - 1);
        for (const auto &[entity, c] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                        {"&apos;", "'"}})
            for (std::size_t i = text.find(entity); i != std::string::npos; i = text.find(entity, i + 1))
                text.replace(i, std::string_view(entity).size(), c);
        out.push_back({page, box[0], box[1], box[2], box[3], text});
    }
    return out;
}

// A table on paper read under its headings (single words, left to right on
// one line): for each time the first heading is printed, up to `lines`
// lines below it (ending where the next line lies more than four heading
// heights lower), each cut into one cell per heading: the words whose
// middle lies between the heading's start and the next one's, joined by
// blanks. Words left of the first heading belong to no cell.
inline std::vector<std::vector<std::vector<std::string>>>
tablesUnder(const std::vector<PdfWord> &words, const std::vector<std::string> &headings, std::size_t lines)
{
    std::vector<std::vector<std::vector<std::string>>> out;
    for (const PdfWord &first : words) {
        if (first.text != headings.front())
            continue;
        std::vector<const PdfWord *> row{&first};
        for (std::size_t i = 1; i < headings.size(); ++i)
            for (const PdfWord &w : words)
                if (w.page == first.page && w.text == headings[i] && std::abs(w.y0 - first.y0) < 2
                    && w.x0 > row.back()->x0) {
                    row.push_back(&w);
                    break;
                }
        if (row.size() != headings.size())
            continue;
        // The tops of the lines below, each line once.
        std::vector<double> tops;
        for (const PdfWord &w : words)
            if (w.page == first.page && w.y0 > first.y1
                && std::none_of(tops.begin(), tops.end(), [&w](double t) { return std::abs(t - w.y0) < 2; }))
                tops.push_back(w.y0);
        std::sort(tops.begin(), tops.end());
        const double height = first.y1 - first.y0;
        std::vector<std::vector<std::string>> table;
        double last = first.y0;
        for (double top : tops) {
            if (table.size() == lines || top - last > 4 * height)
                break;
            last = top;
            std::vector<std::string> cells(headings.size());
            for (const PdfWord &w : words) {
                const double middle = (w.x0 + w.x1) / 2;
                if (w.page != first.page || std::abs(w.y0 - top) >= 2)
                    continue;
                for (std::size_t i = 0; i < row.size(); ++i)
                    if (middle >= row[i]->x0 && (i + 1 == row.size() || middle < row[i + 1]->x0))
                        cells[i] += (cells[i].empty() ? "" : " ") + w.text;
            }
            table.push_back(cells);
        }
        out.push_back(table);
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

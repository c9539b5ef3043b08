// A browse-bound list's "Print All" written as a PDF file by the report
// engine's PDF output, read back: the title, every row of the list's range
// and filter, the titles and the footer's count, in the real fonts.
#include <gtest/gtest.h>

#include "runtime/qt/qt_report_render.h"
#include "tests/listenhance/people_tools.h"
#include "tests/runtime/support/report_pdftext.h"
#include "tests/support/caught_prints.h"

namespace tevo::testing {
namespace {

struct PrintPdf : PeopleToolsFixture, CaughtPrints {
    void SetUp() override
    {
        sample::ensureGuiApp();
        PeopleToolsFixture::SetUp();
        ownFilter = "PER:AGE > 10";
        for (int i = 1; i <= 60; ++i)
            addPerson(i % 2 ? "A" : "B", ("P" + std::to_string(100 + i)).c_str(), i);
    }
};

TEST_F(PrintPdf, PrintAllReadsBackFromItsPdf)
{
    open();
    drv->press(list(), "?PrintAll");
    close();
    ASSERT_EQ(printed.size(), 1u);
    const std::string path = folder + "/people.pdf";
    std::string error;
    ASSERT_TRUE(writePdf(printed[0], path, &error)) << error;
    const std::string text = sample::pdfText(path);
    ASSERT_FALSE(text.empty()) << "pdftotext could not read " << path;
    EXPECT_EQ(sample::pdfPages(text), printed[0].count());
    for (const char *shown : {"People & Ages", "Name", "Age", "Depot", "P111", "P159", "Athlone", "25 Records",
                              "Font:", "Filter:"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    EXPECT_EQ(text.find("P112"), std::string::npos) << "outside the range";
    EXPECT_EQ(text.find("P109"), std::string::npos) << "outside the filter";
    EXPECT_NE(sample::pdfFonts(path).find("LiberationSans"), std::string::npos)
        << "the list's face printed through the engine's substitutes";
}

} // namespace
} // namespace tevo::testing

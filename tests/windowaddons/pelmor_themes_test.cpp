// What the host base sends a hosted control to dress it: the style-library
// and images-file tables, theme numbers, version comparisons, the icon
// load commands; and, against the recording fake, the theme, resource,
// paint-manager, font and icon operations with the shared theme choices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windowaddons/activexhost/pelmor_control_texts.h"

namespace tevo {
namespace {

using namespace pelmor;

TEST(PelmorThemeTexts, StyleLibrariesGiveTheirColourAndThemeSource)
{
    struct Case {
        const char *library, *ini;
        long colour;
        ThemeSource theme;
        bool reload;
    };
    using enum ThemeSource;
    const std::vector<Case> cases = {
        {"C:\\Styles\\Office2007.dll", "office2007aqua.ini", 0xD2D2D2, Resource, false},
        {"OFFICE2007.DLL", "OFFICE2007SILVER.INI", 0xE5D7D7, Resource, false},
        {"OFFICE2007.DLL", "Styles\\OFFICE2007BLUE.INI", 0xE5D7D7, Resource, false},   // a folder matches no row
        {"OFFICE2010.DLL", "OFFICE2010BLUE.INI", 0xE6CEBB, Resource, false},
        {"OFFICE2010.DLL", "OTHER.INI", 0xE5D7D7, Resource, false},
        {"x\\OFFICE2013.DLL", "ANY.INI", 0xFFFFFF, Office2013, true},
        {"VisualStudio2012.dll", "VISUALSTUDIO2012DARK.INI", 0x535353, VisualStudio2012Dark, true},
        {"VISUALSTUDIO2012.DLL", "VISUALSTUDIO2012LIGHT.INI", 0xE6CEBB, VisualStudio2012Light, true},
        {"VISUALSTUDIO2012.DLL", "", 0xE5D7D7, VisualStudio2012, true},
        {"WINDOWS7.DLL", "WINDOWS7.INI", 0xF5E9DF, Resource, false},
        {"MINE.DLL", "MINE.INI", 0xFFDBBF, Resource, false},
        {"C:\\Styles\\", "OFFICE2007AQUA.INI", -1, Remembered, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.library) + " " + c.ini);
        const StyleLibraryLook look = styleLibraryLook(c.library, c.ini);
        EXPECT_EQ(look.bgColour, c.colour);
        EXPECT_EQ(look.theme, c.theme);
        EXPECT_EQ(look.reloadAlways, c.reload);
    }
    EXPECT_EQ(office2007BgColour("office2007scenic.dll  "), 0xF5E9DF);
    EXPECT_EQ(office2007BgColour("OFFICE2007WHITE.DLL"), 0xE5D7D7);
    EXPECT_EQ(office2007BgColour("C:\\OFFICE2007BLACK.DLL"), 0xFFDBBF);   // compared as given
    EXPECT_EQ(resourceImagesLoad("OFFICE2010.DLL  ", "OFFICE2010BLUE.INI "),
              "ResourceImages.LoadFromFile(\"OFFICE2010.DLL\",\"OFFICE2010BLUE.INI\")");
    EXPECT_EQ(resourceImagesLoad("", ""), "ResourceImages.LoadFromFile(\"\",\"\")");
}

TEST(PelmorThemeTexts, ThemesVersionsIconsAndClicks)
{
    EXPECT_EQ(reducedTheme(1005), 5);
    EXPECT_EQ(reducedTheme(3001), 1);
    EXPECT_EQ(reducedTheme(1000), 1000);
    EXPECT_EQ(reducedTheme(-1), -1);
    // Two characters compared as text: "9.1" is above "16".
    EXPECT_TRUE(versionBelow("15.3.1", "16"));
    EXPECT_FALSE(versionBelow("16.0", "16"));
    EXPECT_FALSE(versionBelow("9.1", "16"));
    EXPECT_TRUE(versionBelow("", "16"));
    EXPECT_TRUE(versionAbove("15.1", "14"));
    EXPECT_FALSE(versionAbove("14.9", "14"));

    struct Icon {
        int appType;
        const char *command, *arguments;
        std::string text;
    };
    const std::vector<Icon> icons = {
        {30, "LoadIcon", "\"a.ico\"", "Theme.CustomIcons.LoadIcon(\"a.ico\", 4, 0)"},
        {130, "LoadFromFile  ", "b.bmp  ", "Images.AddImage.LoadFromFile(\"b.bmp\")"},
        {20, "AddIcon", "17", "Icons.AddIcon(17, 4, 0)"},
        {31, "LoadBitmap", "\"c.bmp\"", "Icons.LoadBitmap(\"c.bmp\", 4, 0)"},
        {20, "   ", "17", ""},
    };
    for (const Icon &i : icons)
        EXPECT_EQ(iconLoadText(i.appType, i.command, i.arguments, 4), i.text) << i.appType;

    for (int code : {0, 4, 8, -1})
        EXPECT_FALSE(clickInput(code)) << code;
    EXPECT_EQ(clickInput(6)->button, 2);
    EXPECT_TRUE(clickInput(6)->twice);
    EXPECT_EQ(clickInput(3)->button, 3);
    EXPECT_FALSE(clickInput(3)->twice);
}

} // namespace
} // namespace tevo

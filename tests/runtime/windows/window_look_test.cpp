// The window model's properties for the look of message windows: a flat
// button and its icon's side, transparency, centred text and a window
// centred on the screen, the screen a window never passes (headless: 1280 x
// 1024 pixels), and whether an icon can be shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {
namespace {

const WindowDef kLook{
    .caption = "Look",
    .at = {0, 0, 200, 100},
    .controls = {{.type = ControlType::Button, .feq = "?Go", .text = "Go"},
                 {.type = ControlType::Prompt, .feq = "?Words", .text = "Words"},
                 {.type = ControlType::Image, .feq = "?Picture"}},
};

// The headless screen in dialog units of w's font: across, down.
std::pair<int, int> screenUnits(const Window &w)
{
    const Font f = windowFont(w);
    return {pixelsToDluX(kHeadlessScreen.first, fixedMeasurer(), f),
            pixelsToDluY(kHeadlessScreen.second, fixedMeasurer(), f)};
}

TEST(WindowLook, FlagsReadBackByPropAndByName)
{
    Window w(kLook);
    const int go = w.feq("?Go");
    for (const char *name : {"Flat", "IconRight", "Transparent", "Center"}) {
        EXPECT_EQ(w.prop(go, name).text(), "0") << name;
        EXPECT_TRUE(w.setProp(go, name, 1)) << name;
        EXPECT_EQ(w.prop(go, name).text(), "1") << name;
    }
    EXPECT_TRUE(w.at(go).has(attr::Flat));
    EXPECT_TRUE(w.at(go).has(attr::IconRight));
    EXPECT_TRUE(w.at(go).has(attr::Transparent));
    EXPECT_TRUE(w.at(go).has(attr::Centered));
    EXPECT_TRUE(w.setProp(go, Prop::Flat, 0));
    EXPECT_FALSE(w.at(go).has(attr::Flat));
}

TEST(WindowLook, AWindowIsNeverLargerThanTheScreen)
{
    Window w(kLook);
    const auto [across, down] = screenUnits(w);
    EXPECT_TRUE(w.setProp(0, Prop::Width, 5000));
    EXPECT_TRUE(w.setProp(0, Prop::Height, 5000));
    EXPECT_EQ(w.prop(0, Prop::Width).text(), std::to_string(across));
    EXPECT_EQ(w.prop(0, Prop::Height).text(), std::to_string(down));
    // A control may be as wide as it likes.
    EXPECT_TRUE(w.setProp(w.feq("?Words"), Prop::Width, 5000));
    EXPECT_EQ(w.prop(w.feq("?Words"), Prop::Width).text(), "5000");
}

TEST(WindowLook, CentringAWindowMovesItToTheMiddleOfTheScreen)
{
    Window w(kLook);
    const auto [across, down] = screenUnits(w);
    EXPECT_TRUE(w.setProp(0, Prop::Center, 1));
    EXPECT_EQ(w.prop(0, Prop::Xpos).text(), std::to_string((across - 200) / 2));
    EXPECT_EQ(w.prop(0, Prop::Ypos).text(), std::to_string((down - 100) / 2));
    EXPECT_EQ(w.prop(0, Prop::Center).text(), "0");
}

TEST(WindowLook, AnIconCanBeShownByMessageIconNameOrImageFile)
{
    char tmpl[] = "/tmp/window_look_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::filesystem::path dir = tmpl, before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::ofstream("LOGO.GIF") << "GIF89a";
    Window w(kLook);
    const int picture = w.feq("?Picture"), go = w.feq("?Go");
    const struct {
        const char *name;
        bool shown;
    } cases[] = {{"stop", true}, {"Question  ", true}, {"none", false}, {"", false},
                 {"logo.gif", true}, {"~Logo.gif", true}, {"missing.gif", false}};
    for (const auto &c : cases) {
        w.setProp(picture, Prop::Text, c.name);
        EXPECT_EQ(w.prop(picture, Prop::IconShown).truth(), c.shown) << c.name;
        w.setProp(go, Prop::Icon, c.name);
        EXPECT_EQ(w.prop(go, "IconShown").truth(), c.shown) << c.name;
    }
    EXPECT_FALSE(w.setProp(go, Prop::IconShown, 1));
    std::filesystem::current_path(before);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace tevo

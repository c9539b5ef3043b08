// The window-text translator over a window with every kind of control:
// the translation file compared byte for byte after a translation that
// writes what it lacks (aliases, exceptions, a text the file cannot hold),
// a second translation that changes nothing, translation off, and single
// texts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/values/strfuncs.h"
#include "runtime/windows/headless.h"
#include "windowaddons/window_translator.h"

namespace tevo::testing {
namespace {

using TranslatedType = ControlType;

// Each control is one case of the translation rules. Tab and Radio are nested to show that
// children are visited as well. ?VAR, ?COMBO, ?PROG, ?SHEET, ?PANEL and ?OLE have tips that must
// not reach the file, and the message of ?LINES holds a line break that one line of the file
// cannot carry.
const WindowDefRegistration translatedWindowDef("tevotest$addons_translate", {
    .label = "P1$VENDOR",
    .caption = "Vendor",
    .at = {0, 0, 300, 200},
    .controls = {
        {.type = TranslatedType::String, .feq = "?HELLO", .text = "Hello"},
        {.type = TranslatedType::String, .feq = "?VAR", .use = "LOC:Var", .tip = "var tip"},
        {.type = TranslatedType::Prompt, .feq = "?PNAME", .text = "&Name:"},
        {.type = TranslatedType::Entry, .feq = "?NAME", .picture = "@s20", .use = "LOC:Name", .tip = "Type a name",
         .msg = "The vendor's name"},
        {.type = TranslatedType::List, .feq = "?ROWS", .tip = "Rows"},
        {.type = TranslatedType::Text, .feq = "?MEMO", .msg = "Notes"},
        {.type = TranslatedType::Combo, .feq = "?COMBO", .tip = "Pick"},
        {.type = TranslatedType::DropList, .feq = "?DROP", .tip = "Choose", .msg = "Choose one"},
        {.type = TranslatedType::Progress, .feq = "?PROG", .tip = "Busy"},
        {.type = TranslatedType::Sheet, .feq = "?SHEET", .tip = "Pages",
         .children = {{.type = TranslatedType::Tab, .feq = "?TAB1", .text = "General", .tip = "First page"}}},
        {.type = TranslatedType::Panel, .feq = "?PANEL", .tip = "panel"},
        {.type = TranslatedType::Image, .feq = "?IMG", .tip = "Logo"},
        {.type = TranslatedType::Spin, .feq = "?SPIN", .tip = "Count"},
        {.type = TranslatedType::Check, .feq = "?PAID", .text = "&Paid"},
        {.type = TranslatedType::Option, .feq = "?OPT", .children = {{.type = TranslatedType::Radio, .feq = "?R1", .text = "&One"}}},
        {.type = TranslatedType::Group, .feq = "?GRP", .text = "Address"},
        {.type = TranslatedType::Button, .feq = "?OK", .text = "&OK", .tip = "Save", .msg = "Saves the vendor"},
        {.type = TranslatedType::Button, .feq = "?CLOSE", .text = "Close", .tip = "Close tip"},
        {.type = TranslatedType::Button, .feq = "?HELP", .text = "Help", .tip = "Help tip"},
        {.type = TranslatedType::Ole, .feq = "?OLE", .tip = "outside"},
        {.type = TranslatedType::Button, .feq = "?LINES", .text = "Lines", .msg = "two\nlines"},
    },
});

// Holds one example of each state a key can be in: translated (OK), present but empty (PNAME),
// stored under an alias instead of the label (CloseBtn) and with blanks around its value (NAME).
// There is no message section, so the translator has to create one.
const char *const kTranslationsBefore = "; translations\n"
                            "[Vendor_WIN]\n"
                            "TEXT=Fournisseur\n"
                            "[Vendor_TEXT]\n"
                            "OK=&Valider\n"
                            "PNAME=\n"
                            "CloseBtn=&Fermer\n"
                            "[Vendor_TIP]\n"
                            "NAME= Tapez un nom \n";

// The exact bytes expected. The comment line and the existing entries keep their places, PNAME is
// filled in where it stands, and new keys follow at the end of their section in the order of the
// controls. The new message section goes to the end of the file. Nothing appears for ?HELP, nor
// for the tip of ?CLOSE.
const char *const kTranslationsAfter = "; translations\n"
                           "[Vendor_WIN]\n"
                           "TEXT=Fournisseur\n"
                           "[Vendor_TEXT]\n"
                           "OK=&Valider\n"
                           "PNAME=&Name:\n"
                           "CloseBtn=&Fermer\n"
                           "HELLO=Hello\n"
                           "TAB1=General\n"
                           "PAID=&Paid\n"
                           "R1=&One\n"
                           "GRP=Address\n"
                           "LINES=Lines\n"
                           "[Vendor_TIP]\n"
                           "NAME= Tapez un nom \n"
                           "ROWS=Rows\n"
                           "DROP=Choose\n"
                           "TAB1=First page\n"
                           "IMG=Logo\n"
                           "SPIN=Count\n"
                           "OK=Save\n"
                           "[Vendor_MSG]\n"
                           "NAME=The vendor's name\n"
                           "MEMO=Notes\n"
                           "DROP=Choose one\n"
                           "OK=Saves the vendor\n";

struct WindowTranslating : ::testing::Test {
    Scheduler sched;
    Headless drv{sched};
    std::string folder;
    std::string ini;
    // The variables behind ?NAME and ?VAR belong to the fixture, so they outlive each window bound
    // to them.
    String<20> name;
    String<20> var;

    void SetUp() override
    {
        // mkdtemp writes the name it chose into this buffer, so it must be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/tevo-translate-XXXXXX";
        folder = mkdtemp(tmpl);
        // Only the path is set here. The file does not exist until a test calls writeFile.
        ini = folder + "/VENDOR.INI";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Read in binary, so that line ends and blanks are compared exactly as they lie on the disk.
    std::string fileBytes() const
    {
        std::ifstream in(ini, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces the whole file. The temporary stream is closed at the end of the statement, so the
    // bytes are on hand for the translator at once.
    void writeFile(const char *bytes) const { std::ofstream(ini, std::ios::binary) << bytes; }

    // Opens the window, lets `body` translate it, and answers what a
    // control shows: "label:text|tip|msg" for each label asked, and the caption.
    std::vector<std::string> translated(const std::function<void(QuickWindowTranslator &, Window &)> &body,
                                        const std::vector<std::string> &labels)
    {
        std::vector<std::string> shown;
        // The procedure has no event loop. It opens the window, translates, collects and closes in
        // one go, and the result returned below relies on that.
        drv.start([&] {
            Window w(windowDef("tevotest$addons_translate", "P1$VENDOR"), "Vendor");
            // The variables are bound and filled before the window opens, so the controls show
            // "acme" and "kept" when the translator first sees them.
            w.bindVariable("LOC:Name", name);
            w.bindVariable("LOC:Var", var);
            name = "acme";
            var = "kept";
            w.open();
            // A new translator for each call: file name, aliases and the create setting never
            // carry over from an earlier translation.
            QuickWindowTranslator t;
            body(t, w);
            shown.push_back(w.prop(0, Prop::Text).text());
            for (const std::string &l : labels) {
                const int f = w.feq(l);
                // The text is clipped because the bound variables are fixed strings of 20
                // characters, and "acme" would otherwise show its padding. Tip and message are
                // taken as they are, so the blanks around " Tapez un nom " stay visible to the
                // comparison.
                shown.push_back(l + ":" + std::string(CLIP(w.prop(f, Prop::Text).text())) + "|" + w.prop(f, Prop::Tip).text() + "|" +
                                w.prop(f, Prop::Msg).text());
            }
            w.close();
        });
        return shown;
    }
};

TEST_F(WindowTranslating, MissingTextsAreWrittenOnceAndTheSecondPassChangesNothing)
{
    writeFile(kTranslationsBefore);
    const std::vector<std::string> labels = {"?OK", "?CLOSE", "?HELP", "?NAME", "?VAR", "?LINES", "?PNAME"};
    const std::vector<std::string> want = {
        "Fournisseur",
        "?OK:&Valider|Save|Saves the vendor",
        "?CLOSE:&Fermer|Close tip|",        // looked up under its alias, nothing written for it
        "?HELP:Help|Help tip|",             // an exception keeps everything
        "?NAME:acme| Tapez un nom |The vendor's name",   // an entry's contents stay; blanks kept
        "?VAR:kept|var tip|",               // a string bound to a variable is left alone
        "?LINES:Lines||two\nlines",         // a text the file cannot hold stays, unwritten
        "?PNAME:&Name:||",                  // an empty value counts as missing
    };
    // Kept as a function of its own because the second half of the test runs the same set-up again
    // on a new window and a new translator.
    const auto translate = [&](QuickWindowTranslator &t, Window &w) {
        t.Init(ini);
        // Here 7 switches the writing of missing texts on, just as 1 does in the other tests.
        t.SetCreateDefault(7);
        t.AddControlAlias(w.feq("?CLOSE"), "Wrong");
        t.AddControlAlias(w.feq("?CLOSE"), "CloseBtn");   // replaces, never a second entry
        t.AddException(w.feq("?HELP"));
        // Two entries after three calls: one for ?CLOSE, where the second alias took the place of
        // the first, and one for ?HELP. An exception is thus an entry in the same list with an
        // empty name, which is what GetControlName answers for it below.
        EXPECT_EQ(t.Aliases.size(), 2u);
        EXPECT_EQ(t.GetControlName(w.feq("?CLOSE")), "CloseBtn");
        EXPECT_EQ(t.GetControlName(w.feq("?HELP")), "");
        t.TranslateWindow(w, "Vendor");
    };
    EXPECT_EQ(translated(translate, labels), want);
    EXPECT_EQ(fileBytes(), kTranslationsAfter);

    // Everything is in the file now: a new window translated twice over
    // shows the same texts as one translation, and not a byte is written.
    const auto stamp = std::filesystem::last_write_time(ini);
    const auto twice = [&](QuickWindowTranslator &t, Window &w) {
        // The first call already ends in a translation, so the next line meets controls that show
        // translated texts. ?OK, for example, now reads &Valider and must find its entry by label,
        // not by its text.
        translate(t, w);
        t.TranslateWindow(w, "Vendor");
    };
    EXPECT_EQ(translated(twice, labels), want);
    EXPECT_EQ(fileBytes(), kTranslationsAfter);
    // Equal bytes alone would not reveal a rewrite with the same contents, so the time of the last
    // write is compared too.
    EXPECT_EQ(std::filesystem::last_write_time(ini), stamp);
}

TEST_F(WindowTranslating, WithoutCreateDefaultOrWithoutAFileNothingIsWritten)
{
    writeFile(kTranslationsBefore);
    // Creation is left off, so the file is only read. ?HELLO has no entry and keeps its own text,
    // and no key is added for it.
    const auto shown = translated(
        [&](QuickWindowTranslator &t, Window &) {
            t.Init(ini);
            t.TranslateWindow("Vendor");   // the target window
        },
        {"?OK", "?HELLO"});
    EXPECT_EQ(shown, (std::vector<std::string>{"Fournisseur", "?OK:&Valider|Save|Saves the vendor", "?HELLO:Hello||"}));
    EXPECT_EQ(fileBytes(), kTranslationsBefore);

    const auto untouched = translated(
        [&](QuickWindowTranslator &t, Window &w) {
            // A name of nothing but blanks counts as no file. Even with creation on, the window
            // and the single text keep what they had and the earlier file is not touched.
            t.Init("   ");
            t.SetCreateDefault(1);
            t.TranslateWindow(w, "Vendor");
            EXPECT_EQ(t.TranslateString("Vendor", "Saved", "Vendor saved"), "Vendor saved");
        },
        {"?OK"});
    EXPECT_EQ(untouched, (std::vector<std::string>{"Vendor", "?OK:&OK|Save|Saves the vendor"}));
    EXPECT_EQ(fileBytes(), kTranslationsBefore);
}

TEST_F(WindowTranslating, SingleTextsAreReadOrWrittenUnderTheStringSection)
{
    writeFile("[Vendor_STR]\nGone=Parti\n");
    // Single texts need no window, so the translator is used here without one.
    QuickWindowTranslator t;
    t.Init(ini);
    EXPECT_EQ(t.TranslateString("Vendor", "Gone", "Vendor gone"), "Parti");
    // The default comes back without its trailing blanks, and with creation off the file stays as
    // it was.
    EXPECT_EQ(t.TranslateString("Vendor", "Saved", "Vendor saved  "), "Vendor saved");
    EXPECT_EQ(fileBytes(), "[Vendor_STR]\nGone=Parti\n");
    t.SetCreateDefault(1);
    // The same call with creation on now adds Saved to the section, clipped just like the answer.
    EXPECT_EQ(t.TranslateString("Vendor", "Saved", "Vendor saved  "), "Vendor saved");
    EXPECT_EQ(t.TranslateString("Vendor", "Gone", "   "), "");   // a blank text is never looked up
    // A line break would split the entry in two, so the text is handed back whole and not written.
    EXPECT_EQ(t.TranslateString("Vendor", "Two", "a\nb"), "a\nb");
    EXPECT_EQ(fileBytes(), "[Vendor_STR]\nGone=Parti\nSaved=Vendor saved\n");
    // Removing an alias that was never added is harmless. The control number 5 belongs to no
    // window; the list only records numbers.
    t.RemoveControlAlias(5);
    t.AddException(5);
    // An exception answers as an existing alias and is taken back by the same removal.
    EXPECT_EQ(t.ControlAliasExists(5), 1);
    t.RemoveControlAlias(5);
    EXPECT_EQ(t.ControlAliasExists(5), 0);
}

} // namespace
} // namespace tevo::testing

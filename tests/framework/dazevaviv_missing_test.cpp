// Loading the extension library: by default the one beside tevobase; when
// the library cannot be loaded, every call's answer, the reason in the
// caller's error text, the output fields left as they were, and the message
// box only for a send with error reporting on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "framework/dazevaviv.h"
#include "runtime/dialogs/script.h"

namespace tevo {
namespace {

// Each test runs a binding built on a path where no library exists, with buffers full of '#' so
// that a written byte shows. The first test walks a table of calls, refilling the buffers before
// each, and compares the answer, the error text and the output fields. The second does the same
// for the two send calls, with the boxes it expects announced to a scripted presenter beforehand.
// The last test leaves the fixture and loads the library from its default place, where a call must
// arrive and bring data back.
struct MissingLibrary : ::testing::Test {
    std::shared_ptr<ScriptPresenter> script =
        std::make_shared<ScriptPresenter>([](const std::string &p) { ADD_FAILURE() << p; });
    DazEvaVivClass binding{"/nonexistent/folder/libDazEvaViv.so"};
    // The checks repeat these sizes: shown() accepts only a field of exactly 1000 characters, and
    // the table test compares 260 and 40 '#' marks, so a size changed here must be changed there
    // too.
    char text[1000], code[50], out1[260], out2[40], out3[40];

    // Also called by hand inside the test loops: it installs the same presenter again, which keeps
    // what it has shown so far, and puts the '#' marks back.
    void SetUp() override
    {
        installDialogPresenter(script);
        // '#' rather than a blank, because written fields are padded with blanks: a field that a
        // call had cleared would otherwise look like one it never touched.
        for (TextField f : {textField(text), textField(code), textField(out1), textField(out2), textField(out3)})
            std::fill(f.begin(), f.end(), '#');
    }
    void TearDown() override
    {
        installDialogPresenter(nullptr);
        EXPECT_EQ(script->problems(), "");
    }
    // These are views over the two arrays, not copies, so the reason a call leaves can be read
    // straight from text afterwards.
    DazEvaVivErrorFields err() { return {textField(text), textField(code)}; }
    // The field has no terminating zero, so the whole array is taken and the trailing blanks are
    // cut. For a field of blanks only, find_last_not_of gives npos, npos + 1 wraps to 0 and the
    // result is empty; an untouched field comes back as all 1000 marks.
    std::string shown(const char (&field)[1000]) const
    {
        std::string s(field, sizeof field);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
};

TEST_F(MissingLibrary, EveryStoreCallAnswersWithoutCallingAnything)
{
    using Call = std::function<std::string(MissingLibrary &)>;
    // Numbers become text so that calls answering a number and calls answering a string fit one
    // table. String answers are put in brackets, so an empty one reads "[]".
    const auto n = [](std::int32_t result) { return std::to_string(result); };
    // The expected answers fall into three groups: 0 for calls that connect, look something up or
    // step to a next entry, 3 for calls that change, transfer or stop something, and an empty
    // string for calls that return text.
    struct Case {
        const char *call;
        Call run;
        std::string answer;
    } cases[] = {
        {"ConnectToS3", [&](MissingLibrary &t) { return n(t.binding.ConnectToS3("id", "secret", textField(t.text), textField(t.code))); }, "0"},
        {"DisconnectFromS3", [&](MissingLibrary &t) { return n(t.binding.DisconnectFromS3(1)); }, "3"},
        {"GetContainer", [&](MissingLibrary &t) { return n(t.binding.GetContainer(1, textField(t.out1), textField(t.out2), textField(t.out3), t.err())); }, "0"},
        {"CreateContainer", [&](MissingLibrary &t) { return n(t.binding.CreateContainer(1, "books", "", t.err())); }, "3"},
        {"DeleteContainer", [&](MissingLibrary &t) { return n(t.binding.DeleteContainer(1, "books", t.err())); }, "3"},
        {"CreateFolder", [&](MissingLibrary &t) { return n(t.binding.CreateFolder(1, "books", "2024", t.err())); }, "3"},
        {"DeleteFolder", [&](MissingLibrary &t) { return n(t.binding.DeleteFolder(1, "books", "2024", t.err())); }, "3"},
        {"GetNextFile", [&](MissingLibrary &t) {
             // The four results start at 7, so a call that set even one of them to another value
             // would answer "0 written" instead of "0" and fail the comparison.
             std::int32_t isFolder = 7;
             Date date = 7;
             Time time = 7;
             std::uint64_t size = 7;
             const std::int32_t r = t.binding.GetNextFile(1, "books", "", textField(t.out1), isFolder, date, time, size, t.err());
             return n(r) + (isFolder == 7 && date == 7 && time == 7 && size == 7 ? "" : " written");
         }, "0"},
        {"FileExists", [&](MissingLibrary &t) { return n(t.binding.FileExists(1, "books", "a.txt", t.err())); }, "0"},
        {"DeleteFile", [&](MissingLibrary &t) { return n(t.binding.DeleteFile(1, "books", "a.txt", t.err())); }, "3"},
        {"UploadFile", [&](MissingLibrary &t) { return n(t.binding.UploadFile(1, "a.txt", "books", "a.txt", 0, 1, nullptr, t.err())); }, "3"},
        {"DownloadFile", [&](MissingLibrary &t) { return n(t.binding.DownloadFile(1, "books", "a.txt", "a.txt", 1, nullptr, t.err())); }, "3"},
        {"CancelTransfer", [&](MissingLibrary &t) { return n(t.binding.CancelTransfer(1)); }, "3"},
        {"GetTemporaryURL", [&](MissingLibrary &t) { return "[" + t.binding.GetTemporaryURL(1, "books", "a.txt", 60, 0, 0, t.err()) + "]"; }, "[]"},
        {"GetPermanentURL", [&](MissingLibrary &t) { return "[" + t.binding.GetPermanentURL(1, "books", "a.txt", t.err()) + "]"; }, "[]"},
        {"AllowPublicAccess", [&](MissingLibrary &t) { return n(t.binding.AllowPublicAccess(1, "books", "a.txt", 1, t.err())); }, "3"},
        {"HasPublicAccess", [&](MissingLibrary &t) { return n(t.binding.HasPublicAccess(1, "books", "a.txt", t.err())); }, "0"},
        {"GetNextMetaData", [&](MissingLibrary &t) { return n(t.binding.GetNextMetaData(1, "books", "a.txt", textField(t.out1), textField(t.out2), t.err())); }, "0"},
        {"GetMetaData", [&](MissingLibrary &t) { return "[" + t.binding.GetMetaData(1, "books", "a.txt", "owner", t.err()) + "]"; }, "[]"},
        {"SetMetaData", [&](MissingLibrary &t) { return n(t.binding.SetMetaData(1, "books", "a.txt", "owner", "Ann", t.err())); }, "3"},
        {"SetMetaData joined", [&](MissingLibrary &t) { return n(t.binding.SetMetaData(1, "books", "a.txt", "owner\2Ann", t.err())); }, "3"},
        {"RemoveMetaData", [&](MissingLibrary &t) { return n(t.binding.RemoveMetaData(1, "books", "a.txt", "owner", t.err())); }, "3"},
        {"GetAWSRegion", [&](MissingLibrary &t) { return n(t.binding.GetAWSRegion(textField(t.out2), textField(t.out3), textField(t.text))); }, "0"},
    };
    for (const Case &c : cases) {
        // Without this, the reason left by the previous call would pass for the one this call has
        // to write.
        SetUp();
        EXPECT_EQ(c.run(*this), c.answer) << c.call;
        // These two calls take no error text, so the field must still hold its 1000 marks after
        // them.
        const bool takesErrors = std::string(c.call) != "DisconnectFromS3" && std::string(c.call) != "CancelTransfer";
        EXPECT_EQ(shown(text), takesErrors ? std::string(kDazEvaVivMissing) : std::string(1000, '#')) << c.call;
        // The arrays are compared over their full length, so padding blanks written at the end
        // would be noticed as well.
        EXPECT_EQ(std::string(out1, sizeof out1), std::string(260, '#')) << c.call;
        EXPECT_EQ(std::string(out2, sizeof out2), std::string(40, '#')) << c.call;
        EXPECT_EQ(std::string(out3, sizeof out3), std::string(40, '#')) << c.call;
    }
    EXPECT_FALSE(binding.Loaded());
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(MissingLibrary, SendsAnswerThreeAndShowTheBoxOnlyWithErrorReporting)
{
    // Both 1 and 5 must count as reporting switched on: the test is against zero, not for one
    // particular value.
    for (std::int32_t reporting : {0, 1, 5}) {
        SetUp();
        if (reporting != 0)
            script->expectMessage(std::string(kDazEvaVivMissing), button::Ok);
        EXPECT_EQ(binding.SendMail(0, 0, reporting, 0, textField(text), "smtp.tevo.test", "", "", "", "a@tevo.test",
                                   "b@tevo.test", "", "Invoice", "", "", "Body", "", "", ""),
                  3);
        EXPECT_EQ(shown(text), kDazEvaVivMissing);
        if (reporting != 0)
            script->expectMessage(std::string(kDazEvaVivMissing), button::Ok);
        // SendMail has just left the same reason in text; the marks go back so that the next check
        // proves SendSMS wrote it itself.
        std::fill(std::begin(text), std::end(text), '#');
        EXPECT_EQ(binding.SendSMS(0, 0, reporting, textField(text), "sms.tevo.test", "", "", "Tevo", "+4512345678",
                                  "Hello", "", ""),
                  3);
        EXPECT_EQ(shown(text), kDazEvaVivMissing);
        // Without an error text the answer and the box are the same.
        EXPECT_EQ(binding.SendSMS(0, 0, 0, {}, "sms.tevo.test", "", "", "Tevo", "+4512345678", "Hello", "", ""), 3);
    }
    // Two sends show a box in each of the rounds 1 and 5, which makes 4. Round 0 adds none, and
    // neither does the last SendSMS of each round, which passes 0 for reporting.
    EXPECT_EQ(script->shown().size(), 4u);
}

TEST(DazEvaVivLoading, TheLibraryBesideTevobaseLoadsByDefault)
{
    DazEvaVivClass binding;
    // An assertion that stops the test, since the calls below would only give the missing-library
    // answers if nothing had been loaded.
    ASSERT_TRUE(binding.Loaded());
    char code[40], name[40], error[100];
    // The region table needs no network: proof enough that the calls arrive.
    EXPECT_EQ(binding.GetAWSRegion(textField(code), textField(name), textField(error)), 1);
    // The text is built from the whole array because the field is padded, not zero-ended; a code
    // of nothing but blanks counts as no answer.
    EXPECT_NE(std::string(code, sizeof code).find_first_not_of(' '), std::string::npos);
}

} // namespace
} // namespace tevo

// Captions by request, new terms from the invoice date, and one-byte
// entries that refuse what they cannot hold instead of keeping its low
// byte.
#include <gtest/gtest.h>

#include "dictionary/globals.h"
#include "runtime/dialogs_script.h"
#include "utilities/form_rules.h"

namespace tevo {
namespace {

TEST(FormRules, CaptionsFollowTheRequest)
{
    EXPECT_EQ(formCaption(kTermsCaptions, Request::Insert), "Adding a Payment TERMS Record");
    EXPECT_EQ(formCaption(kTermsCaptions, Request::Change), "Changing a Payment TERMS Record");
    EXPECT_EQ(formCaption(kUsersCaptions, Request::Insert), "Adding a Users Record");
    EXPECT_EQ(formCaption(kUsersCaptions, Request::Change), "Changing a Users Record");
    EXPECT_EQ(formCaption(kUsersCaptions, Request::View), "View Record");
    EXPECT_EQ(formCaption(kUsersCaptions, Request::Delete), "");
}

TEST(FormRules, NewTermsCountFromTheInvoiceDate)
{
    TERMSRecord t;
    primeTerms(t);
    EXPECT_EQ(t.CALCULATEDFROM.str(), "I");
}

TEST(FormRules, OneByteEntriesRefuseValuesOutsideTheirRange)
{
    auto script = std::make_shared<ScriptPresenter>();
    installDialogPresenter(script);
    std::uint8_t days = 30;
    for (long long v : {0LL, 255LL, 7LL})
        EXPECT_TRUE(acceptByte(days, v, "Days")) << v;
    EXPECT_EQ(days, 7);
    for (long long v : {256LL, 300LL, -1LL, 65536LL}) {
        script->expectMessage(byteRangeMessage("Days"), 1);
        EXPECT_FALSE(acceptByte(days, v, "Days")) << v;
        EXPECT_EQ(days, 7);   // never 300's low byte, 44
    }
    EXPECT_EQ(script->problems(), "");
    installDialogPresenter(nullptr);
}

} // namespace
} // namespace tevo

// ANY members of classes: a value held as it came, or a caller's variable
// read each time the member is used.
#include <gtest/gtest.h>

#include "runtime/values/anyfield.h"
#include "runtime/values/fixedstring.h"

namespace tevo {
namespace {

TEST(AnyField, HoldsAValueOrReadsTheCallersVariableWhenUsed)
{
    AnyField f;
    EXPECT_EQ(f.text(), "");
    f = Value("ftp.example.com   ");
    EXPECT_EQ(f.text(), "ftp.example.com");
    f = Value(2121);
    EXPECT_TRUE(f.value().isNumber());
    EXPECT_EQ(f.text(), "2121");

    CString<31> host("first.example");
    FieldDesc desc;
    desc.label = "Host";
    desc.type = FieldType::CString;
    desc.size = 31;
    f.refer(FieldRef{&desc, host.data});
    EXPECT_TRUE(f.refers());
    host = "second.example";
    EXPECT_EQ(f.text(), "second.example");

    // A reference to nothing holds an empty text.
    f.refer(FieldRef{});
    EXPECT_FALSE(f.refers());
    EXPECT_EQ(f.text(), "");
}

} // namespace
} // namespace tevo

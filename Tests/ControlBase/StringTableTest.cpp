#include "ZVFramework/ControlBase/StringTable.h"

#include "FactoryTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using namespace ZV;
using ZVTest::Narrow;

class StringTableTest : public testing::Test
{
protected:
    StringTableTest()
    {
        for (const char16_t* key :
             {u"CONTEXT_MENU1.ABOUT", u"CONTEXT_MENU0.OPEN", u"CONTEXT_MENU0.SAVE", u"LABEL"})
            mTable->SetString(String(key), String(key) + String(u"!"));
    }

    static std::string Keys(const StringPairArray& pairs)
    {
        std::string keys;
        for (std::uint32_t i = 0; i < pairs.GetCount(); ++i)
            keys += Narrow(pairs.GetAtConst(i)->first) + ";";
        return keys;
    }

    RCPtr<LStringTable> mTable = MakeRC<LStringTable>();
};

TEST_F(StringTableTest, AMissingKeyLeavesTheOutputAlone)
{
    String text(u"fallback");
    EXPECT_FALSE(mTable->GetString(String(u"NOPE"), text));
    EXPECT_EQ(Narrow(text), "fallback");
    EXPECT_TRUE(mTable->GetString(String(u"LABEL"), text));
    EXPECT_EQ(Narrow(text), "LABEL!");
}

TEST_F(StringTableTest, KeysAreCaseSensitive)
{
    EXPECT_TRUE(mTable->HasKey(String(u"LABEL")));
    EXPECT_FALSE(mTable->HasKey(String(u"label")));
}

TEST_F(StringTableTest, AllStringsReplaceTheArrayInKeyOrder)
{
    StringPairArray pairs;
    pairs.Add({String(u"stale"), String(u"x")});
    EXPECT_EQ(mTable->GetAllStrings(pairs), S_OK);
    EXPECT_EQ(Keys(pairs), "CONTEXT_MENU0.OPEN;CONTEXT_MENU0.SAVE;CONTEXT_MENU1.ABOUT;LABEL;");
    EXPECT_EQ(Narrow(pairs.GetAtConst(3)->second), "LABEL!");
}

TEST_F(StringTableTest, EntriesWithPrefixReplaceTheArrayWithTheMatchingKeysOnly)
{
    StringPairArray pairs;
    pairs.Add({String(u"stale"), String(u"x")});
    mTable->GetEntriesWithPrefix(String(u"CONTEXT_MENU1"), pairs);
    EXPECT_EQ(Keys(pairs), "CONTEXT_MENU1.ABOUT;");
    mTable->GetEntriesWithPrefix(String(u"CONTEXT_MENU0"), pairs);
    EXPECT_EQ(Keys(pairs), "CONTEXT_MENU0.OPEN;CONTEXT_MENU0.SAVE;");
    mTable->GetEntriesWithPrefix(String(u"CONTEXT_MENU1.ABOUT.AND.MORE"), pairs);
    EXPECT_EQ(pairs.GetCount(), 0u);
    mTable->GetEntriesWithPrefix(String(u"context"), pairs);
    EXPECT_EQ(pairs.GetCount(), 0u);
}

TEST_F(StringTableTest, SettingAnswersWhetherTheKeyWasNew)
{
    EXPECT_EQ(mTable->SetString(String(u"NEW"), String(u"a")), S_OK);
    EXPECT_EQ(mTable->SetString(String(u"NEW"), String(u"b")), S_FALSE);
    EXPECT_EQ(mTable->SetString(String(), String(u"c")), E_INVALIDARG);
    EXPECT_FALSE(mTable->HasKey(String()));
    String text;
    mTable->GetString(String(u"NEW"), text);
    EXPECT_EQ(Narrow(text), "b");
}

} // namespace

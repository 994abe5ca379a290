#include "ZVFramework/Utilities/Storage/String.h"

#include "Utilities/Storage/StorageTestSupport.h"
#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Storage/Pair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using StorageTest::Text;

using ZV::String;
using ZV::StringA;

TEST(String, DefaultStringsShareTheEmptyBuffer)
{
    String a;
    String b;
    String c(u"abc");
    c.Clear();
    EXPECT_EQ(a.GetLength(), 0);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetBuffer().Get(), b.GetBuffer().Get());
    EXPECT_EQ(a.GetBuffer().Get(), c.GetBuffer().Get());
    EXPECT_EQ(a.GetBuffer()->GetSize(), 2u);
    String copy(a);
    EXPECT_EQ(copy.GetBuffer().Get(), a.GetBuffer().Get());
}

TEST(String, NarrowEmptyBufferIsOneByte)
{
    StringA a;
    StringA b("");
    EXPECT_EQ(a.GetBuffer().Get(), b.GetBuffer().Get());
    EXPECT_EQ(a.GetBuffer()->GetSize(), 1u);
}

TEST(String, CopiesShareOneBufferUntilOneChanges)
{
    String a(u"abc");
    String b(a);
    EXPECT_EQ(a.GetBuffer().Get(), b.GetBuffer().Get());
    EXPECT_EQ(a.GetBuffer()->GetSize(), 8u);
    b.Append(u"d");
    EXPECT_EQ(Text(a), u"abc");
    EXPECT_EQ(Text(b), u"abcd");
    String c;
    c = a;
    EXPECT_EQ(c.GetBuffer().Get(), a.GetBuffer().Get());
}

TEST(String, LockingACopyLeavesTheOriginalAlone)
{
    String a(u"abc");
    String b(a);
    char16_t* area = b.Lock(0);
    ASSERT_NE(area, nullptr);
    EXPECT_NE(a.GetBuffer().Get(), b.GetBuffer().Get());
    area[0] = u'x';
    EXPECT_EQ(Text(a), u"abc");
    EXPECT_EQ(b.Unlock(), S_OK);
    EXPECT_EQ(Text(b), u"xbc");
}

TEST(String, LockZeroGivesLengthPlusOneAndUnlockTrims)
{
    String s(u"abc");
    char16_t* area = s.Lock(0);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(s.GetBuffer()->GetSize(), 8u);
    EXPECT_EQ(std::u16string(area, 4), std::u16string(u"abc\0", 4));
    area[0] = u'x';
    area[1] = u'y';
    area[2] = 0;
    EXPECT_EQ(s.GetLength(), 2);
    EXPECT_EQ(s.Unlock(), S_OK);
    EXPECT_EQ(Text(s), u"xy");
    EXPECT_EQ(s.GetBuffer()->GetSize(), 6u);
}

TEST(String, SecondLockAnswersNullAndUnlockWithoutLockAnswersOne)
{
    String s(u"abc");
    EXPECT_EQ(s.Unlock(), S_FALSE);
    ASSERT_NE(s.Lock(10), nullptr);
    EXPECT_EQ(s.Lock(10), nullptr);
    EXPECT_EQ(s.GetBuffer()->GetSize(), 20u);
    EXPECT_EQ(s.Unlock(), S_OK);
    EXPECT_EQ(s.Unlock(), S_FALSE);
}

TEST(String, UnlockOfAnEmptiedAreaSharesTheEmptyBuffer)
{
    String s(u"abc");
    s.Lock(0)[0] = 0;
    s.Unlock();
    EXPECT_EQ(s.GetBuffer().Get(), String().GetBuffer().Get());
}

TEST(String, TheEmptyBufferIsNeverLocked)
{
    String empty;
    String s;
    char16_t* area = s.Lock(5);
    ASSERT_NE(area, nullptr);
    EXPECT_NE(s.GetBuffer().Get(), empty.GetBuffer().Get());
    EXPECT_TRUE(empty.GetBuffer()->IsShareable());
    s.Unlock();
}

TEST(String, ACopyOfALockedStringTakesTheText)
{
    String s(u"abc");
    s.Lock(10);
    String copy(s);
    EXPECT_NE(copy.GetBuffer().Get(), s.GetBuffer().Get());
    EXPECT_EQ(Text(copy), u"abc");
    EXPECT_EQ(copy.GetBuffer()->GetSize(), 8u);
    EXPECT_FALSE(copy.IsLocked());
    s.Unlock();
}

TEST(String, WritesIntoALockedStringStayInPlace)
{
    String s(u"abc");
    s.Lock(10);
    const auto* buffer = s.GetBuffer().Get();
    s.Assign(u"hello");
    EXPECT_EQ(s.GetBuffer().Get(), buffer);
    EXPECT_EQ(Text(s), u"hello");
    s = String(u"xy");
    EXPECT_EQ(s.GetBuffer().Get(), buffer);
    s.AssignNarrow("\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(Text(s), u"\u00E9t\u00E9");
    s.Clear();
    EXPECT_EQ(s.GetBuffer().Get(), buffer);
    EXPECT_TRUE(s.IsLocked());
    EXPECT_EQ(s.GetLength(), 0);
    s.Unlock();
}

TEST(String, AnInPlaceWriteLongerThanTheLockedAreaGrowsIt)
{
    String s;
    s.Lock(3);
    s.Assign(u"a text far longer than three characters");
    EXPECT_EQ(Text(s), u"a text far longer than three characters");
    s.Append(u"!");
    EXPECT_EQ(s.GetLength(), 40);
    EXPECT_EQ(s.Unlock(), S_OK);
    EXPECT_EQ(Text(s), u"a text far longer than three characters!");
}

TEST(String, UnlockTerminatesAnAreaFilledToTheEnd)
{
    String s;
    char16_t* area = s.Lock(3);
    area[0] = u'a';
    area[1] = u'b';
    area[2] = u'c';
    s.Unlock();
    EXPECT_EQ(Text(s), u"abc");
}

TEST(String, ConstructionForms)
{
    EXPECT_EQ(Text(String(u"hello", 3)), u"hel");
    EXPECT_EQ(Text(String(u"hi", String::kUpToNul)), u"hi");
    EXPECT_EQ(Text(String(u'x')), u"x");
    EXPECT_EQ(String(u'x').GetBuffer()->GetSize(), 4u);
    EXPECT_EQ(String(char16_t(0)).GetBuffer()->GetSize(), 2u);
    EXPECT_EQ(Text(String("gr\xC3\xBC\xC3\x9F")), u"gr\u00FC\u00DF");
    EXPECT_EQ(Text(String(StringA("ok"))), u"ok");
    EXPECT_EQ(StringA(String(u"\u00E9")).GetLength(), 2);
    EXPECT_TRUE(String(static_cast<const char16_t*>(nullptr)).IsEmpty());
}

TEST(String, AssignNarrowTakesAtMostLengthBytes)
{
    String s;
    s.AssignNarrow("abcdef", 3);
    EXPECT_EQ(Text(s), u"abc");
    s.AssignNarrow(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    s.AssignNarrow("\xE2\x82", 2);
    EXPECT_EQ(s.GetBuffer().Get(), String().GetBuffer().Get());
}

// No byte is read beyond the length: an empty piece at the very end of a buffer once read one.
TEST(String, AssignNarrowOfNoBytesReadsNone)
{
    const auto bytes = std::make_unique<char[]>(1);
    bytes[0] = 'a';
    String s(u"kept");
    s.AssignNarrow(bytes.get() + 1, 0);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(String, MidLeftAndRightFollowTheWindowRules)
{
    String hello(u"hello");
    struct Case
    {
        String result;
        const char16_t* expected;
    };
    const Case cases[] = {
        {hello.Mid(-2, 5), u"lo"},  {hello.Mid(2), u"llo"},    {hello.Left(10), u"hello"},
        {hello.Right(2), u"lo"},    {hello.Mid(5, 1), u""},    {hello.Mid(1, 0), u""},
        {hello.Right(9), u"hello"}, {hello.Mid(-7, 4), u"he"}, {hello.Mid(1, 3), u"ell"},
        {hello.Mid(0, -1), u""},    {hello.Mid(-9, 2), u""},   {hello.Left(0), u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.result), c.expected);
    EXPECT_EQ(StringA("hello").Mid(-2).GetLength(), 2);
}

TEST(String, InsertChecksTheIndex)
{
    String s(u"hello");
    EXPECT_EQ(s.Insert(6, u"x"), E_INVALIDARG);
    EXPECT_EQ(Text(s), u"hello");
    EXPECT_EQ(s.Insert(5, u"!"), S_OK);
    EXPECT_EQ(s.Insert(0, u">"), S_OK);
    EXPECT_EQ(s.Insert(3, u"--"), S_OK);
    EXPECT_EQ(Text(s), u">he--llo!");
    EXPECT_EQ(s.Insert(1, u"abcdef", 2), S_OK);
    EXPECT_EQ(s.Insert(0, "\xC3\xA9"), S_OK);
    EXPECT_EQ(Text(s), u"\u00E9>abhe--llo!");
}

TEST(String, AppendAndConcatenate)
{
    String s(u"ab");
    s.Append(String());
    s.AppendChar(u'c');
    s.AppendChar('d');
    s += u"e";
    EXPECT_EQ(Text(s), u"abcde");
    EXPECT_EQ(Text(s + u"f"), u"abcdef");
    EXPECT_EQ(Text(u"<" + s), u"<abcde");
    EXPECT_EQ(Text(s), u"abcde");
    s.Append(s);
    EXPECT_EQ(Text(s), u"abcdeabcde");
}

TEST(String, ComparisonIsExactAndByCodeUnit)
{
    String a(u"abc");
    String shared(a);
    EXPECT_TRUE(a == shared);
    EXPECT_TRUE(a == String(u"abc"));
    EXPECT_TRUE(a != String(u"abd"));
    EXPECT_TRUE(a == "abc");
    EXPECT_TRUE(a != "ABC");
    EXPECT_TRUE(String(u"\u00E9") == "\xC3\xA9");
    EXPECT_TRUE(String(u"B") < String(u"a"));
    EXPECT_TRUE(String(u"ab") < String(u"abc"));
    EXPECT_FALSE(String(u"abc") < String(u"ab"));
    EXPECT_FALSE(a < shared);
    EXPECT_TRUE(String(u"z") < String(u"\uFF21"));
    EXPECT_TRUE(String(u"\uD7FF") < String(u"\uE000"));
    // The UTF-8 twin orders its bytes unsigned, as the standard strings do.
    using Narrow = ZV::StringT<char, char16_t>;
    EXPECT_TRUE(Narrow("z") < Narrow("\xC3\xA9"));
    EXPECT_FALSE(Narrow("\xC3\xA9") < Narrow("z"));
    EXPECT_TRUE(Narrow("\xC3") < Narrow("\xC3\xA9"));
    EXPECT_TRUE(Narrow("\xC3\xA9").IsEqual("\xC3\xA9"));
    EXPECT_FALSE(Narrow("\xC3\xA9").IsEqual("\xC3"));
}

TEST(String, IsEqualTreatsNullAndEmptyAsTheEmptyString)
{
    EXPECT_TRUE(String().IsEqual(nullptr));
    EXPECT_TRUE(String().IsEqual(u""));
    EXPECT_FALSE(String(u"a").IsEqual(nullptr));
    EXPECT_FALSE(String(u"a").IsEqual(u""));
    EXPECT_TRUE(String(u"a").IsEqual(u"a"));
    EXPECT_FALSE(String(u"a").IsEqual(u"A"));
}

TEST(String, SearchingFindsIndexesOrMinusOne)
{
    String s(u"a.b.c");
    EXPECT_EQ(s.Find(u".b"), 1);
    EXPECT_EQ(s.Find(u"x"), -1);
    EXPECT_EQ(s.Find(String()), 0);
    EXPECT_EQ(s.Find(u'.'), 1);
    EXPECT_EQ(s.Find(u'.', 2), 3);
    EXPECT_EQ(s.Find(u'x'), -1);
    EXPECT_EQ(s.ReverseFind('.'), 3);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    EXPECT_EQ(s.ReverseFind('\xC3'), -1);
    StringA narrow("abcabc");
    EXPECT_EQ(narrow.Find("bc", 2), 4);
    EXPECT_EQ(narrow.Find("bc", 0), 1);
    EXPECT_EQ(narrow.Find("x", 0), -1);
    EXPECT_EQ(narrow.Find("ab", -3), 3);
}

TEST(String, TrimmingRemovesBlanks)
{
    EXPECT_EQ(Text(String(u" \t x ").TrimLeft()), u"x ");
    EXPECT_EQ(Text(String(u"   ").TrimLeft()), u"   ");
    EXPECT_EQ(Text(String(u"xxaxx").TrimLeft(u"x")), u"axx");
    EXPECT_EQ(Text(String(u" x \r\n").TrimRight()), u" x");
    EXPECT_EQ(Text(String(u"\t x y \n").Trim()), u"x y");
    EXPECT_EQ(Text(String(u"   ").Trim()), u"");
    EXPECT_EQ(Text(String().TrimLeft()), u"");
}

TEST(String, ReplaceAnyReplacesEveryMemberOfTheSet)
{
    String s(u"a/b\\c");
    String shared(s);
    s.ReplaceAny(u"/\\", u'_');
    EXPECT_EQ(Text(s), u"a_b_c");
    EXPECT_EQ(Text(shared), u"a/b\\c");
    s.ReplaceAny(u"_", 0);
    EXPECT_EQ(Text(s), u"a_b_c");
}

TEST(String, NarrowToUpperMapsAsciiOnly)
{
    EXPECT_EQ(std::string(StringA("ab\xC3\xA9z").ToUpper().GetString()), "AB\xC3\xA9Z");
}

TEST(String, ToNarrowConvertsToUtf8)
{
    EXPECT_EQ(std::string(String(u"a\u00E9\U0001F600").ToNarrow().GetString()), "a\xC3\xA9\xF0\x9F\x98\x80");
}

TEST(String, FixedPointText)
{
    struct Case
    {
        int value;
        int decimals;
        const char16_t* expected;
    };
    const Case cases[] = {
        {1234, 2, u"12.34"}, {5, 2, u".05"},
        {0, 2, u".00"},      {7, 0, u"7"},
        {7, -1, u"7"},       {-1234, 2, u"-12.34"},
        {-12, 2, u"-.12"},   {-5, 2, u"-.05"},
        {-5, 0, u"-5"},      {-2147483647 - 1, 3, u"-2147483.648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(ZV::FixedPointToString(c.value, c.decimals)), c.expected)
            << c.value << " " << c.decimals;
    EXPECT_EQ(Text(ZV::FixedPointToString(4294967295u, 3)), u"4294967.295");
}

TEST(String, DoubleText)
{
    EXPECT_EQ(Text(ZV::DoubleToString(1.5, 2)), u"1.50");
    EXPECT_EQ(Text(ZV::DoubleToString(1.5, -1)), u"1.500000");
    EXPECT_EQ(Text(ZV::DoubleToString(-0.125, 0)), u"-0");
    EXPECT_EQ(Text(ZV::DoubleToString(2.675, 1)), u"2.7");
}

TEST(String, ObjectsWithoutTheirOwnTextNameTheirType)
{
    class Plain : public virtual ZV::LRefCountedObject
    {
    };
    ZV::RCPtr<Plain> object = ZV::MakeRC<Plain>();
    std::u16string text = Text(object->ToString());
    std::u16string prefix = u"LRefCountedObject::ToString() not overridden. Returning TypeName: class ";
    ASSERT_EQ(text.substr(0, prefix.size()), prefix);
    EXPECT_NE(text.find(u"Plain"), std::u16string::npos);
}

TEST(String, ANullSmartPointerHasTheEmptyText)
{
    ZV::ConstRCPtr<ZV::LRefCountedObject> none;
    EXPECT_TRUE(none.ToString().IsEmpty());
    ZV::ConstRCPtr<ZV::LRefCountedObject> object = ZV::MakeRC<ZV::LRefCountedObject>();
    EXPECT_EQ(Text(ZV::ToString(object)), Text(object->ToString()));
}

TEST(String, ToIntReadsLikeTheRunTime)
{
    struct Case
    {
        const char16_t* text;
        int expected;
    };
    const Case cases[] = {
        {u"42", 42},
        {u"  \t-17xyz", -17},
        {u"+8", 8},
        {u"abc", 0},
        {u"", 0},
        {u"- 5", 0},
        {u"12.9", 12},
        {u"2147483647", 2147483647},
        {u"99999999999", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"-99999999999", -2147483647 - 1},
        {u"\u00A0"
         u"5",
         0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(String(c.text).ToInt(), c.expected) << std::string(String(c.text).ToNarrow().GetString());
}

TEST(String, ToDoubleReadsLikeTheRunTime)
{
    struct Case
    {
        const char16_t* text;
        double expected;
    };
    const Case cases[] = {
        {u"1.5", 1.5},  {u"  -2.25e2kg", -225}, {u".5", 0.5}, {u"5.", 5}, {u"1e", 1},
        {u"1e+", 1},    {u"+3E-2", 0.03},       {u"x1", 0},   {u"", 0},   {u"1,5", 1},
        {u"1e-999", 0}, {u"0.000e999999", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(String(c.text).ToDouble(), c.expected)
            << std::string(String(c.text).ToNarrow().GetString());
    EXPECT_EQ(String(u"1e999").ToDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(String(u"-123456e400").ToDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(String(u"inf").ToDouble(), 0);
}

TEST(String, CaseMappingCoversTheBasicMultilingualPlane)
{
    EXPECT_EQ(Text(String(u"Hello \u00C4\u00D6\u00DC \u03A3\u0416 \u0130").ToLower()),
              u"hello \u00E4\u00F6\u00FC \u03C3\u0436 i");
    EXPECT_EQ(Text(String(u"hello \u00E4\u00FF\u00DF \u03C2\u0436 \u0131 \u01C6").ToUpper()),
              u"HELLO \u00C4\u0178\u00DF \u03A3\u0416 I \u01C4");
    EXPECT_EQ(Text(String(u"\uFF41\u24D0\u2C65").ToUpper()), u"\uFF21\u24B6\u023A");
    EXPECT_EQ(Text(String(u"\xD801\xDC28 123").ToUpper()), u"\xD801\xDC28 123");
    String shared(u"abc");
    String upper = shared.ToUpper();
    EXPECT_EQ(Text(shared), u"abc");
    EXPECT_EQ(Text(upper), u"ABC");
}

// The smallest array the splitting needs.
struct Pieces
{
    std::vector<std::u16string> items{u"stale"};
    void RemoveAll() { items.clear(); }
    void Add(const String& piece) { items.push_back(piece.GetString()); }
    std::size_t GetCount() const { return items.size(); }
};

TEST(String, SplitCutsAtEveryDelimiter)
{
    struct Case
    {
        const char16_t* text;
        std::vector<std::u16string> pieces;
    };
    const Case cases[] = {
        {u"a,,b,", {u"a", u"", u"b"}},  {u",a", {u"", u"a"}}, {u"", {u""}}, {u"abc", {u"abc"}},
        {u"a;b,c", {u"a", u"b", u"c"}}, {u",", {u""}},
    };
    for (const Case& c : cases)
    {
        Pieces pieces;
        EXPECT_EQ(String(c.text).Split(pieces, u",;"), static_cast<int>(c.pieces.size()));
        EXPECT_EQ(pieces.items, c.pieces);
        EXPECT_EQ(String(c.text).Split<Pieces>(u",;").items, c.pieces);
    }
}

TEST(String, PairsCopyBothStrings)
{
    ZV::Pair<String, String> pair{u"key", u"text"};
    ZV::Pair<String, String> copy(pair);
    EXPECT_EQ(copy.first.GetBuffer().Get(), pair.first.GetBuffer().Get());
    EXPECT_EQ(Text(copy.second), u"text");
}

} // namespace

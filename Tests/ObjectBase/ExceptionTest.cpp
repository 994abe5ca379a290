#include "ZVFramework/ObjectBase/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using ZV::RaiseSite;

constexpr RaiseSite kSite{"ZV::Sample::Run", "ObjectBase\\Sample", 42};

template <class B>
std::string TextOf(std::string_view message)
{
    try
    {
        ZV::Raise<B>(message, kSite);
    }
    catch (const ZV::Exception<B>& e)
    {
        return e.what();
    }
    return {};
}

TEST(ResultToString, PrintsThe32BitsInUpperCaseHex)
{
    EXPECT_EQ(ZV::ResultToString(E_FAIL), "ZVRESULT = 80004005");
    EXPECT_EQ(ZV::ResultToString(E_INVALIDARG), "ZVRESULT = 80070057");
    EXPECT_EQ(ZV::ResultToString(E_OUTOFMEMORY), "ZVRESULT = 8007000E");
    EXPECT_EQ(ZV::ResultToString(0), "ZVRESULT = 0");
    EXPECT_EQ(ZV::ResultToString(0x1A2b), "ZVRESULT = 1A2B");
}

TEST(ErrorText, JoinsKindMessageFunctionPathAndLine)
{
    EXPECT_EQ(TextOf<std::logic_error>("Undo"),
              "Logic Error : Undo : ZV::Sample::Run : ObjectBase\\Sample : Line 42");
    EXPECT_EQ(TextOf<std::runtime_error>(""),
              "Runtime Error : ZV::Sample::Run : ObjectBase\\Sample : Line 42");
    EXPECT_EQ(TextOf<std::out_of_range>("x"),
              "Out of Range : x : ZV::Sample::Run : ObjectBase\\Sample : Line 42");
    EXPECT_EQ(TextOf<std::domain_error>("x"),
              "Domain Error : x : ZV::Sample::Run : ObjectBase\\Sample : Line 42");
    EXPECT_EQ(TextOf<std::invalid_argument>("x"),
              "Invalid Argument : x : ZV::Sample::Run : ObjectBase\\Sample : Line 42");
}

TEST(ErrorText, NullPointerFormHasFourSeparatorsBeforeTheLine)
{
    try
    {
        ZV::RaiseNullPointer("Can not find child arpModeComboBox", kSite);
        FAIL();
    }
    catch (const ZV::Exception<std::runtime_error>& e)
    {
        EXPECT_STREQ(e.what(), "Runtime Error : Null Pointer : Can not find child arpModeComboBox : "
                               "ZV::Sample::Run : ObjectBase\\Sample : Line 42");
    }
}

TEST(Exception, GivesTheSameTextThroughEveryBase)
{
    try
    {
        ZV::Raise<std::logic_error>("m", kSite);
    }
    catch (const std::exception& standard)
    {
        auto& base = dynamic_cast<const ZV::ExceptionBase&>(standard);
        auto& logic = dynamic_cast<const std::logic_error&>(standard);
        EXPECT_STREQ(standard.what(), base.what());
        EXPECT_STREQ(standard.what(), logic.what());
        EXPECT_STREQ(base.what(), "Logic Error : m : ZV::Sample::Run : ObjectBase\\Sample : Line 42");
    }
}

TEST(CheckResult, RaisesFailedResultOnlyForNegativeCodes)
{
    EXPECT_NO_THROW(ZV::CheckResult(S_OK, kSite));
    EXPECT_NO_THROW(ZV::CheckResult(S_FALSE, kSite));
    try
    {
        ZV::CheckResult(E_FAIL, kSite);
        FAIL();
    }
    catch (const std::exception& e)
    {
        EXPECT_NE(dynamic_cast<const ZV::Exception<ZV::FailedResultException>*>(&e), nullptr);
        EXPECT_STREQ(e.what(),
                     "Failed Result : ZVRESULT = 80004005 : ZV::Sample::Run : ObjectBase\\Sample : Line 42");
    }
}

TEST(Exception, BadAllocationHasOnlyItsText)
{
    try
    {
        ZV::RaiseBadAlloc();
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "bad allocation");
        EXPECT_STREQ(dynamic_cast<const ZV::ExceptionBase&>(e).what(), "bad allocation");
    }
}

} // namespace

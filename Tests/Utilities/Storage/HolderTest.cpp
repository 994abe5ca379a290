#include "ZVFramework/Utilities/Storage/Holder.h"
#include "ZVFramework/Utilities/Storage/LPair.h"
#include "ZVFramework/Utilities/Storage/Wrapper.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using ZV::LHolder;
using ZV::LPair;
using ZV::LWrapper;
using ZV::LWrapperStringable;
using ZV::RCPtr;
using ZV::String;
using ZV::Variant;

// Counts live copies, to show that a holder's cell is freed exactly once.
struct Counted
{
    static inline int live = 0;
    Counted() { ++live; }
    Counted(const Counted&) { ++live; }
    ~Counted() { --live; }
};

enum class State
{
    Idle,
    Busy
};

TEST(Holder, CreateStartsAtTheTypesZero)
{
    EXPECT_FALSE(LHolder<bool>::Create()->GetValue());
    EXPECT_EQ(LHolder<unsigned int>::Create()->GetValue(), 0u);
    EXPECT_EQ(LHolder<State>::Create()->GetValue(), State::Idle);
}

TEST(Holder, CreateWithAValueHoldsItAndIsWritableInPlace)
{
    RCPtr<LHolder<int>> holder = LHolder<int>::Create(42);
    EXPECT_EQ(holder->GetReferenceCount(), 1);
    int* cell = &holder->GetValue();
    EXPECT_EQ(*cell, 42);
    holder->GetValue() = 7;
    EXPECT_EQ(&holder->GetValue(), cell);
    EXPECT_EQ(*cell, 7);
}

TEST(Holder, ReleasingTheLastReferenceFreesTheCellOnce)
{
    {
        RCPtr<LHolder<Counted>> holder = LHolder<Counted>::Create();
        RCPtr<LHolder<Counted>> second = holder;
        EXPECT_EQ(Counted::live, 1);
        holder = nullptr;
        EXPECT_EQ(Counted::live, 1);
    }
    EXPECT_EQ(Counted::live, 0);
}

TEST(Holder, ToStringIsTheObjectModelsDefaultWithTheTypeName)
{
    String text = LHolder<int>::Create(3)->ToString();
    EXPECT_NE(text.Find(String(u"LHolder<int>")), -1) << text.ToNarrow().GetString();
}

String IdText(const int& id)
{
    return String::Format(u"%u", id);
}

TEST(Pair, CopiesBothAndTakesItsTextFromTheKey)
{
    Variant value;
    value.SetString("value text");
    auto pair = LPair<int, Variant, &IdText>::Create(17, value);
    value.Clear();
    EXPECT_EQ(pair->GetKey(), 17);
    EXPECT_STREQ(pair->GetValue().GetText(), "value text");
    EXPECT_EQ(pair->ToString(), String(u"17"));
}

TEST(WrapperStringable, ToStringIsTheWrappedStringSharingItsBuffer)
{
    auto wrapper = LWrapperStringable<String>::Create(String(u"abc"));
    String text = wrapper->ToString();
    EXPECT_EQ(text, String(u"abc"));
    EXPECT_EQ(text.GetBuffer(), wrapper->GetBuffer());
    EXPECT_FALSE(wrapper->GetTag());
    EXPECT_EQ(wrapper->GetReferenceCount(), 1);
}

// A value list in the way the parameter model makes one.
class ValueList : public Variant
{
};

TEST(Wrapper, CreateWrapsADefaultObject)
{
    RCPtr<LWrapper<std::vector<int>>> wrapper = LWrapper<std::vector<int>>::Create();
    EXPECT_TRUE(wrapper->empty());
    wrapper->push_back(3);
    EXPECT_EQ(wrapper->size(), 1u);
    EXPECT_EQ(wrapper->GetReferenceCount(), 1);
}

TEST(Wrapper, CreateFromAVariantOwnsItsOwnCopy)
{
    Variant source;
    source.SetString("values");
    RCPtr<LWrapper<ValueList>> wrapper = LWrapper<ValueList>::Create(source);
    EXPECT_EQ(static_cast<const Variant&>(*wrapper), source);
    EXPECT_NE(wrapper->GetText(), source.GetText());
    source.Clear();
    EXPECT_STREQ(wrapper->GetText(), "values");
}

} // namespace

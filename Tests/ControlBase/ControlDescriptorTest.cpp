#include "ZVFramework/ControlBase/ControlDescriptor.h"

#include <gtest/gtest.h>

namespace
{

using namespace ZV;

TEST(ControlDescriptor, ACloneSharesEverythingButItsName)
{
    LControlDescriptor parent(String(u"Application"), String(u"App"), nullptr);
    const auto original = MakeRC<LControlDescriptor>(String(u"Framework.Button"), String(u"item"), &parent);
    original->SetLayoutDescriptor(LLayoutDescriptor::Create());
    original->SetSkinDescriptor(MakeRC<LSkinDescriptor>(String(u"Skin")));
    original->SetCreateParams(MakeRC<LStringTable>());
    original->AddSubControl(
        MakeRC<LControlDescriptor>(String(u"Framework.Label"), String(u"child"), original.Get()));

    const auto clone = original->Clone(String(u"item2"));
    EXPECT_TRUE(clone->GetName() == "item2");
    EXPECT_TRUE(clone->GetClass() == "Framework.Button");
    EXPECT_EQ(clone->GetParent(), &parent);
    EXPECT_EQ(clone->GetLayoutDescriptor(), original->GetLayoutDescriptor());
    EXPECT_EQ(clone->GetSkinDescriptor(), original->GetSkinDescriptor());
    EXPECT_EQ(clone->GetCreateParams(), original->GetCreateParams());
    ASSERT_EQ(clone->GetSubControls().GetCount(), 1u);
    EXPECT_EQ(clone->GetSubControls().GetDataConst()[0], original->GetSubControls().GetDataConst()[0]);
    EXPECT_NE(&clone->GetSubControls(), &original->GetSubControls());
}

TEST(ControlDescriptor, ACloneWithoutANameKeepsTheOriginalsAndOwnsItsLayoutChanges)
{
    const auto original = MakeRC<LControlDescriptor>(String(u"Framework.Button"), String(u"item"), nullptr);
    original->SetLayoutDescriptor(LLayoutDescriptor::Create());
    const auto clone = original->Clone(String());
    EXPECT_TRUE(clone->GetName() == "item");
    const auto layout = LLayoutDescriptor::Create();
    clone->SetLayoutDescriptor(layout);
    EXPECT_EQ(clone->GetLayoutDescriptor(), layout);
    EXPECT_NE(original->GetLayoutDescriptor(), layout);
}

} // namespace

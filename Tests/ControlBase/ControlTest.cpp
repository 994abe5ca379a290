#include "ControlBase/ControlTestSupport.h"
#include "ControlBase/FactoryTestSupport.h"

#include "Support/TestApplication.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace
{

using namespace ZVTest;

std::vector<std::string> InOrder(LControl& parent, std::int32_t order)
{
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < parent.GetChildren().GetCount(); ++i)
        names.push_back(NameOf(parent.GetChildren().GetAt(i, order)));
    return names;
}

std::string ErrorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "no error";
}

TEST(Control, OnlyATopLevelControlIsAttachedAndItsChildrenReachItsWindow)
{
    const auto window = MakeRC<LRootWindow>();
    const auto top = MakeRC<LControl>(nullptr, String(u"top"));
    const auto child = MakeRC<LControl>(top, String(u"child"));
    EXPECT_EQ(child->SetRootWindow(window), E_FAIL);
    EXPECT_FALSE(child->GetRootWindow());
    EXPECT_EQ(top->SetRootWindow(window), S_OK);
    EXPECT_EQ(child->GetRootWindow(), window);
    EXPECT_EQ(top->SetRootWindow(nullptr), S_OK);
    EXPECT_FALSE(child->GetRootWindow());
}

TEST(ChildControlList, ANewListSortsOnFirstUseAndKeepsInsertionOrderForEqualKeys)
{
    const auto parent = MakeRC<ProbeControl>(nullptr, u"parent");
    MakeChild(parent, u"first", {.ZOrder = 5, .TabStop = 2});
    MakeChild(parent, u"second", {.ZOrder = 1, .TabStop = 0, .ClipToParent = false});
    MakeChild(parent, u"third", {.ZOrder = 1, .TabStop = 2});
    EXPECT_EQ(InOrder(*parent, 0), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(InOrder(*parent, 1), (std::vector<std::string>{"third", "first", "second"}));
    EXPECT_EQ(InOrder(*parent, 2), (std::vector<std::string>{"second", "first", "third"}));
}

TEST(ChildControlList, DockedChildrenDrawAfterUndockedOnesWhateverTheirZOrder)
{
    const auto parent = MakeRC<ProbeControl>(nullptr, u"parent");
    MakeChild(parent, u"both", {.ZOrder = -9, .XIsDocked = true, .YIsDocked = true});
    MakeChild(parent, u"oneAxis", {.ZOrder = 7, .YIsDocked = true});
    MakeChild(parent, u"free", {.ZOrder = 9});
    MakeChild(parent, u"floating", {.ZOrder = -20, .ClipToParent = false});
    EXPECT_EQ(InOrder(*parent, 1), (std::vector<std::string>{"free", "oneAxis", "both", "floating"}));
}

TEST(ChildControlList, OrdersFollowChangesOfTabStopsAndClipping)
{
    const auto parent = MakeRC<ProbeControl>(nullptr, u"parent");
    const auto a = MakeChild(parent, u"a", {.TabStop = 1});
    const auto b = MakeChild(parent, u"b", {.TabStop = 2});
    EXPECT_EQ(InOrder(*parent, 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(InOrder(*parent, 1), (std::vector<std::string>{"a", "b"}));
    b->SetNotFocusable(true); // the tab stop turns negative
    a->SetClipToParent(false);
    EXPECT_EQ(InOrder(*parent, 2), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(InOrder(*parent, 1), (std::vector<std::string>{"b", "a"}));
}

TEST(ChildControlList, GetAtRaisesForABadIndexBeforeABadOrder)
{
    const auto parent = MakeRC<ProbeControl>(nullptr, u"parent");
    MakeChild(parent, u"only");
    const LControl::ChildControlList& constant = parent->GetChildren();
    const std::string prefix =
        "Runtime Error : ZV::LControl::ChildControlList::GetAt : ControlBase\\Control : Line ";
    EXPECT_EQ(ErrorOf([&] { parent->GetChildren().GetAt(1, 5); }), prefix + "3327");
    EXPECT_EQ(ErrorOf([&] { parent->GetChildren().GetAt(0, 5); }), prefix + "3347");
    EXPECT_EQ(ErrorOf([&] { constant.GetAt(1, 5); }), prefix + "3355");
    EXPECT_EQ(ErrorOf([&] { constant.GetAt(0, -1); }), prefix + "3375");
}

TEST(ChildControlList, RefusesEmptyAndDuplicateChildrenAndUnknownRemovals)
{
    const auto parent = MakeRC<ProbeControl>(nullptr, u"parent");
    const auto first = MakeChild(parent, u"twin");
    const auto stranger = MakeRC<ProbeControl>(nullptr, u"twin");
    auto& children = parent->GetChildren();
    const std::int32_t counter = children.GetChangeCounter();
    EXPECT_EQ(children.Add(nullptr), E_INVALIDARG);
    EXPECT_EQ(children.Add(stranger), E_FAIL);
    EXPECT_EQ(children.Remove(stranger), -1);
    EXPECT_EQ(children.GetCount(), 1u);
    EXPECT_EQ(children.GetChangeCounter(), counter);
    EXPECT_FALSE(stranger->GetParent());
    EXPECT_EQ(parent->FindChild(String(u"twin")), first);
    EXPECT_FALSE(parent->FindChild(String(u"Twin")));
}

TEST(ChildControlList, RemovingReportsTheFormerIndexAndRemoveAllEmptiesFromTheEnd)
{
    const auto parent = MakeRC<ProbeControl>(nullptr, u"parent");
    const auto a = MakeChild(parent, u"a");
    MakeChild(parent, u"b");
    MakeChild(parent, u"c");
    EXPECT_EQ(parent->GetChildren().Remove(a), 0);
    EXPECT_FALSE(a->GetParent());
    EXPECT_EQ(parent->GetChildren().RemoveAll(), 0);
    EXPECT_EQ(parent->GetChildren().RemoveAll(), 1);
    EXPECT_EQ(parent->mRemoved, (std::vector<std::string>{"a@0", "c@1", "b@0"}));
    EXPECT_EQ(parent->GetBackReferenceCount(), 0);
}

// The fault this guards against: the constructor's attachment took and dropped
// the only reference of a refused control, which then deleted itself.
TEST(Control, AControlRefusedForItsNameSurvivesItsConstructionWithoutAParent)
{
    int destroyed = 0;
    const auto parent = MakeRC<ProbeControl>(nullptr, u"parent");
    const auto first = MakeRC<ProbeControl>(parent, u"twin", &destroyed);
    {
        const RCPtr<ProbeControl> second(new ProbeControl(parent, u"twin", &destroyed));
        EXPECT_EQ(destroyed, 0);
        EXPECT_FALSE(second->GetParent());
        EXPECT_EQ(second->GetReferenceCount(), 1);
        EXPECT_EQ(parent->FindChild(String(u"twin")), first);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(parent->GetChildren().GetCount(), 1u);
}

TEST(Control, TheCreateFunctionDropsARefusedControl)
{
    RCPtr<LControlFactory> factory = MakeFactory();
    ASSERT_EQ(Parse(*factory, SkinDocument("", "<SubControl Class=\"Test.Panel\" Name=\"panel\">"
                                               "<SubControl Class=\"Test.Label\" Name=\"label\"/>"
                                               "</SubControl>")),
              S_OK);
    RCPtr<LControl> panel;
    factory->CreateControlByName(panel, String(u"panel"), nullptr);
    ASSERT_TRUE(panel);
    const auto& label = factory->FindSkinDescriptor(String(u"panel"))->GetSubControls().GetDataConst()[0];
    RCPtr<LControl> first;
    RCPtr<LControl> second;
    factory->CreateControl(first, label, panel);
    factory->CreateControl(second, label, panel);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(panel->GetChildren().GetCount(), 1u);
}

TEST(Control, TabStopsReadFromTheSkinSaturateAndChangeSignWithoutOverflow)
{
    RCPtr<LControlFactory> factory = MakeFactory();
    ASSERT_EQ(
        Parse(*factory,
              SkinDocument("", "<SubControl Class=\"Test.Panel\" Name=\"panel\">"
                               "<SubControl Class=\"Test.Label\" Name=\"low\" TabStop=\"-99999999999\"/>"
                               "<SubControl Class=\"Test.Label\" Name=\"high\" TabStop=\"99999999999\"/>"
                               "</SubControl>")),
        S_OK);
    RCPtr<LControl> panel;
    factory->CreateControlByName(panel, String(u"panel"), nullptr);
    ASSERT_TRUE(panel);
    std::map<std::string, RCPtr<LControl>> labels;
    const auto& descriptors = factory->FindSkinDescriptor(String(u"panel"))->GetSubControls();
    for (std::uint32_t i = 0; i < descriptors.GetCount(); ++i)
        factory->CreateControl(labels[Narrow(descriptors.GetDataConst()[i]->GetName())],
                               descriptors.GetDataConst()[i], panel);
    const RCPtr<LControl> low = labels["low"];
    const RCPtr<LControl> high = labels["high"];
    ASSERT_TRUE(low && high);
    EXPECT_EQ(low->GetLayoutDescriptor()->TabStop, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(high->GetLayoutDescriptor()->TabStop, std::numeric_limits<std::int32_t>::max());
    low->SetNotFocusable(false);
    high->SetNotFocusable(true);
    EXPECT_EQ(low->GetLayoutDescriptor()->TabStop, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(high->GetLayoutDescriptor()->TabStop, -std::numeric_limits<std::int32_t>::max());
}

TEST(Control, ReleasingTheTopReleasesTheWholeSubtree)
{
    int destroyed = 0;
    RCPtr<ProbeControl> top = MakeRC<ProbeControl>(nullptr, u"top", &destroyed);
    RCPtr<ProbeControl> middle = MakeChild(top, u"middle", {}, &destroyed);
    MakeChild(middle, u"leaf1", {}, &destroyed);
    MakeChild(middle, u"leaf2", {}, &destroyed);
    MakeChild(top, u"side", {}, &destroyed);
    // The menu updater and the registration of a client hold references that
    // count as back references; the release drops both.
    const RCPtr<LMenuItemUpdater> keptUpdater = middle->GetMenuItemUpdater();
    const auto recorder = MakeRC<Recorder>();
    recorder->Listen(top, {u"NID_VALUE_CHANGE"});
    middle = nullptr;
    EXPECT_EQ(destroyed, 0);
    top = nullptr;
    EXPECT_EQ(destroyed, 5);
    EXPECT_FALSE(keptUpdater->GetControl());
    EXPECT_EQ(recorder->GetRegistrationCount(), 0);
}

TEST(Control, OverlayCountsFollowAChildsSubtreeIntoAndOutOfTheTree)
{
    const auto top = MakeRC<ProbeControl>(nullptr, u"top");
    const auto parent = MakeChild(top, u"parent");
    const auto moving = MakeChild(nullptr, u"moving", {.ClipToParent = false});
    MakeChild(moving, u"float1", {.ClipToParent = false});
    const auto inner = MakeChild(moving, u"inner");
    MakeChild(inner, u"float2", {.ClipToParent = false});
    EXPECT_EQ(moving->GetOverlayCount(), 2);

    moving->SetParent(parent);
    EXPECT_EQ(parent->GetOverlayCount(), 3);
    EXPECT_EQ(top->GetOverlayCount(), 3);
    moving->SetClipToParent(true);
    EXPECT_EQ(top->GetOverlayCount(), 2);
    moving->SetParent(nullptr);
    EXPECT_EQ(parent->GetOverlayCount(), 0);
    EXPECT_EQ(top->GetOverlayCount(), 0);
}

TEST(Control, TreeQueries)
{
    const auto top = MakeRC<ProbeControl>(nullptr, u"top");
    const auto a = MakeChild(top, u"a");
    const auto a1 = MakeChild(a, u"a1");
    MakeChild(top, u"b");
    EXPECT_EQ(a1->GetTopLevelControl(), top);
    EXPECT_EQ(top->GetTopLevelControl(), top);
    RCPtrArray<LControl, 1, 0> all;
    all.Add(RCPtr<LControl>(top));
    EXPECT_EQ(top->CollectDescendants(all), 4u);
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < all.GetCount(); ++i)
        names.push_back(NameOf(*all.GetAt(i)));
    EXPECT_EQ(names, (std::vector<std::string>{"top", "a", "a1", "b"}));
    EXPECT_EQ(a1->SetParent(a), 1);
    EXPECT_EQ(a1->SetParent(top), 0);
    EXPECT_EQ(a1->GetParent(), top);
    EXPECT_EQ(a->GetChildren().GetCount(), 0u);
}

class ValueListener final : public ProbeControl
{
public:
    using ProbeControl::ProbeControl;

    int OnValue(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
    {
        ++mReceived;
        return 1;
    }
    ZVRESULT Listen(const RCPtr<LControl>& source)
    {
        return GetHandler()->RegisterHandler(
            static_cast<LNotificationHandler<LControl>::Function>(&ValueListener::OnValue), source,
            u"NID_VALUE_CHANGE", 0);
    }

    int mReceived = 0;
};

TEST(Control, NotificationsReachTheHandlerOnlyOnceTheControlIsCreated)
{
    const auto source = MakeRC<ProbeControl>(nullptr, u"source");
    const auto listener = MakeRC<ValueListener>(nullptr, u"listener");
    listener->Initialize();
    ASSERT_EQ(listener->Listen(source), S_OK);
    source->SetValue(0.5);
    EXPECT_EQ(listener->mReceived, 0);
    listener->SetCreated(true);
    source->SetValue(0.25);
    EXPECT_EQ(listener->mReceived, 1);
}

TEST(Control, UnregisteringDropsTheHandlersEntry)
{
    const auto source = MakeRC<ProbeControl>(nullptr, u"source");
    const auto listener = MakeRC<ValueListener>(nullptr, u"listener");
    listener->Initialize();
    listener->Listen(source);
    source->UnregisterAllClients();
    EXPECT_EQ(listener->LNotificationClient::GetRegistrationCount(), 0);
    LNotificationHandler<LControl>::Function function = nullptr;
    int flags = 0;
    EXPECT_EQ(listener->GetHandler()->GetRegistration(source.Get(), u"NID_VALUE_CHANGE", function, flags),
              E_FAIL);
}

TEST(Control, StringsComeFromTheTableOfTheParentsClassAndTheName)
{
    RCPtr<LControlFactory> factory = MakeFactory();
    ASSERT_EQ(factory->LoadApplicationResources(String(u"::"), 0x0409), S_OK);
    const RCPtr<LTestApplication> application = MakeRC<LTestApplication>(factory);
    RCPtr<LControl> main = MakeRC<LControl>(nullptr, String(u"mainControl"));
    EXPECT_EQ(Narrow(main->LookupString(String(u"LABEL"))), "Main & Co");
    EXPECT_EQ(Narrow(main->LookupString(String(u"MISSING"))), "");

    const auto panelDescriptor = MakeRC<LControlDescriptor>(String(u"Test.Panel"), String(u"panel"), nullptr);
    const auto panel = MakeRC<LControl>(nullptr, String(u"panel"));
    panel->ApplyDescriptor(panelDescriptor);
    const auto label = MakeRC<LControl>(panel, String(u"labelProduct"));
    EXPECT_EQ(Narrow(label->LookupString(String(u"LABEL"))), "Product");
    EXPECT_EQ(Narrow(panel->LookupString(String(u"LABEL"))), "");
}

TEST(Control, PerformEditMustBeOverridden)
{
    const auto control = MakeRC<ProbeControl>(nullptr, u"control");
    EXPECT_EQ(ErrorOf([&] { control->PerformEdit(3); }),
              "Logic Error : LControl::PerformEdit must be overridden : ZV::LControl::PerformEdit : "
              "ControlBase/Control : Line 591");
}

TEST(Control, ClicksGoToTheButtonsHookAndNotification)
{
    const auto control = MakeRC<ProbeControl>(nullptr, u"control");
    const auto recorder = MakeRC<Recorder>();
    recorder->Listen(control, {u"NID_LEFT_CLICK", u"NID_MIDDLE_CLICK", u"NID_RIGHT_CLICK"});
    for (std::int32_t button : {InputMask::LeftButton, InputMask::RightButton, InputMask::MiddleButton})
        EXPECT_EQ(control->DispatchClick(LMouseButtonParam::Create(button, {0, 0}, 0, 0, 0, 0)), S_OK);
    EXPECT_EQ(control->DispatchClick(LMouseButtonParam::Create(3, {0, 0}, 0, 0, 0, 0)), E_INVALIDARG);
    EXPECT_EQ(control->DispatchClick(nullptr), E_INVALIDARG);
    EXPECT_EQ(recorder->Names(),
              (std::vector<std::string>{"control:NID_LEFT_CLICK", "control:NID_RIGHT_CLICK",
                                        "control:NID_MIDDLE_CLICK"}));
}

} // namespace

#include "ControlBase/ControlTreeSupport.h"

#include <algorithm>
#include <limits>

namespace
{

using namespace ZV;
using namespace ZVTest;

constexpr std::int32_t kNoZOrder = std::numeric_limits<std::int32_t>::min();

std::string NamesOf(const RCPtrArray<LControl, 1, 0>& controls)
{
    std::string names;
    for (std::uint32_t i = 0; i < controls.GetCount(); ++i)
        names += Narrow(controls.GetDataConst()[i]->GetName()) + ";";
    return names;
}

// A frame of the recording renderer on a 200 x 100 window; DrawFrame does what
// the root window does: the tree, then the overlays sorted by effective
// z-order, each in its parent's content coordinates.
class Drawing : public ControlTree
{
protected:
    Drawing()
    {
        mRenderer->InitRenderContextInfo({0, 0, 200, 100}, nullptr, false, mContext);
        mRenderer->RenderStart(mContext);
        mRenderer->PushState();
    }
    ~Drawing() override
    {
        mRenderer->PopState();
        mRenderer->RenderFinish(mContext);
    }

    RectRegion Dirty(const EdgeRect& rect = {0, 0, 200, 100}) const
    {
        RectRegion region;
        region.AddRect(rect);
        return region;
    }

    // Every overlay drawn, in drawing order.
    std::string DrawFrame(const RectRegion& dirty)
    {
        TraceControl::Log().clear();
        RCPtrArray<LControl, 1, 0> overlays;
        EXPECT_EQ(mTop->Draw(mRenderer, dirty, overlays, false), S_OK);
        std::string drawn;
        for (std::uint32_t next = 0; next < overlays.GetCount();)
        {
            // Drawing an overlay may collect more: draw what is there, top-most last.
            std::vector<RCPtr<LControl>> pending(overlays.GetDataConst() + next,
                                                 overlays.GetDataConst() + overlays.GetCount());
            next = overlays.GetCount();
            std::stable_sort(pending.begin(), pending.end(),
                             [](const auto& a, const auto& b)
                             { return a->GetEffectiveZOrder() < b->GetEffectiveZOrder(); });
            for (const RCPtr<LControl>& overlay : pending)
            {
                const LControl& parent = *overlay->GetParent();
                const RectT<double> client = parent.GetLookClientRect(-1);
                const PointT<double> origin = parent.GetWindowOrigin();
                PushClip translation;
                translation.flavour = PushClip::kPushTranslation;
                translation.offset = {origin.x + client.x - parent.GetScrollOffset().x,
                                      origin.y + client.y - parent.GetScrollOffset().y};
                const CAutoClip parentOrigin(*mRenderer, translation);
                EXPECT_EQ(overlay->Draw(mRenderer, dirty, overlays, true), S_OK);
                drawn += Narrow(overlay->GetName()) + ";";
            }
        }
        return drawn;
    }

    // The recorded calls as "text @x,y clip x,y,w,h".
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> calls;
        for (const RecordedCall& call : mRenderer->GetCalls())
            calls.push_back(call.text + " @" + Format(call.origin.x) + "," + Format(call.origin.y) +
                            " clip " + Format(call.clip));
        return calls;
    }

    RCPtr<LControl> Hit(std::int32_t x, std::int32_t y, PointT<std::int32_t>* hitPoint = nullptr)
    {
        RCPtr<LControl> found;
        PointT<std::int32_t> hit;
        std::int32_t z = kNoZOrder;
        mTop->FindControlAt(found, {x - RoundToInt32(mTop->GetRect().x), y - RoundToInt32(mTop->GetRect().y)},
                            true, hit, z);
        if (hitPoint)
            *hitPoint = hit;
        return found;
    }

    RCPtr<LRenderContextInfo> mContext;
};

TEST_F(Drawing, LooksThenContentThenLabelAndChildrenInsideTheClientThenTheOverlayHook)
{
    Make(TreeSkin(Sub("top", At(10, 5, 100, 50), "Framed", Sub("a", At(4, 6, 20, 10), "Plain"))));
    EXPECT_EQ(DrawFrame(Dirty()), "");
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "FillRect(0,0,96,44 #FFFF0000 blend) @12,8 clip 0,0,96,44",
                           "FillRect(0,0,1,1 #FF00FF00 blend) @59,5 clip 0,0,1,1",
                           "DrawText(\"top content\" 0,0 #00000000) @10,5 clip 0,0,100,50",
                           "FillRect(0,0,20,10 #FF0000FF blend) @16,14 clip 0,0,20,10",
                           "DrawText(\"a content\" 0,0 #00000000) @16,14 clip 0,0,20,10",
                           "DrawText(\"a overlay\" 0,0 #00000000) @16,14 clip 0,0,20,10",
                           "DrawText(\"top overlay\" 0,0 #00000000) @10,5 clip 0,0,100,50",
                       }));
}

TEST_F(Drawing, TheHooksRunOncePerDirtyRectangleClippedToIt)
{
    Make(TreeSkin(Sub("top", At(0, 0, 100, 50), "")));
    RectRegion dirty = Dirty({0, 0, 10, 10});
    dirty.AddRect({50, 20, 60, 30});
    dirty.AddRect({150, 0, 160, 10});
    DrawFrame(dirty);
    EXPECT_EQ(TraceControl::Log(), (std::vector<std::string>{
                                       "top content @0,0 clip 50,20,10,10 a1",
                                       "top content @0,0 clip 0,0,10,10 a1",
                                       "top overlay @0,0 clip 50,20,10,10 a1",
                                       "top overlay @0,0 clip 0,0,10,10 a1",
                                   }));
}

TEST_F(Drawing, ChildrenAreDrawnOnceForEveryActiveLookWithItsOpacity)
{
    Make(TreeSkin(Sub("top", At(0, 0, 100, 50), "Plain", Sub("a", At(0, 0, 10, 10), ""))));
    mTop->SetOpacity(0.5f);
    mTop->SetLookWeight(0, 0.5f);
    mTop->SetLookWeight(1, 0.5f);
    DrawFrame(Dirty());
    EXPECT_EQ(TraceControl::Log(), (std::vector<std::string>{
                                       "top content @0,0 clip 0,0,100,50 a0.5",
                                       "a content @0,0 clip 0,0,10,10 a0.25",
                                       "a overlay @0,0 clip 0,0,10,10 a0.25",
                                       "a content @0,0 clip 0,0,10,10 a0.25",
                                       "a overlay @0,0 clip 0,0,10,10 a0.25",
                                       "top overlay @0,0 clip 0,0,100,50 a0.5",
                                   }));
}

TEST_F(Drawing, AControlWithoutAnActiveLookDrawsNeitherLooksNorChildren)
{
    Make(TreeSkin(Sub("top", At(0, 0, 100, 50), "Plain", Sub("a", At(0, 0, 10, 10), "Plain"))));
    mTop->SetLookWeight(0, 0.0f);
    DrawFrame(Dirty());
    EXPECT_EQ(mRenderer->GetCallTexts(), (std::vector<std::string>{
                                             "DrawText(\"top content\" 0,0 #00000000)",
                                             "DrawText(\"top overlay\" 0,0 #00000000)",
                                         }));
    EXPECT_EQ(Hit(5, 5), nullptr);
}

TEST_F(Drawing, DockedChildrenShareTheContentOriginButNotTheClientClip)
{
    Make(TreeSkin(Sub("top", At(10, 5, 100, 50), "Framed",
                      Sub("docked", At(-2, -3, 10, 5) + " XIsDocked=\"True\" YIsDocked=\"True\"", "Plain") +
                          Sub("inside", At(-2, -3, 10, 5), "Plain"))));
    DrawFrame(Dirty());
    EXPECT_EQ(TraceControl::Log(), (std::vector<std::string>{
                                       "top content @10,5 clip 0,0,100,50 a1",
                                       "inside content @10,5 clip 2,3,8,2 a1",
                                       "inside overlay @10,5 clip 2,3,8,2 a1",
                                       "docked content @10,5 clip 0,0,10,5 a1",
                                       "docked overlay @10,5 clip 0,0,10,5 a1",
                                       "top overlay @10,5 clip 0,0,100,50 a1",
                                   }));
    // The docked child is reached in the frame; the other one is clipped away there.
    EXPECT_EQ(NameOf(Hit(11, 6)), "docked");
}

TEST_F(Drawing, TheLabelTextShiftsWithTheScrollOffsetOnlyWhenLooksFollowScroll)
{
    Make(TreeSkin(Sub("top", At(0, 0, 100, 20), "Text")));
    mTop->SetText(String(u"ab"));
    mTop->SetScrollOffset({5, 0});
    const auto text = [this]
    {
        mRenderer->ClearCalls();
        DrawFrame(Dirty());
        const std::vector<std::string> calls = mRenderer->GetCallTexts();
        return *std::find_if(calls.begin(), calls.end(),
                             [](const std::string& call) { return call.rfind("DrawText(\"ab\"", 0) == 0; });
    };
    const std::string still = text();
    mTop->SetLooksFollowScroll(true);
    EXPECT_NE(text(), still);
}

TEST_F(Drawing, OverlaysAreCollectedInsteadOfDrawnAndRefuseTheNormalPass)
{
    Make(TreeSkin(Sub("top", At(0, 0, 100, 50), "Plain",
                      Sub("pop", At(10, 10, 30, 20) + " ClipToParent=\"False\" Z_Order=\"5\"", "Plain") +
                          Sub("low", At(0, 0, 50, 50) + " ClipToParent=\"False\" Z_Order=\"2\"", "Plain"))));
    const RCPtr<LControl> pop = Find("pop");
    RCPtrArray<LControl, 1, 0> overlays;
    EXPECT_EQ(pop->Draw(mRenderer, Dirty(), overlays, false), E_INVALIDARG);
    EXPECT_EQ(mTop->Draw(mRenderer, Dirty(), overlays, true), E_INVALIDARG);
    EXPECT_EQ(overlays.GetCount(), 0u);
    EXPECT_EQ(mTop->GetOverlayCount(), 2);
    // Collected in order 1 (lower z-order first), drawn by z-order above the tree.
    EXPECT_EQ(DrawFrame(Dirty()), "low;pop;");
    const std::vector<std::string>& log = TraceControl::Log();
    EXPECT_EQ(log.back(), "pop overlay @10,10 clip 0,0,30,20 a1");
}

TEST_F(Drawing, AHiddenParentHandsOverNoOverlaysButAParentOutsideTheClipDoes)
{
    Make(TreeSkin(Sub("top", At(0, 0, 100, 50), "Plain",
                      Sub("far", At(300, 0, 10, 10), "Plain",
                          Sub("pop", At(0, 0, 30, 20) + " ClipToParent=\"False\"", "Plain")) +
                          Sub("hidden", At(0, 0, 10, 10) + " IsVisible=\"False\"", "Plain",
                              Sub("lost", At(0, 0, 30, 20) + " ClipToParent=\"False\"", "Plain")))));
    RCPtrArray<LControl, 1, 0> overlays;
    mTop->Draw(mRenderer, Dirty(), overlays, false);
    EXPECT_EQ(NamesOf(overlays), "pop;");
}

TEST_F(Drawing, ANestedOverlayOfACulledSubtreeIsDrawnOnce)
{
    const std::string overlay = " ClipToParent=\"False\"";
    Make(TreeSkin(Sub("top", At(0, 0, 100, 50), "Plain",
                      Sub("far", At(300, 0, 10, 10), "Plain",
                          Sub("pop", At(0, 0, 30, 20) + overlay, "Plain",
                              Sub("inner", At(0, 0, 5, 5) + overlay, "Plain"))))));
    EXPECT_EQ(DrawFrame(Dirty()), "pop;inner;");
    // The same with the subtree outside the dirty region instead of the clip.
    mTop->SetRectangle({0, 0, 100, 50});
    Find("far")->SetRectangle({150, 60, 10, 10});
    EXPECT_EQ(DrawFrame(Dirty({0, 0, 100, 50})), "pop;inner;");
}

TEST_F(Drawing, CollectingForInvalidationFindsEveryOverlayOfTheSubtree)
{
    const std::string overlay = " ClipToParent=\"False\"";
    Make(TreeSkin(Sub(
        "top", At(0, 0, 100, 50), "Plain",
        Sub("pop", At(0, 0, 30, 20) + overlay, "Plain", Sub("inner", At(0, 0, 5, 5) + overlay, "Plain")))));
    RCPtrArray<LControl, 1, 0> overlays;
    EXPECT_EQ(mTop->CollectFloatingControls(overlays, true, true), 2);
    EXPECT_EQ(NamesOf(overlays), "pop;inner;");
}

TEST_F(Drawing, TheTopMostClippingChildIsHitAtItsLocalPoint)
{
    Make(TreeSkin(Sub("top", At(10, 5, 100, 50), "Framed",
                      Sub("a", At(4, 6, 20, 10), "Plain") + Sub("b", At(14, 6, 20, 10), "Plain") +
                          Sub("clear", At(40, 6, 20, 10), "Clear"))));
    PointT<std::int32_t> hit;
    EXPECT_EQ(NameOf(Hit(16 + 12, 14 + 3, &hit)), "b");
    EXPECT_EQ(hit, (PointT<std::int32_t>{2, 3}));
    EXPECT_EQ(NameOf(Hit(16 + 2, 14 + 3, &hit)), "a");
    // A transparent pixel of every active look passes the point to what is beneath.
    EXPECT_EQ(NameOf(Hit(12 + 45, 8 + 10)), "top");
    // The frame's transparent nothing: outside every look part nothing is hit.
    EXPECT_EQ(Hit(500, 500), nullptr);
}

TEST_F(Drawing, OverlaysWinByEffectiveZOrderAndAtEqualZOrderTheFirstSearched)
{
    const auto overlay = [](int z)
    { return " ClipToParent=\"False\" Z_Order=\"" + std::to_string(z) + "\""; };
    Make(TreeSkin(Sub(
        "top", At(0, 0, 200, 100), "Plain",
        Sub("button", At(0, 0, 50, 50), "Plain") +
            Sub("popup", At(10, 10, 30, 30) + overlay(5), "Plain", Sub("item", At(0, 0, 10, 10), "Plain")) +
            Sub("high", At(100, 0, 30, 30) + overlay(7), "Plain") +
            Sub("low", At(110, 0, 30, 30) + overlay(6), "Plain") +
            Sub("same1", At(150, 50, 30, 30) + overlay(3), "Plain") +
            Sub("same2", At(160, 50, 30, 30) + overlay(3), "Plain"))));
    EXPECT_EQ(NameOf(Hit(12, 12)), "item");
    EXPECT_EQ(NameOf(Hit(35, 35)), "popup");
    EXPECT_EQ(NameOf(Hit(5, 5)), "button");
    EXPECT_EQ(NameOf(Hit(115, 5)), "high");
    EXPECT_EQ(NameOf(Hit(165, 55)), "same2");
}

TEST_F(Drawing, OverlaysOfAControlWithoutAnActiveLookCanBeHit)
{
    Make(TreeSkin(Sub("top", At(0, 0, 200, 100), "Plain",
                      Sub("holder", At(0, 0, 50, 50), "",
                          Sub("pop", At(60, 0, 30, 30) + " ClipToParent=\"False\"", "Plain") +
                              Sub("hidden", At(0, 0, 30, 30), "Plain")))));
    EXPECT_EQ(DrawFrame(Dirty()), "pop;");
    EXPECT_EQ(NameOf(Hit(70, 10)), "pop");
    // Its clipped children are not drawn, so they are not hit either.
    EXPECT_EQ(NameOf(Hit(10, 10)), "top");
}

TEST_F(Drawing, AnExcludedControlIsNeverAnsweredButItsChildrenAre)
{
    Make(TreeSkin(Sub("top", At(0, 0, 200, 100), "Plain",
                      Sub("box", At(0, 0, 50, 50), "Plain", Sub("inner", At(0, 0, 10, 10), "Plain")))));
    Find("box")->SetHitTestExcluded(true);
    EXPECT_EQ(NameOf(Hit(5, 5)), "inner");
    EXPECT_EQ(NameOf(Hit(20, 20)), "top");
}

TEST_F(Drawing, TheDropTargetIsTheFirstAcceptingAncestorOrWhatLiesUnderADraggedOverlay)
{
    Make(TreeSkin(Sub("top", At(0, 0, 200, 100), "Plain",
                      Sub("target", At(0, 0, 100, 100), "Plain", Sub("leaf", At(0, 0, 20, 20), "Plain")) +
                          Sub("drag", At(5, 5, 30, 30) + " ClipToParent=\"False\"", "Plain"))));
    const RCPtr<LControl> drag = Find("drag");
    RCPtr<LControl> target;
    EXPECT_EQ(Find("target/leaf")->FindDropTarget(target, drag, {10, 10}), nullptr);
    EXPECT_EQ(drag->FindDropTarget(target, drag, {10, 10}), nullptr);

    dynamic_cast<TraceControl&>(*Find("target")).mAcceptsDrop = true;
    EXPECT_EQ(NameOf(Find("target/leaf")->FindDropTarget(target, drag, {10, 10})), "target");
    EXPECT_EQ(NameOf(drag->FindDropTarget(target, drag, {10.4, 10.4})), "target");
    EXPECT_FALSE(drag->IsHitTestExcluded());
}

TEST_F(Drawing, SwitchingClipToParentKeepsTheOverlayCounts)
{
    Make(TreeSkin(Sub("top", At(0, 0, 200, 100), "Plain",
                      Sub("box", At(0, 0, 50, 50), "Plain", Sub("inner", At(0, 0, 10, 10), "Plain")))));
    const RCPtr<LControl> inner = Find("box/inner");
    EXPECT_TRUE(inner->SetClipToParent(true));
    EXPECT_EQ(mTop->GetOverlayCount(), 0);
    EXPECT_FALSE(inner->SetClipToParent(false));
    EXPECT_EQ(mTop->GetOverlayCount(), 1);
    EXPECT_EQ(Find("box")->GetOverlayCount(), 1);
    EXPECT_EQ(inner->GetEffectiveZOrder(), 0);
    EXPECT_TRUE(inner->SetClipToParent(true));
    EXPECT_EQ(mTop->GetOverlayCount(), 0);
    EXPECT_EQ(inner->GetEffectiveZOrder(), kNoZOrder);
}

TEST_F(Drawing, TheWindowOriginAddsEachAncestorsClientCornerLessItsScroll)
{
    Make(TreeSkin(Sub("top", At(10, 5, 100, 50), "Framed", Sub("a", At(4, 6, 20, 10), "Plain"))));
    mTop->SetScrollOffset({1, 2});
    const RCPtr<LControl> a = Find("a");
    EXPECT_EQ(a->GetWindowOrigin(), (PointT<double>{10 + 2 - 1 + 4, 5 + 3 - 2 + 6}));
    PointT<double> point{1, 1};
    mTop->MapPointFromControl(*a, point);
    EXPECT_EQ(point, (PointT<double>{1 + 2 - 1 + 4, 1 + 3 - 2 + 6}));
}

} // namespace

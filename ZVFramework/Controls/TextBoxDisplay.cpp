// LTextBox: character geometry, caret and blinking, looks, focus reactions,
// scrolling and pointer editing.

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/Controls/TextBox.h"

#include <algorithm>
#include <utility>

namespace ZV
{

namespace
{

// Widths, heights and scroll offsets that enter float arithmetic stay within 2^23.
constexpr double kMaxCoordinate = 8388608.0;
constexpr double kShownPhase = 0.5;
constexpr double kHiddenPhase = 0.3;
// GTK's gtk-cursor-blink-timeout: a caret blinks this long after the last input.
constexpr double kBlinkTimeout = 10.0;

float Clamped(double value)
{
    return static_cast<float>(std::clamp(value, -kMaxCoordinate, kMaxCoordinate));
}

// The box of one line of text in the control's font, by the application's measuring renderer.
SizeT<float> Measure(const String& text, const ConstRCPtr<LFont>& font)
{
    IApplicationServices* application = GetApplicationServices();
    if (text.IsEmpty() || !application || !application->GetRenderer())
        return {};
    RectT<float> box;
    application->GetRenderer()->MeasureText(box, text, font);
    return {Clamped(box.width), Clamped(box.height)};
}

// A float rectangle in whole pixels, each value rounded by adding 0.5 and truncating.
RectRegion RegionOf(const RectT<float>& rect)
{
    const auto round = [](float value) { return static_cast<std::int32_t>(value + 0.5f); };
    const std::int32_t left = round(rect.x);
    const std::int32_t top = round(rect.y);
    RectRegion region;
    region.AddRect(left, top, left + round(rect.width), top + round(rect.height));
    return region;
}

// The common part of two rectangles; empty when they do not meet.
RectT<float> Intersection(const RectT<float>& a, const RectT<float>& b)
{
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

// Whether the bit turned on (or off) between the two condition words.
bool Turned(std::uint32_t before, std::uint32_t after, std::uint32_t bit, bool on)
{
    return ((before & bit) == 0) == on && ((after & bit) != 0) == on;
}

} // namespace

// Geometry

RectT<float> LTextBox::GetTextArea() const
{
    if (!HasLook(LookNormal) || !GetLook(LookNormal)->GetText())
        return {};
    const LLook& look = *GetLook(LookNormal);
    const SizeT<std::int32_t>& size = look.GetText()->GetAreaSize();
    return {static_cast<float>(look.GetTextOrigin().x), static_cast<float>(look.GetTextOrigin().y),
            static_cast<float>(size.width), static_cast<float>(size.height)};
}

String LTextBox::GetLineText(std::uint32_t line, std::int32_t maxLength) const
{
    if (!HasLook(LookNormal) || !GetLook(LookNormal)->GetText())
        return {};
    const String text = GetLook(LookNormal)->GetText()->GetLine(line);
    return maxLength >= 0 ? text.Left(std::min(maxLength, text.GetLength())) : text;
}

namespace
{

// The first line's inset within the text area; (0, 0) without a line.
PointT<float> FirstLineInset(const LLook* look)
{
    if (!look || !look->GetText() || look->GetText()->GetLineCount() == 0)
        return {};
    const RectT<float> line = look->GetText()->GetLineRect(0);
    return {line.x, line.y};
}

} // namespace

void LTextBox::UpdateCaretRect()
{
    const RectT<float> area = GetTextArea();
    const PointT<float> inset = FirstLineInset(HasLook(LookNormal) ? GetLook(LookNormal).Get() : nullptr);
    const float width = Measure(GetText().Left(mCaret), GetFont()).width;
    const float height = GetFont() ? Clamped(GetFont()->GetHeight()) : 0.0f;
    mCaretRect = {area.x + inset.x + width - 1.0f, area.y + inset.y, 1.0f, height};
}

RectT<float> LTextBox::GetCharacterRect(std::int32_t index) const
{
    if (index < 0 || index > GetText().GetLength())
        return {};
    const RectT<float> area = GetTextArea();
    const PointT<float> inset = FirstLineInset(HasLook(LookNormal) ? GetLook(LookNormal).Get() : nullptr);
    const float before = index >= 1 ? Measure(GetText().Left(index), GetFont()).width : 0.0f;
    const SizeT<float> character = Measure(GetText().Mid(index, 1), GetFont());
    return {area.x + inset.x + before, area.y + inset.y, character.width - 1.0f, character.height};
}

RectT<float> LTextBox::GetRangeRect(std::int32_t a, std::int32_t b) const
{
    const std::int32_t length = GetText().GetLength();
    if (a < 0 || a > length || b < 0 || b > length)
        return {};
    const RectT<float> low = GetCharacterRect(std::min(a, b));
    if (a == b)
        return low;
    const RectT<float> high = GetCharacterRect(std::max(a, b));
    return {low.x, low.y, high.x + high.width - low.x, low.height};
}

std::int32_t LTextBox::GetCharacterIndexAt(const PointT<double>& point) const
{
    const RectT<float> area = GetTextArea();
    const PointT<double> offset{Clamped(GetScrollOffset().x), Clamped(GetScrollOffset().y)};
    const double x = std::clamp<double>(point.x, area.x, area.x + area.width) + offset.x;
    const double y = std::clamp<double>(point.y, area.y, area.y + area.height) + offset.y;

    std::uint32_t line = 0;
    if (HasLook(LookNormal) && GetLook(LookNormal)->GetText())
    {
        LFontText& text = *GetLook(LookNormal)->GetText();
        const double firstBottom = area.y + text.GetLineRect(0).height;
        const double lineHeight = GetFont() ? GetFont()->GetHeight() : 0.0;
        if (y > firstBottom && lineHeight > 0.0 && text.GetLineCount() > 1)
            line = std::min<std::uint32_t>(static_cast<std::uint32_t>((y - firstBottom) / lineHeight) + 1,
                                           text.GetLineCount() - 1);
    }
    // A point between two rectangles (they are a pixel narrower than the
    // advances) ends the search at the boundary between those characters.
    std::int32_t low = 0;
    std::int32_t high = GetLineText(line).GetLength() - 1;
    while (low <= high)
    {
        const std::int32_t middle = (low + high) / 2;
        const RectT<float> rect = GetCharacterRect(middle);
        if (x > rect.x + rect.width)
            low = middle + 1;
        else if (x < rect.x)
            high = middle - 1;
        else
            return middle + (x >= rect.x + rect.width / 2 ? 1 : 0);
    }
    return low;
}

// Looks

void LTextBox::UpdateLooks()
{
    const auto selectAlone = [this](std::int32_t index)
    {
        if (HasLook(index))
            SelectLook(index);
    };
    const auto overlay = [this](std::int32_t base, std::int32_t over, const RectRegion& region)
    {
        if (!HasLook(base) || !HasLook(over))
            return;
        SetLookRegion(over, region);
        SetLookRegionExcluding(base, over);
        SelectLook(base);
        SetLookWeight(static_cast<std::uint32_t>(over), 1.0f, false);
    };
    if (!IsEnabled(true))
    {
        InvalidateLookRegions();
        selectAlone(LookDisabled);
        return;
    }
    const std::int32_t hover = (mHover || mLeftDrag) ? 1 : 0;
    if (!mHasFocus && GetText().IsEmpty() && !mCueText.IsEmpty())
    {
        const RCPtr<LFontText> cue = HasLook(LookCue) ? GetLook(LookCue)->GetText() : RCPtr<LFontText>();
        if (!cue || cue->GetText().IsEmpty())
            return;
        const RectT<float> area = GetTextArea();
        overlay(LookCueBase, LookCue, RegionOf({area.x, area.y, cue->GetLineRect(0).width, area.height}));
        return;
    }
    if (mHasFocus && HasSelection())
    {
        const PointT<double> offset = GetScrollOffset();
        RectT<float> range = GetRangeRect(mSelectionStart, mSelectionStart + mSelectionLength - 1);
        range.x -= Clamped(offset.x);
        range.y -= Clamped(offset.y);
        overlay(LookFocused + hover, LookSelection + hover, RegionOf(Intersection(range, GetTextArea())));
        return;
    }
    InvalidateLookRegions();
    selectAlone(mHasFocus ? LookFocused + hover : LookNormal + hover);
}

// Focus, blinking and drawing

void LTextBox::OnConditionsChanged(const RCPtr<LConditionsParam>& conditions)
{
    if (!conditions)
        return;
    const RCPtr<LControl> self(this);
    const std::uint32_t before = conditions->GetOldConditions();
    const std::uint32_t after = conditions->GetNewConditions();
    if (Turned(before, after, Condition::HasFocus, true))
    {
        ShowWindowCaret(true);
        // The caret shows at once, whatever phase the last focus left it in.
        RestartBlink();
        mLastInputTime = Now();
        mBlinkResting = false;
        InvalidateAll();
        StartIdle();
    }
    else if (Turned(before, after, Condition::HasFocus, false))
    {
        ShowWindowCaret(false);
        if (!std::exchange(mBlinkResting, false))
            StopIdle();
        mCaretShown = false;
        SetScrollOffset({0, 0});
        InvalidateAll();
    }
    else if (Turned(before, after, Condition::HoverOrChildHover, true))
        SetCursor(GetNamedCursor(String(u"UI_CURSOR_IBEAM")));
    else if (Turned(before, after, Condition::LeftDrag, false))
    {
        StopFling(0);
        StopFling(1);
    }
    const std::uint32_t changed = before ^ after;
    if ((changed & (Condition::HoverOrChildHover | Condition::HasFocus | Condition::Enabled)) != 0 ||
        Turned(before, after, Condition::LeftDrag, false))
        UpdateLooks();
}

double LTextBox::Now() const
{
    IApplicationServices* application = GetApplicationServices();
    return application ? application->GetElapsedTime() : 0.0;
}

void LTextBox::RestartBlink()
{
    mCaretShown = true;
    mNextBlinkTime = Now() + kShownPhase;
}

void LTextBox::NoteInput()
{
    mLastInputTime = Now();
    if (!std::exchange(mBlinkResting, false))
        return;
    RestartBlink();
    StartIdle();
}

void LTextBox::RestBlink()
{
    if (mBlinkResting)
        return;
    mBlinkResting = true;
    StopIdle();
    if (!mCaretShown)
    {
        mCaretShown = true;
        InvalidateAll();
    }
}

void LTextBox::OnIdle()
{
    const double now = Now();
    if (mHasFocus && now - mLastInputTime >= kBlinkTimeout)
    {
        RestBlink();
        return;
    }
    if (now < mNextBlinkTime)
        return;
    mCaretShown = !mCaretShown;
    mNextBlinkTime = now + (mCaretShown ? kShownPhase : kHiddenPhase);
    InvalidateAll();
}

void LTextBox::ShowWindowCaret(bool show)
{
    const RCPtr<LRootWindow> window = GetRootWindow();
    if (!window)
        return;
    const PointT<double> origin = GetWindowOrigin();
    const PointT<double> offset = GetScrollOffset();
    const RectT<double> caret{origin.x + mCaretRect.x - Clamped(offset.x),
                              origin.y + mCaretRect.y - Clamped(offset.y), mCaretRect.width,
                              mCaretRect.height};
    window->UpdateCaret(show, RCPtr<LControl>(this), caret.ToIntRect());
}

ZVRESULT LTextBox::DrawOverlay(const RCPtr<LRenderer>& renderer)
{
    if (!renderer || !mHasFocus || !mCaretShown)
        return S_OK;
    const float x = mCaretRect.x - Clamped(GetScrollOffset().x);
    const float top = mCaretRect.y - Clamped(GetScrollOffset().y);
    std::uint32_t colour = 0;
    GetLookPixel(colour, {RoundToInt32(x), RoundToInt32(top)}, GetActiveLookIndex());
    const std::uint32_t mean = (((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF)) / 3;
    // A caret that stands out: black over light looks, white over dark ones.
    const Color caret = Color().SetARGB(mean > 128 ? 0xFF000000u : 0xFFFFFFFFu);
    renderer->DrawLine({x, top}, {x, top + mCaretRect.height}, caret, 1.0f);
    return S_OK;
}

String LTextBox::GetToolTipText()
{
    return IsTextClipped() ? GetText() : LScrollView::GetToolTipText();
}

// Scrolling and the pointer

const PointT<double>& LTextBox::SetScrollOffset(const PointT<double>& offset)
{
    if (mScrollGuard)
        return GetScrollOffset();
    const RCPtr<LControl> self(this);
    mScrollGuard = true;
    LScrollView::SetScrollOffset(offset);
    if (IsFlingRunning(0))
    {
        const double x = GetScrollOffset().x;
        const double client = GetClientExtent().width;
        const double area = GetTextArea().width;
        const double overhang = client > area ? client - area + 3.0 : 0.0;
        if (x <= 0.0 || x >= overhang)
            StopFling(0);
    }
    if (mLeftDrag)
    {
        if (const RCPtr<LRootWindow> window = GetRootWindow())
        {
            const PointT<std::int32_t> cursor = window->GetCursorPosition();
            PointT<double> point{static_cast<double>(cursor.x), static_cast<double>(cursor.y)};
            MapPointFromControl(*GetTopLevelControl(), point);
            ExtendSelectionTo(GetCharacterIndexAt(point));
        }
    }
    else
        UpdateLooks();
    mScrollGuard = false;
    return GetScrollOffset();
}

void LTextBox::OnLeftButtonDown(const RCPtr<LMouseButtonParam>& param)
{
    if (!param)
        return;
    const RCPtr<LControl> self(this);
    NoteInput();
    const PointT<std::int32_t>& point = param->GetPoint();
    const std::int32_t position =
        GetCharacterIndexAt({static_cast<double>(point.x), static_cast<double>(point.y)});
    if (param->GetModifiers() & InputMask::Shift)
    {
        ExtendSelectionTo(position);
        return;
    }
    const bool had = HasSelection();
    ClearSelection();
    if (had)
        UpdateLooks();
    SetCaret(position, false);
    mAnchor = position;
}

void LTextBox::OnPointerMove(const RCPtr<LPointWithModifiersParam>& param)
{
    if (!param || !mLeftDrag)
        return;
    // GetCharacterIndexAt keeps the point inside the text area.
    const PointT<std::int32_t>& point = param->GetPoint();
    ExtendSelectionTo(GetCharacterIndexAt({static_cast<double>(point.x), static_cast<double>(point.y)}));
}

void LTextBox::LeftClicked(const RCPtr<LMouseButtonParam>& param)
{
    if (param && (param->GetDoubleClick() || (param->GetModifiers() & InputMask::Ctrl)))
        SelectWordAtCaret();
}

} // namespace ZV

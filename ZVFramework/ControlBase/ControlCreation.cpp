// LControl: creation from a skin descriptor, create parameters, fonts, the
// label text, and the tooltip and context menu that the skin describes.

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/PopupMenuBase.h"
#include "ZVFramework/ControlBase/ToolTipBase.h"

#include <vector>

namespace ZV
{

namespace
{

// Overflow code of a layout whose text wraps.
constexpr std::int32_t kTextWrap = 2;

// True exactly for "true" in any case, with blanks, tabs or line ends around it.
bool ReadBoolean(const String& text)
{
    return text.Trim().ToLower() == String(u"true");
}

// The entry of a create-parameter table; false when the table or the key is absent.
bool ReadParam(const RCPtr<LStringTable>& params, const char16_t* key, String& text)
{
    return params && params->GetString(String(key), text);
}

ConstRCPtr<LFont> GetDefaultFont()
{
    IApplicationServices* application = GetApplicationServices();
    if (application && application->GetApplicationFont())
        return application->GetApplicationFont();
    String face;
    float size = 0.0f;
    std::int32_t style = 0;
    if (!application || Failed(application->GetDefaultFont(face, size, style)))
        return nullptr;
    return LFont::FindOrCreate(face, size, style);
}

// Makes the control of a top-level skin descriptor of the current skin set under the parent.
RCPtr<LControl> CreateSkinControl(const char16_t* skinName, const RCPtr<LControl>& parent)
{
    RCPtr<LControl> control;
    IApplicationServices* application = GetApplicationServices();
    const RCPtr<LControlFactory> factory = application ? application->GetControlFactory() : nullptr;
    if (!factory)
        return control;
    const RCPtr<LControlDescriptor>& descriptor = factory->FindSkinDescriptor(String(skinName));
    if (descriptor)
        factory->CreateControl(control, descriptor, parent);
    return control;
}

// Each existing child is handed the sub-descriptor of its name through AttachChild (a null one when
// the skin has none, so it keeps its look); each sub-descriptor without a child is offered with a
// null child, so that controls that keep templates take the new ones.
void ReapplyChildDescriptors(LControl& control, const LControlDescriptor& descriptor)
{
    const RCPtrArray<LControlDescriptor, 1, 0>& subControls = descriptor.GetSubControls();
    const auto findSub = [&subControls](const String& name)
    {
        for (std::uint32_t i = 0; i < subControls.GetCount(); ++i)
            if (const RCPtr<LControlDescriptor>& sub = subControls.GetDataConst()[i];
                sub && sub->GetName() == name)
                return sub;
        return RCPtr<LControlDescriptor>();
    };
    // A snapshot: a control may close or make children while they are handed their descriptors.
    const LControl::ChildControlList& list = control.GetChildren();
    std::vector<RCPtr<LControl>> children;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i)
        children.push_back(list.GetAt(i, LControl::ChildControlList::StorageOrder));
    for (const RCPtr<LControl>& child : children)
        control.AttachChild(child, findSub(child->GetName()));
    for (std::uint32_t i = 0; i < subControls.GetCount(); ++i)
    {
        const RCPtr<LControlDescriptor>& sub = subControls.GetDataConst()[i];
        if (sub && !control.FindChild(sub->GetName()))
            control.AttachChild(nullptr, sub);
    }
}

} // namespace

ZVRESULT LControl::ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor)
{
    mControlDescriptor = descriptor;
    if (!descriptor)
        return S_OK;
    // A private copy: placement setters change it, never the shared skin.
    const RCPtr<LLayoutDescriptor>& shared = descriptor->GetLayoutDescriptor();
    RCPtr<LLayoutDescriptor> copy = shared ? shared->Clone() : LLayoutDescriptor::Create();
    const bool clip = copy->ClipToParent;
    // The overlay counts follow the flag through ChangeClipToParent.
    copy->ClipToParent = GetLayout().ClipToParent;
    mLayoutDescriptor = copy;
    ChangeClipToParent(clip);

    // A skin without a look list (its name was unknown) counts as a list of no looks.
    const RCPtr<LSkinDescriptor>& skin = descriptor->GetSkinDescriptor();
    const RCPtr<LLookList> looks = skin ? skin->LookList : nullptr;
    mLooks.RemoveAll();
    mLookWeights.clear();
    const bool wordWrap = mLayoutDescriptor->TextOverflowX == kTextWrap;
    for (std::uint32_t i = 0; looks && i < looks->GetCount(); ++i)
    {
        const RCPtr<LLookDescriptor>& look = *looks->GetAtConst(i);
        AddLook(look ? LLook::Create(look, wordWrap) : nullptr);
    }

    if (skin)
    {
        mFontSettings.InheritsFromParent = skin->FontInheritsFromParent;
        mFontSettings.SizeIsRelative = skin->FontSizeIsRelative;
        ApplyFontSettings(skin->FontName, skin->FontSize, skin->FontStyle, skin->FontSizeIsRelative);
    }
    else
    {
        ApplyFontSettings(String(), 0.0f, -1, false);
    }

    if (mStringTable)
    {
        String label;
        mStringTable->GetString(String(u"LABEL"), label);
        ApplyText(label, false);
    }

    if (!mCreated)
        mChildren.RemoveAll();
    SetRectangle({});
    UpdatePlacement();
    SelectLook(0);
    mConditionsParam->Update(mConditionsParam->GetNewConditions(), ComputeConditions(), mPressPoint);
    // Applied again (a skin change): the children already made take the new descriptors.
    if (mCreated)
        ReapplyChildDescriptors(*this, *descriptor);
    // Last, so that no later placement undoes the window's answer.
    if (mRootWindow && !mParent)
        if (RectT<double> rect = mRect; AdjustInitialWindowRect(rect) == 1)
            SetRectangle(rect);
    return mCreated ? OnDescriptorReapplied() : S_OK;
}

std::int32_t LControl::AdjustInitialWindowRect(RectT<double>&)
{
    return 0;
}

// Fonts

ZVRESULT LControl::SetFont(const ConstRCPtr<LFont>& font)
{
    if (!font)
        return E_INVALIDARG;
    for (std::uint32_t i = mLooks.GetCount(); i-- > 0;)
        if (const RCPtr<LLook>& look = mLooks.GetDataConst()[i])
            look->SetFont(font);
    if (mFont && (mFont == font || !(*mFont != *font)))
        return S_FALSE;
    const RCPtr<LControl> self = KeepAlive();
    mFont = font;
    mFontSettings.FaceInherited = false;
    mFontSettings.SizeInherited = false;
    mFontSettings.StyleInherited = false;
    OnFontChanged();
    for (std::uint32_t i = 0; i < mChildren.GetCount(); ++i)
    {
        const RCPtr<LControl> child = mChildren.GetAt(i, ChildControlList::StorageOrder);
        child->OnParentFontChanged();
    }
    UpdatePlacement();
    Invalidate({0, 0, mRect.width, mRect.height}, GetLayout().ClipToParent);
    return S_OK;
}

ZVRESULT LControl::ApplyFontSettings(const String& face, float size, std::int32_t style, bool relative)
{
    const ConstRCPtr<LFont> base =
        mFontSettings.InheritsFromParent && mParent ? mParent->mFont : GetDefaultFont();
    const bool faceInherited = face.IsEmpty();
    const bool sizeInherited = size <= 0.0f || mFontSettings.SizeIsRelative;
    const bool styleInherited = style == -1;
    if (!base && (faceInherited || sizeInherited || styleInherited))
        return E_FAIL;
    float factor = 1.0f;
    String resolvedFace = face;
    float resolvedSize = size;
    std::int32_t resolvedStyle = style;
    if (faceInherited)
        resolvedFace = base->GetFaceName();
    if (sizeInherited)
    {
        if (relative && size > 0.0f)
            factor = size;
        resolvedSize = base->GetSize() * factor;
    }
    if (styleInherited)
        resolvedStyle = base->GetStyle();
    const bool isBase = base && resolvedFace == base->GetFaceName() && resolvedSize == base->GetSize() &&
                        resolvedStyle == base->GetStyle();
    const ConstRCPtr<LFont> font =
        isBase ? base : LFont::FindOrCreate(resolvedFace, resolvedSize, resolvedStyle);
    if (!font)
        return E_FAIL;
    const ZVRESULT result = SetFont(font);
    if (result == S_OK || result == S_FALSE)
    {
        mFontSettings.FaceInherited = faceInherited;
        mFontSettings.SizeInherited = sizeInherited;
        mFontSettings.StyleInherited = styleInherited;
        mFontSettings.SizeIsRelative = relative;
        mFontSettings.SizeFactor = factor;
    }
    return result;
}

std::int32_t LControl::OnParentFontChanged()
{
    const FontSettings settings = mFontSettings;
    if (!settings.InheritsFromParent ||
        !(settings.FaceInherited || settings.SizeInherited || settings.StyleInherited) || !mFont)
        return S_OK;
    const bool relative = settings.SizeInherited && settings.SizeIsRelative;
    float size = mFont->GetSize();
    if (settings.SizeInherited)
        size = relative ? settings.SizeFactor : 0.0f;
    ApplyFontSettings(settings.FaceInherited ? String() : mFont->GetFaceName(), size,
                      settings.StyleInherited ? -1 : mFont->GetStyle(), relative);
    return S_OK;
}

// Children and initialisation

bool LControl::ReadBooleanParam(const RCPtr<LStringTable>& params, const char16_t* key)
{
    String text;
    return ReadParam(params, key, text) && ReadBoolean(text);
}

bool LControl::IsDeferCreate(const ConstRCPtr<LControlDescriptor>& descriptor)
{
    String text;
    return descriptor && ReadParam(descriptor->GetCreateParams(), u"DEFER_CREATE", text) && ReadBoolean(text);
}

ZVRESULT LControl::CreateChildren(const ConstRCPtr<LControlDescriptor>& descriptor)
{
    mChildren.RemoveAll();
    const RCPtr<LControl> self = KeepAlive();
    IApplicationServices* application = GetApplicationServices();
    const RCPtr<LControlFactory> factory = application ? application->GetControlFactory() : nullptr;
    if (descriptor && factory && self)
    {
        const RCPtrArray<LControlDescriptor, 1, 0>& subControls = descriptor->GetSubControls();
        for (std::uint32_t i = 0; i < subControls.GetCount(); ++i)
        {
            const RCPtr<LControlDescriptor> sub = subControls.GetDataConst()[i];
            // A type nobody registered is skipped; the skin may name controls this program lacks.
            if (IsDeferCreate(sub) || !factory->HasControlCreateFunction(sub->GetClass()))
                continue;
            RCPtr<LControl> child;
            factory->CreateControl(child, sub, self);
        }
    }
    UpdatePlacement();
    return S_OK;
}

ZVRESULT LControl::Initialize()
{
    mApplicationCenter = GetApplicationNotificationCenter();
    // An earlier handler keeps the idle registration made before initialisation.
    if (!mHandler)
        mHandler = MakeRC<LNotificationHandler<LControl>>(this);
    ReadCreateParams();
    if (!mStringTable)
        return S_OK;
    mStringTable->GetString(String(u"TOOLTIP"), mToolTipText);
    mHotKeys.LoadFromStringTable(mStringTable.Get(), String(u"LHK"));
    RegisterSiblingKeyHandler();
    return S_OK;
}

ZVRESULT LControl::ReadCreateParams()
{
    const bool negativeTabStop = GetLayout().TabStop < 0;
    const RCPtr<LStringTable> params = mControlDescriptor ? mControlDescriptor->GetCreateParams() : nullptr;
    String text;
    if (ReadParam(params, u"INITIAL_VALUE", text))
        SetValue(text.ToDouble());
    SetNotFocusable(ReadParam(params, u"NOT_FOCUSABLE", text) ? ReadBoolean(text) : negativeTabStop);
    if (ReadParam(params, u"USE_PARENT_TOOLTIP", text))
        mUseParentToolTip = ReadBoolean(text);
    if (ReadParam(params, u"WANTS_TAB", text))
        mWantsTab = ReadBoolean(text);
    return S_OK;
}

// The tooltip and the context menu

ZVRESULT LControl::ShowToolTip(bool show)
{
    const RCPtr<LControl> self = KeepAlive();
    if (!show)
    {
        const RCPtr<LControl> shown = FindChild(String(u"toolTip"));
        if (auto* toolTip = dynamic_cast<LToolTipBase*>(shown.Get()))
            toolTip->Hide();
        return S_OK;
    }
    const String text = GetToolTipText();
    if (text.IsEmpty() || !self)
        return S_OK;
    const RCPtr<LControl> control = CreateSkinControl(u"toolTip", self);
    if (auto* toolTip = dynamic_cast<LToolTipBase*>(control.Get()))
    {
        toolTip->SetText(text);
        toolTip->Show();
    }
    return S_OK;
}

ZVRESULT LControl::ShowContextMenu(const ConstRCPtr<LMenuDescriptor>& menu)
{
    const RCPtr<LControl> self = KeepAlive();
    const RCPtr<LControl> control = self ? CreateSkinControl(u"contextMenu", self) : nullptr;
    auto* popup = dynamic_cast<LPopupMenuBase*>(control.Get());
    if (!popup)
        return E_FAIL;
    control->SetVisible(false);
    popup->SetMenuDescriptor(menu);
    PrepareContextMenu(control);
    popup->ShowAtPointer();
    return S_OK;
}

} // namespace ZV

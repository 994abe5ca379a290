// The control factory's handlers of the elements of the skin and string-table
// documents, as Expat reports them, with the readers of their attributes.

#include "ZVFramework/ControlBase/ControlFactory.h"

#include "ZVFramework/ControlBase/XmlAttributeReaders.h"
#include "ZVFramework/Utilities/Storage/ArrayUtils.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace ZV
{

namespace
{

// Where a layout axis points: 0 the parent, 1 the parent's client area, -1 neither.
int ReferenceKind(const String& text)
{
    if (text == "Parent" || text == "Screen")
        return 0;
    if (text == "Client" || text == "Active Window")
        return 1;
    return -1;
}

// The attribute names of one layout axis: the axis letter and the rest.
class AxisAttributes
{
public:
    AxisAttributes(const XmlAttributes& attributes, char16_t axis) : mAttributes(attributes), mAxis(axis) {}

    bool Text(std::u16string_view rest, String& target) const
    {
        return ReadTextAttribute(mAttributes, Name(rest).c_str(), target);
    }
    bool Boolean(std::u16string_view rest, bool& target) const
    {
        return ReadBooleanAttribute(mAttributes, Name(rest).c_str(), target);
    }
    // Read as text and converted with the string's own readers.
    void Float(std::u16string_view rest, float& target) const
    {
        String text;
        if (Text(rest, text))
            target = static_cast<float>(text.ToDouble());
    }
    void WholeNumber(std::u16string_view rest, double& target) const
    {
        String text;
        if (Text(rest, text))
            target = text.ToInt();
    }

private:
    std::u16string Name(std::u16string_view rest) const { return mAxis + std::u16string(rest); }

    const XmlAttributes& mAttributes;
    char16_t mAxis;
};

void ReadPosition(const AxisAttributes& axis, LLayoutDescriptor::PositionSpec& position, bool& docked)
{
    axis.Float(u"PlacementAnchor", position.PlacementAnchor);
    axis.Boolean(u"IsDocked", docked);
    String reference;
    if (axis.Text(u"PositionToControl", reference))
    {
        const int kind = ReferenceKind(reference);
        position.ToControlKind = kind >= 0 ? kind : 2;
        if (kind < 0)
            position.ToControlName = reference;
    }
    axis.Float(u"PositionRel", position.Rel);
    axis.WholeNumber(u"PositionAbs", position.Abs);
}

void ReadSize(const AxisAttributes& axis, LLayoutDescriptor::SizeSpec& size)
{
    String reference;
    if (axis.Text(u"SizeToControl", reference))
    {
        const int kind = reference == "Self" ? 2 : ReferenceKind(reference);
        size.ToControlKind = kind >= 0 ? kind : 3;
        if (kind < 0)
            size.ToControlName = reference;
    }
    axis.Float(u"SizeRel", size.Rel);
    axis.WholeNumber(u"SizeAbs", size.Abs);
}

// bound is u"Min" or u"Max".
void ReadLimit(const AxisAttributes& axis, std::u16string_view bound, LLayoutDescriptor::LimitSpec& limit)
{
    const std::u16string prefix(bound);
    String reference;
    if (axis.Text(prefix + u"SizeToControl", reference))
    {
        limit.ToNamedControl = !(reference == "Self");
        if (limit.ToNamedControl)
            limit.ToControlName = reference;
    }
    axis.Float(prefix + u"SizeRel", limit.Rel);
    axis.WholeNumber(prefix + u"SizeAbs", limit.Abs);
}

// The object the attribute names; null when the attribute is absent or names
// nothing defined so far.
template <class T>
RCPtr<T> FindNamed(const std::map<String, RCPtr<T>>& objects, const XmlAttributes& attributes,
                   const char16_t* attribute)
{
    String name;
    if (!ReadTextAttribute(attributes, attribute, name))
        return nullptr;
    const auto found = objects.find(name);
    return found == objects.end() ? nullptr : found->second;
}

bool HasAttributes(const XmlAttributes& attributes, std::initializer_list<const char16_t*> names)
{
    return std::all_of(names.begin(), names.end(),
                       [&attributes](const char16_t* name) { return attributes.contains(String(name)); });
}

// The offsets given, each with its flag; returns the flags.
std::int32_t ReadOffsets(const XmlAttributes& attributes, LDockedPart::Offsets& offsets)
{
    const std::tuple<const char16_t*, std::int32_t, std::int32_t*> edges[] = {
        {u"OffsetLeft", LDockedPart::kLeftOffset, &offsets.Left},
        {u"OffsetTop", LDockedPart::kTopOffset, &offsets.Top},
        {u"OffsetRight", LDockedPart::kRightOffset, &offsets.Right},
        {u"OffsetBottom", LDockedPart::kBottomOffset, &offsets.Bottom}};
    for (const auto& [name, flag, target] : edges)
    {
        if (ReadIntegerAttribute(attributes, name, *target))
            offsets.Flags |= flag;
    }
    return offsets.Flags;
}

std::int32_t ColorTypeOf(const String& text)
{
    if (text == "LinearGradient")
        return 1;
    return text == "RadialGradient" ? 2 : 0;
}

std::int32_t ResizeTypeOf(const String& text)
{
    if (text == "Tile")
        return 1;
    return text == "Center" ? 2 : 0;
}

void ReadTextOverflow(const XmlAttributes& attributes, const char16_t* name, bool allowWrap,
                      std::int32_t& target)
{
    String type;
    if (!ReadTextAttribute(attributes, name, type))
        return;
    if (type == "Clip")
        target = 0;
    else if (type == "Expand")
        target = 1;
    else if (allowWrap && type == "Wrap")
        target = 2;
}

using SkinFontSet = std::set<std::tuple<String, float, std::int32_t>>;

void CollectSkinFonts(const LControlDescriptor& descriptor, SkinFontSet& fonts)
{
    if (const RCPtr<LSkinDescriptor>& skin = descriptor.GetSkinDescriptor();
        skin && !skin->FontName.IsEmpty() && skin->FontSize >= 1.0f && !skin->FontSizeIsRelative)
        fonts.emplace(skin->FontName, skin->FontSize, std::max(skin->FontStyle, 0));
    const RCPtrArray<LControlDescriptor, 1, 0>& subControls = descriptor.GetSubControls();
    for (std::uint32_t i = 0; i < subControls.GetCount(); ++i)
        CollectSkinFonts(*subControls.GetDataConst()[i], fonts);
}

} // namespace

// Expat's elements

LControlFactory::StartHandler LControlFactory::FindStartHandler(const String& name, bool stringTableDocument)
{
    using Table = std::map<std::u16string_view, StartHandler>;
    static const Table stringTableHandlers = {{u"Application", &LControlFactory::OnApplication},
                                              {u"StringTable", &LControlFactory::OnStringTable},
                                              {u"String", &LControlFactory::OnString},
                                              {u"Locale", &LControlFactory::OnLocale}};
    static const Table skinHandlers = {{u"Application", &LControlFactory::OnApplication},
                                       {u"Skin", &LControlFactory::OnSkin},
                                       {u"FontLocale", &LControlFactory::OnFontLocale},
                                       {u"FontXLat", &LControlFactory::OnFontXLat},
                                       {u"SubControl", &LControlFactory::OnSubControl},
                                       {u"CreateParamList", &LControlFactory::OnCreateParamList},
                                       {u"CreateParam", &LControlFactory::OnCreateParam},
                                       {u"Colorizer", &LControlFactory::OnColorizer},
                                       {u"Part", &LControlFactory::OnPart},
                                       {u"Looks", &LControlFactory::OnLooks},
                                       {u"Look", &LControlFactory::OnLook},
                                       {u"ClientPart", &LControlFactory::OnClientPart},
                                       {u"NonClientPart", &LControlFactory::OnNonClientPart},
                                       {u"TextProperties", &LControlFactory::OnTextProperties},
                                       {u"LookList", &LControlFactory::OnLookList}};
    const Table& handlers = stringTableDocument ? stringTableHandlers : skinHandlers;
    const auto handler = handlers.find(name.GetString());
    return handler == handlers.end() ? nullptr : handler->second;
}

LControlFactory::EndHandler LControlFactory::FindEndHandler(const String& name)
{
    static const std::map<std::u16string_view, EndHandler> handlers = {
        {u"SubControl", &LControlFactory::OnSubControlEnd},
        {u"Skin", &LControlFactory::OnSkinEnd},
        {u"CreateParamList", &LControlFactory::OnCreateParamListEnd},
        {u"CreateParam", &LControlFactory::OnCreateParamEnd},
        {u"Looks", &LControlFactory::OnLooksEnd}};
    const auto handler = handlers.find(name.GetString());
    return handler == handlers.end() ? nullptr : handler->second;
}

void LControlFactory::XMLStartElement(const String& name, const XmlAttributes& attributes)
{
    // The root element's name is a convention of the documents, not checked.
    if (mSkipRootElement)
    {
        mSkipRootElement = false;
        return;
    }
    if (const StartHandler handler = FindStartHandler(name, mInStringTableDocument))
        (this->*handler)(attributes);
}

void LControlFactory::XMLEndElement(const String& name)
{
    mLocaleMatched = false;
    if (mInStringTableDocument)
    {
        // A string after its table has ended has no table to land in.
        if (name == u"StringTable")
            mCurrentTable = nullptr;
        return;
    }
    if (const EndHandler handler = FindEndHandler(name))
        (this->*handler)();
}

void LControlFactory::XMLCharacterData(const String& text)
{
    if (mInStringTableDocument && mLocaleMatched)
        mCurrentText->Append(text);
    else if (mInCreateParam && mCurrentCreateParams)
        mCreateParamText.Append(text);
}

void LControlFactory::OnApplication(const XmlAttributes& attributes)
{
    String name;
    ReadTextAttribute(attributes, u"Name", name);
    mApplicationName = name;
}

void LControlFactory::OnStringTable(const XmlAttributes& attributes)
{
    String id;
    ReadTextAttribute(attributes, u"ID", id);
    // The tables handed out keep the entries they were given.
    mCurrentTable = &LStringTable::Unshare(mStringTables[id]);
}

void LControlFactory::OnString(const XmlAttributes& attributes)
{
    ReadTextAttribute(attributes, u"ID", mCurrentId);
}

void LControlFactory::OnLocale(const XmlAttributes& attributes)
{
    std::int32_t lcid = 0;
    // A locale outside every table has nowhere to go.
    if (!ReadIntegerAttribute(attributes, u"LCID", lcid) || lcid != mRequestedLcid || !mCurrentTable)
        return;
    ++mMatchedLocaleCount;
    mLocaleMatched = true;
    mCurrentText = &mCurrentTable->try_emplace(mCurrentId).first->second;
}

void LControlFactory::OnSkin(const XmlAttributes& attributes)
{
    String name;
    if (!ReadTextAttribute(attributes, u"Name", name))
        return;
    const RCPtr<LSkinDescriptor> skin = MakeRC<LSkinDescriptor>(name);
    if (!mCurrentControl)
    {
        const RCPtr<LControlDescriptor> skinSet =
            MakeRC<LControlDescriptor>(String(u"Application"), mApplicationName, nullptr);
        mSkinSets.Add(skinSet);
        mCurrentSkinIndex = static_cast<std::int32_t>(mSkinSets.GetCount()) - 1;
        mCurrentControl = skinSet;
        mSubControlDepth = 0;
        ReadTextAttribute(attributes, u"FontName", skin->FontName);
        ReadFloatAttribute(attributes, u"FontSize", skin->FontSize);
        ReadIntegerAttribute(attributes, u"FontStyle", skin->FontStyle);
        mFontTranslations.clear();
        skinSet->SetSkinDescriptor(skin);
        return;
    }
    skin->FontName = TranslateFont(mPendingFont.Name);
    skin->FontSize = mPendingFont.Size;
    skin->FontStyle = mPendingFont.Style;
    skin->FontInheritsFromParent = mPendingFont.InheritsFromParent;
    skin->FontSizeIsRelative = mPendingFont.SizeIsRelative;
    skin->LookList = FindNamed(mLookLists, attributes, u"LookList");
    mCurrentControl->SetSkinDescriptor(skin);
}

String LControlFactory::TranslateFont(const String& name) const
{
    const auto translation = mFontTranslations.find(name);
    return translation == mFontTranslations.end() ? name : translation->second;
}

void LControlFactory::OnFontLocale(const XmlAttributes& attributes)
{
    ReadIntegerAttribute(attributes, u"LCID", mFontLocaleLcid);
}

void LControlFactory::OnFontXLat(const XmlAttributes& attributes)
{
    // Translations belong to a skin set; one outside every skin set is ignored.
    if (!mCurrentControl || mFontLocaleLcid != mRequestedLcid)
        return;
    String name;
    String replacement;
    ReadTextAttribute(attributes, u"Name", name);
    ReadTextAttribute(attributes, u"XLat", replacement);
    mFontTranslations.try_emplace(name, replacement);
    const RCPtr<LSkinDescriptor>& skin = mCurrentControl->GetSkinDescriptor();
    if (skin && skin->FontName == name)
        skin->FontName = replacement;
}

void LControlFactory::OnSubControl(const XmlAttributes& attributes)
{
    String controlClass;
    String name;
    // A sub-control needs a class, a name and a skin to belong to; a deeper one than any skin needs would
    // only exhaust the stack of whatever walks or releases the tree.
    if (!mCurrentControl || !ReadTextAttribute(attributes, u"Class", controlClass) ||
        !ReadTextAttribute(attributes, u"Name", name) || mSubControlDepth >= kMaximumSubControlDepth)
        Raise<std::runtime_error>("Bad Subcontrol Element",
                                  {"ZV::LControlFactory::XMLStartElement", kSourcePath, 1089});
    // A skin set's root is the only descriptor without a parent.
    const bool topLevel = mCurrentControl->GetParent() == nullptr;
    const RCPtr<LControlDescriptor> control =
        MakeRC<LControlDescriptor>(controlClass, name, mCurrentControl.Get());
    mCurrentControl->AddSubControl(control);
    mCurrentControl = control;
    ++mSubControlDepth;
    const RCPtr<LLayoutDescriptor> layout = LLayoutDescriptor::Create();
    control->SetLayoutDescriptor(layout);
    ReadLayoutAttributes(attributes, *layout, topLevel);
    ReadPendingFont(attributes);
}

void LControlFactory::ReadLayoutAttributes(const XmlAttributes& attributes, LLayoutDescriptor& layout,
                                           bool topLevel) const
{
    ReadBooleanAttribute(attributes, u"ClipToParent", layout.ClipToParent);
    String text;
    if (ReadTextAttribute(attributes, u"Z_Order", text))
        layout.ZOrder = text.ToInt();
    // A top-level control's focus order and visibility are not the document's to set.
    if (!topLevel && ReadTextAttribute(attributes, u"TabStop", text))
        layout.TabStop = text.ToInt();
    ReadIntegerAttribute(attributes, u"LayoutOrder", layout.LayoutOrder);
    if (!topLevel)
        ReadBooleanAttribute(attributes, u"IsVisible", layout.IsVisible);

    const AxisAttributes x(attributes, u'X');
    const AxisAttributes y(attributes, u'Y');
    ReadPosition(x, layout.XPosition, layout.XIsDocked);
    ReadPosition(y, layout.YPosition, layout.YIsDocked);
    ReadSize(x, layout.XSize);
    ReadSize(y, layout.YSize);
    ReadLimit(x, u"Min", layout.XMinSize);
    ReadLimit(y, u"Min", layout.YMinSize);
    ReadLimit(x, u"Max", layout.XMaxSize);
    ReadLimit(y, u"Max", layout.YMaxSize);

    ReadTextAttribute(attributes, u"TextDecoration", layout.TextDecoration);
    ReadTextOverflow(attributes, u"TextOverflowXType", true, layout.TextOverflowX);
    ReadTextOverflow(attributes, u"TextOverflowYType", false, layout.TextOverflowY);
}

void LControlFactory::ReadPendingFont(const XmlAttributes& attributes)
{
    mPendingFont = {};
    ReadBooleanAttribute(attributes, u"FontInheritsFromParent", mPendingFont.InheritsFromParent);
    ReadBooleanAttribute(attributes, u"FontSizeIsRelative", mPendingFont.SizeIsRelative);
    ReadTextAttribute(attributes, u"FontName", mPendingFont.Name);
    // Without a size there is nothing to be relative to.
    if (!ReadFloatAttribute(attributes, u"FontSize", mPendingFont.Size))
        mPendingFont.SizeIsRelative = false;
    ReadIntegerAttribute(attributes, u"FontStyle", mPendingFont.Style);
}

void LControlFactory::OnCreateParamList(const XmlAttributes&)
{
    mCurrentCreateParams = MakeRC<LStringTable>();
}

void LControlFactory::OnCreateParam(const XmlAttributes& attributes)
{
    if (!ReadTextAttribute(attributes, u"ID", mCurrentId))
        return;
    mInCreateParam = true;
    mCreateParamText.Clear();
}

void LControlFactory::OnSubControlEnd()
{
    if (!mCurrentControl)
        return;
    // Children are made in this order; equal layout orders keep document order.
    IArray<RCPtr<LControlDescriptor>>& children = mCurrentControl->GetSubControls();
    ArrayUtils::Sort(children, 0, children.GetCount(),
                     [](const RCPtr<LControlDescriptor>& a, const RCPtr<LControlDescriptor>& b) {
                         return a->GetLayoutDescriptor()->LayoutOrder < b->GetLayoutDescriptor()->LayoutOrder;
                     });
    mCurrentControl = mCurrentControl->GetParent();
    --mSubControlDepth;
}

void LControlFactory::OnSkinEnd()
{
    if (mCurrentControl && mCurrentControl.Get() == GetCurrentSkinSet())
        mCurrentControl = nullptr;
}

void LControlFactory::OnCreateParamListEnd()
{
    if (mCurrentControl)
        mCurrentControl->SetCreateParams(mCurrentCreateParams);
    // A stray parameter later on must not reach this control's table.
    mCurrentCreateParams = nullptr;
}

void LControlFactory::OnCreateParamEnd()
{
    if (mInCreateParam && mCurrentCreateParams && !mCreateParamText.IsEmpty())
        mCurrentCreateParams->SetString(mCurrentId, mCreateParamText);
    mInCreateParam = false;
    mCreateParamText.Clear();
}

// The drawing material: colorizers, parts, looks and look lists

void LControlFactory::OnColorizer(const XmlAttributes& attributes)
{
    String name;
    String type;
    String colorText;
    if (!ReadTextAttribute(attributes, u"Name", name) || !ReadTextAttribute(attributes, u"ColorType", type) ||
        !ReadTextAttribute(attributes, u"Color", colorText))
        return;
    std::int32_t colorType = ColorTypeOf(type);
    Color color;
    color.Parse(colorText.ToNarrow().GetString());
    Color endColor;
    float startX = 0.0f;
    float startY = 0.0f;
    float endX = 0.0f;
    float endY = 0.0f;
    if (colorType != 0)
    {
        ReadFloatAttribute(attributes, u"GradientStartX", startX);
        ReadFloatAttribute(attributes, u"GradientStartY", startY);
        ReadFloatAttribute(attributes, u"GradientEndX", endX);
        ReadFloatAttribute(attributes, u"GradientEndY", endY);
        // A gradient lacking any of its attributes is drawn as a solid fill.
        String endText;
        if (ReadTextAttribute(attributes, u"GradientEndColor", endText) &&
            HasAttributes(attributes,
                          {u"GradientStartX", u"GradientStartY", u"GradientEndX", u"GradientEndY"}))
            endColor.Parse(endText.ToNarrow().GetString());
        else
            colorType = 0;
    }
    if (!mColorizers.contains(name))
        mColorizers.emplace(name,
                            MakeRC<LColorizer>(name, colorType, color, endColor, startX, startY, endX, endY));
}

bool LControlFactory::ReadPictureReference(const XmlAttributes& attributes, const PictureAttributes& names,
                                           const SizeT<std::int32_t>& size,
                                           LVisualPartDescriptor::PictureReference& picture) const
{
    String file;
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!ReadTextAttribute(attributes, names.File, file) || file.IsEmpty() ||
        !ReadIntegerAttribute(attributes, names.X, x) || !ReadIntegerAttribute(attributes, names.Y, y))
        return false;
    picture = {mResourcePrefix + (names.LowerCase ? file.ToLower() : file), x, y, size.width, size.height};
    return true;
}

void LControlFactory::OnPart(const XmlAttributes& attributes)
{
    String name;
    std::int32_t width = 0;
    std::int32_t height = 0;
    String resize;
    if (!ReadTextAttribute(attributes, u"Name", name) || !ReadIntegerAttribute(attributes, u"Width", width) ||
        !ReadIntegerAttribute(attributes, u"Height", height) ||
        !ReadTextAttribute(attributes, u"ResizeType", resize))
        return;
    const SizeT<std::int32_t> size{width, height};
    LVisualPartDescriptor::PictureReference image;
    ReadPictureReference(attributes, {u"ImageFile", u"ImageLocX", u"ImageLocY", true}, size, image);
    const RCPtr<LColorizer> colorizer = FindNamed(mColorizers, attributes, u"ColorizerName");
    float alphaModifier = 1.0f;
    ReadFloatAttribute(attributes, u"ColorizerAlphaMod", alphaModifier);
    // An empty mask file names no picture, and is no mask. Mask names keep their case.
    LVisualPartDescriptor::PictureReference mask;
    ReadPictureReference(attributes, {u"ColorizerMaskFile", u"MaskLocX", u"MaskLocY", false}, size, mask);
    const std::int32_t resizeType = ResizeTypeOf(resize);
    // Without a picture the colorizer is the part; without either there is no part.
    const RCPtr<LVisualPartDescriptor> part =
        image.Path.IsEmpty() ? LVisualPartDescriptor::CreateColorPart(name, resizeType, colorizer, width,
                                                                      height, alphaModifier, mask)
                             : LVisualPartDescriptor::CreatePicturePart(name, image, resizeType, colorizer,
                                                                        alphaModifier, mask);
    if (part)
        mParts.try_emplace(name, part);
}

std::vector<String> LControlFactory::GetPicturePaths() const
{
    std::set<String> paths;
    for (const auto& [name, part] : mParts)
        for (const String* path : {&part->Image.Path, &part->Mask.Path})
            if (!path->IsEmpty())
                paths.insert(*path);
    return {paths.begin(), paths.end()};
}

std::vector<LControlFactory::SkinFont> LControlFactory::GetSkinFonts() const
{
    SkinFontSet fonts;
    for (std::uint32_t i = 0; i < mSkinSets.GetCount(); ++i)
        CollectSkinFonts(*mSkinSets.GetDataConst()[i], fonts);
    std::vector<SkinFont> result;
    for (const auto& [face, points, style] : fonts)
        result.push_back({face, points, style});
    return result;
}

void LControlFactory::OnLooks(const XmlAttributes&)
{
    mInLooks = true;
}

void LControlFactory::OnLooksEnd()
{
    mInLooks = false;
}

void LControlFactory::OnLook(const XmlAttributes& attributes)
{
    if (mInLooks)
        DefineLook(attributes);
    else if (mCurrentLookList)
        SetLookListEntry(attributes);
}

void LControlFactory::DefineLook(const XmlAttributes& attributes)
{
    String name;
    // The parts of a look that is not made must not land in the previous look.
    mCurrentLook = nullptr;
    if (!ReadTextAttribute(attributes, u"Name", name))
        return;
    mCurrentLook = MakeRC<LLookDescriptor>(name);
    mLooks.try_emplace(name, mCurrentLook);
}

void LControlFactory::SetLookListEntry(const XmlAttributes& attributes)
{
    const RCPtr<LLookDescriptor> look = FindNamed(mLooks, attributes, u"Name");
    String index;
    if (!look || !ReadTextAttribute(attributes, u"Index", index))
        return;
    // The list has no entry outside its size.
    const int entry = index.ToInt();
    if (entry < 0 || static_cast<std::uint32_t>(entry) >= mCurrentLookList->GetCount())
        return;
    mCurrentLookList->GetData()[entry] = look;
}

void LControlFactory::OnClientPart(const XmlAttributes& attributes)
{
    if (!mCurrentLook)
        return;
    const RCPtr<LVisualPartDescriptor> part = FindNamed(mParts, attributes, u"Name");
    LDockedPart::Offsets offsets;
    constexpr std::int32_t kAllEdges = LDockedPart::kLeftOffset | LDockedPart::kTopOffset |
                                       LDockedPart::kRightOffset | LDockedPart::kBottomOffset;
    if (!part || ReadOffsets(attributes, offsets) != kAllEdges)
        return;
    mCurrentLook->SetClientPart(MakeRC<LDockedPart>(part, offsets));
}

void LControlFactory::OnNonClientPart(const XmlAttributes& attributes)
{
    const RCPtr<LVisualPartDescriptor> part = FindNamed(mParts, attributes, u"Name");
    if (!mCurrentLook || !part)
        return;
    LDockedPart::Offsets offsets;
    ReadOffsets(attributes, offsets);
    ReadIntegerAttribute(attributes, u"Width", offsets.Width);
    ReadIntegerAttribute(attributes, u"Height", offsets.Height);
    offsets.HasWidth = offsets.Width > 0;
    offsets.HasHeight = offsets.Height > 0;
    mCurrentLook->GetNonClientParts().Add(MakeRC<LDockedPart>(part, offsets));
}

void LControlFactory::OnTextProperties(const XmlAttributes& attributes)
{
    const RCPtr<LVisualPartDescriptor> foreground = FindNamed(mParts, attributes, u"TextForegroundPart");
    if (!mCurrentLook || !foreground)
        return;
    LLookDescriptor::TextProperties text;
    const bool complete = ReadFloatAttribute(attributes, u"TextLeftRel", text.LeftRel) &&
                          ReadIntegerAttribute(attributes, u"TextLeftAbs", text.LeftAbs) &&
                          ReadFloatAttribute(attributes, u"TextRightRel", text.RightRel) &&
                          ReadIntegerAttribute(attributes, u"TextRightAbs", text.RightAbs) &&
                          ReadFloatAttribute(attributes, u"TextHAlign", text.HAlign) &&
                          ReadFloatAttribute(attributes, u"TextTopRel", text.TopRel) &&
                          ReadIntegerAttribute(attributes, u"TextTopAbs", text.TopAbs) &&
                          ReadFloatAttribute(attributes, u"TextBottomRel", text.BottomRel) &&
                          ReadIntegerAttribute(attributes, u"TextBottomAbs", text.BottomAbs) &&
                          ReadFloatAttribute(attributes, u"TextVAlign", text.VAlign);
    if (complete)
        mCurrentLook->SetTextProperties(text, foreground);
}

void LControlFactory::OnLookList(const XmlAttributes& attributes)
{
    // Only a new list takes entries: those of a list that is not made, or
    // named a second time, must not land in another list.
    mCurrentLookList = nullptr;
    String name;
    std::int32_t count = 0;
    if (!ReadTextAttribute(attributes, u"Name", name) ||
        !ReadIntegerAttribute(attributes, u"NumLooks", count) || count < 0 || count > kMaximumLookListSize)
        return;
    auto list = mLookLists.find(name);
    if (list == mLookLists.end())
    {
        mCurrentLookList = LLookList::Create(static_cast<std::uint32_t>(count));
        list = mLookLists.emplace(name, mCurrentLookList).first;
    }
    // A list written inside a skin is that skin's.
    if (mCurrentControl && mCurrentControl->GetSkinDescriptor())
        mCurrentControl->GetSkinDescriptor()->LookList = list->second;
}

} // namespace ZV

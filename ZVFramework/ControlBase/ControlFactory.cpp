#include "ZVFramework/ControlBase/ControlFactory.h"

#include "ZVFramework/ControlBase/XmlAttributeReaders.h"
#include "ZVFramework/Platform/ResourceModule.h"
#include "ZVFramework/Utilities/Storage/ArrayUtils.h"
#include "ZVFramework/Utilities/Storage/ResourceName.h"
#include "ZVFramework/Utilities/Storage/Utf.h"
#include "ZVFramework/Utilities/Storage/ZVFile.h"

#include <cstring>
#include <string>
#include <string_view>

namespace ZV
{

namespace
{

constexpr const char* kSourcePath = "ControlBase\\ControlFactory";
constexpr std::int32_t kEnglishLcid = 0x0009;
constexpr std::int32_t kChineseTraditionalLcid = 0x7C04;

// The second try of a locale that has no texts: the traditional Chinese
// locales share one table, every other locale falls back to its language.
std::int32_t FallbackLcid(std::int32_t lcid)
{
    if (lcid == 0x0404 || lcid == 0x0C04 || lcid == 0x1404)
        return kChineseTraditionalLcid;
    return lcid & 0xFF;
}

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

} // namespace

// Loading

ZVRESULT LControlFactory::LoadApplicationResources(const String& folder, std::int32_t lcid)
{
    const bool resources = folder == "::";
    mResourcePrefix = resources ? folder : folder + String(u"/");
    const String& prefix = mResourcePrefix;
    const ZVRESULT result = resources ? LoadStringTables(prefix + String(u"APP_STRINGS"),
                                                         prefix + String(u"FRAMEWORK_STRINGS"), lcid)
                                      : LoadStringTables(prefix + String(u"StringTables.xml"),
                                                         prefix + String(u"FrameworkStrings.xml"), lcid);
    if (result < 0)
        return result;
    return LoadSkins(prefix + String(resources ? u"APP_SKINS" : u"Skins.xml"));
}

ZVRESULT LControlFactory::LoadStringTables(const String& applicationDocument, const String& frameworkDocument,
                                           std::int32_t lcid)
{
    // The locale is settled per document: once a parse matches any text, no
    // other locale is tried for that document.
    const std::int32_t applicationTries[] = {lcid, FallbackLcid(lcid), kEnglishLcid};
    for (const std::int32_t tried : applicationTries)
    {
        if (ParseStringTableDocument(applicationDocument, tried) == E_OUTOFMEMORY)
            return E_OUTOFMEMORY;
        if (mMatchedLocaleCount != 0)
            break;
    }
    const std::int32_t frameworkTries[] = {mRequestedLcid, kEnglishLcid};
    for (const std::int32_t tried : frameworkTries)
    {
        if (ParseStringTableDocument(frameworkDocument, tried) == E_OUTOFMEMORY)
            return E_OUTOFMEMORY;
        if (mMatchedLocaleCount != 0)
            break;
    }
    return S_OK;
}

ZVRESULT LControlFactory::ParseStringTableDocument(const String& name, std::int32_t lcid)
{
    mRequestedLcid = lcid;
    mInStringTableDocument = true;
    mLocaleMatched = false;
    mMatchedLocaleCount = 0;
    mCurrentTable = nullptr;
    mCurrentText = nullptr;
    return ParseDocument(name);
}

ZVRESULT LControlFactory::LoadSkins(const String& document)
{
    mInStringTableDocument = false;
    mInCreateParam = false;
    mCurrentControl = nullptr;
    mCurrentCreateParams = nullptr;
    ZVRESULT result = E_FAIL;
    try
    {
        result = ParseDocument(document);
    }
    catch (...)
    {
        result = E_FAIL;
    }
    mCurrentSkinIndex = 0;
    return result;
}

ZVRESULT LControlFactory::ReadDocument(const String& name, std::vector<char>& storage,
                                       std::span<const char>& bytes) const
{
    if (IsResourceName(name))
    {
        const auto resource = Platform::ResourceModule::Executable().Find("ZVXML", ResourceNameOf(name));
        if (!resource || resource->empty())
            return S_FALSE;
        bytes = {reinterpret_cast<const char*>(resource->data()), resource->size()};
        return S_OK;
    }
    // A file that cannot be opened has no length: GetLength raises.
    File file(name, String(), File::kRead);
    const std::int32_t length = file.GetLength();
    try
    {
        storage.resize(static_cast<std::size_t>(length));
    }
    catch (const std::exception&)
    {
        return E_OUTOFMEMORY;
    }
    const std::int32_t read = file.Read(storage.data(), static_cast<std::uint32_t>(length));
    file.Close();
    bytes = {storage.data(), static_cast<std::size_t>(read)};
    return S_OK;
}

ZVRESULT LControlFactory::ParseDocument(const String& name)
{
    std::vector<char> storage;
    std::span<const char> bytes;
    const ZVRESULT result = ReadDocument(name, storage, bytes);
    if (result != S_OK)
        return result == S_FALSE ? E_FAIL : result;
    return ParseBytes(bytes);
}

ZVRESULT LControlFactory::ParseXml(const char* bytes, std::uint32_t length)
{
    if (!bytes)
        return E_FAIL;
    return ParseBytes({bytes, length != 0 ? length : std::strlen(bytes)});
}

ZVRESULT LControlFactory::ParseBytes(std::span<const char> bytes)
{
    mSkipRootElement = true;
    CXmlParser::Error error;
    try
    {
        if (CXmlParser::Parse(bytes, *this, error))
            return S_OK;
    }
    catch (const std::exception& failure)
    {
        error = {ConvertFromUtf8(failure.what()), 0};
    }
    catch (...)
    {
        error = {};
    }
    mLastErrorText = error.Text;
    mLastErrorLine = error.Line;
    return E_FAIL;
}

// The registry and creation

ZVRESULT LControlFactory::RegisterControlCreateFunction(const String& typeName,
                                                        ControlCreateFunction function)
{
    mCreateFunctions.try_emplace(typeName, function);
    return S_OK;
}

ZVRESULT LControlFactory::GetControlCreateFunction(const String& typeName,
                                                   ControlCreateFunction& function) const
{
    const auto entry = mCreateFunctions.find(typeName);
    if (entry == mCreateFunctions.end())
        Raise<std::runtime_error>({"ZV::LControlFactory::GetControlCreateFunction", kSourcePath, 51});
    function = entry->second;
    return S_OK;
}

ControlCreateFunction
LControlFactory::FindCreateFunction(const ConstRCPtr<LControlDescriptor>& descriptor) const
{
    if (!descriptor->GetCreateFunction())
    {
        ControlCreateFunction function = nullptr;
        GetControlCreateFunction(descriptor->GetClass(), function);
        descriptor->SetCreateFunction(function);
    }
    return descriptor->GetCreateFunction();
}

RCPtr<LControl>& LControlFactory::CreateControl(RCPtr<LControl>& output,
                                                const ConstRCPtr<LControlDescriptor>& descriptor,
                                                const RCPtr<LControl>& parent)
{
    const ControlCreateFunction function = descriptor ? FindCreateFunction(descriptor) : nullptr;
    if (!function)
    {
        output = nullptr;
        return output;
    }
    return function(output, parent, descriptor);
}

RCPtr<LControl>& LControlFactory::CreateControlByName(RCPtr<LControl>& output, const String& name,
                                                      const RCPtr<LRootWindow>& rootWindow)
{
    const RCPtr<LControlDescriptor>& descriptor = FindSkinDescriptor(name);
    if (!descriptor)
    {
        output = nullptr;
        return output;
    }
    descriptor->GetLayoutDescriptor()->IsVisible = true;
    CreateControl(output, descriptor, nullptr);
    if (output)
        output->SetRootWindow(rootWindow);
    return output;
}

const LControlDescriptor* LControlFactory::GetCurrentSkinSet() const
{
    if (mCurrentSkinIndex < 0 || static_cast<std::uint32_t>(mCurrentSkinIndex) >= mSkinSets.GetCount())
        return nullptr;
    return mSkinSets.GetDataConst()[mCurrentSkinIndex].Get();
}

const RCPtr<LControlDescriptor>& LControlFactory::FindSkinDescriptor(const String& name) const
{
    static const RCPtr<LControlDescriptor> none;
    const LControlDescriptor* skinSet = GetCurrentSkinSet();
    if (!skinSet)
        return none;
    const auto& controls = skinSet->GetSubControls();
    for (std::uint32_t i = controls.GetCount(); i-- > 0;)
    {
        const RCPtr<LControlDescriptor>& control = controls.GetDataConst()[i];
        if (control->GetName() == name)
            return control;
    }
    return none;
}

RCPtr<LControlDescriptor>&
LControlFactory::CloneControlDescriptor(RCPtr<LControlDescriptor>& output,
                                        const ConstRCPtr<LControlDescriptor>& descriptor,
                                        const RCPtr<LLayoutDescriptor>& layout, const String& name)
{
    output = descriptor ? descriptor->Clone(name) : nullptr;
    if (output)
        output->SetLayoutDescriptor(layout);
    return output;
}

ZVRESULT LControlFactory::ReapplyDescriptor(const RCPtr<LControl>& control)
{
    if (!control)
        return E_FAIL;
    const RCPtr<LControlDescriptor>& descriptor = FindSkinDescriptor(control->GetName());
    if (!descriptor)
        return E_FAIL;
    return control->ApplyDescriptor(descriptor);
}

ZVRESULT LControlFactory::GetSkinFont(String& name, float& size, std::int32_t& style) const
{
    const LControlDescriptor* skinSet = GetCurrentSkinSet();
    if (!skinSet || !skinSet->GetSkinDescriptor())
        return S_FALSE;
    const LSkinDescriptor& skin = *skinSet->GetSkinDescriptor();
    bool written = false;
    if (!skin.FontName.IsEmpty())
    {
        name = skin.FontName;
        written = true;
    }
    if (skin.FontSize >= 1.0f)
    {
        size = skin.FontSize;
        written = true;
    }
    if (skin.FontStyle != -1)
    {
        style = skin.FontStyle;
        return S_OK;
    }
    return written ? S_OK : S_FALSE;
}

// String tables

RCPtr<LStringTable>& LControlFactory::GetStringTable(RCPtr<LStringTable>& output, const String& id) const
{
    const auto table = mStringTables.find(id);
    output = table == mStringTables.end() ? nullptr : MakeRC<LStringTable>(table->second);
    return output;
}

RCPtr<LStringTable>& LControlFactory::GetControlStringTable(RCPtr<LStringTable>& output,
                                                            const RCPtr<LControl>& parent,
                                                            const String& name) const
{
    String owner = mApplicationName;
    if (parent)
    {
        const auto& descriptor = parent->GetControlDescriptor();
        owner = descriptor ? descriptor->GetClass() : String();
    }
    return GetStringTable(output, owner + String(u"|") + name);
}

RCPtr<LStringTable>& LControlFactory::GetApplicationStringTable(RCPtr<LStringTable>& output) const
{
    return GetStringTable(output, String(u"|") + mApplicationName);
}

RCPtr<LStringTable>& LControlFactory::GetFrameworkStringTable(RCPtr<LStringTable>& output) const
{
    return GetStringTable(output, String(u"Framework"));
}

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
                                       {u"CreateParam", &LControlFactory::OnCreateParam}};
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
        {u"CreateParam", &LControlFactory::OnCreateParamEnd}};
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
        return;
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
    mCurrentTable = &mStringTables[id];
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
    String lookList;
    if (ReadTextAttribute(attributes, u"LookList", lookList))
    {
        const auto list = mLookLists.find(lookList);
        if (list != mLookLists.end())
            skin->LookList = list->second;
    }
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
    // A sub-control needs a class, a name and a skin to belong to.
    if (!mCurrentControl || !ReadTextAttribute(attributes, u"Class", controlClass) ||
        !ReadTextAttribute(attributes, u"Name", name))
        Raise<std::runtime_error>("Bad Subcontrol Element",
                                  {"ZV::LControlFactory::XMLStartElement", kSourcePath, 1089});
    // A skin set's root is the only descriptor without a parent.
    const bool topLevel = mCurrentControl->GetParent() == nullptr;
    const RCPtr<LControlDescriptor> control =
        MakeRC<LControlDescriptor>(controlClass, name, mCurrentControl.Get());
    mCurrentControl->AddSubControl(control);
    mCurrentControl = control;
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

} // namespace ZV

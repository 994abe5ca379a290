#include "ZVFramework/ControlBase/ControlFactory.h"

#include "ZVFramework/Platform/ResourceModule.h"
#include "ZVFramework/Utilities/Storage/ResourceName.h"
#include "ZVFramework/Utilities/Storage/Utf.h"
#include "ZVFramework/Utilities/Storage/ZVFile.h"

#include <cstring>
#include <string>

namespace ZV
{

namespace
{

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
    mInLooks = false;
    mCurrentControl = nullptr;
    mSubControlDepth = 0;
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

} // namespace ZV

#include "ZVFramework/Renderer/Font.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/Renderer/Renderer.h"
#include "ZVFramework/Utilities/Storage/CaseMapping.h"

namespace ZV
{

namespace
{

// The face names of the table compare as the wide case-insensitive comparison does.
bool EqualIgnoringCase(const String& a, const String& b)
{
    const char16_t* x = a.GetString();
    const char16_t* y = b.GetString();
    for (; CaseMapping::ToLower(*x) == CaseMapping::ToLower(*y); ++x, ++y)
        if (*x == 0)
            return true;
    return false;
}

std::int32_t NextUniqueId()
{
    static std::int32_t counter = 0;
    return ++counter;
}

} // namespace

LFont::LFont(const String& face, float size, std::int32_t style, std::int32_t uniqueId)
    : mFaceName(face), mSize(size), mStyle(style), mUniqueId(uniqueId)
{
}

LFont::FontTable& LFont::GetFontTable()
{
    static FontTable table;
    return table;
}

std::int32_t LFont::FindIndex(const String& face, float size, std::int32_t style)
{
    const FontTable& table = GetFontTable();
    for (std::uint32_t i = table.GetCount(); i-- > 0;)
        if ((*table.GetAtConst(i))->Matches(face, size, style))
            return static_cast<std::int32_t>(i);
    return -1;
}

RCPtr<LFont> LFont::FindOrCreate(const String& face, float size, std::int32_t style)
{
    FontTable& table = GetFontTable();
    const std::int32_t index = FindIndex(face, size, style);
    if (index >= 0)
        return *table.GetAt(static_cast<std::uint32_t>(index));
    RCPtr<LFont> font(new LFont(face, size, style, NextUniqueId()));
    table.Add(font);
    return font;
}

std::int32_t LFont::GetUniqueID(const ConstRCPtr<LFont>& font)
{
    return font ? font->mUniqueId : 0;
}

bool LFont::Matches(const String& face, float size, std::int32_t style) const
{
    return (mFaceName.GetString() == face.GetString() || EqualIgnoringCase(mFaceName, face)) &&
           mSize == size && mStyle == style;
}

bool LFont::EnsureMeasured() const
{
    if (mLineHeight >= 0)
        return true;
    IApplicationServices* application = GetApplicationServices();
    const RCPtr<LRenderer> renderer = application ? application->GetRenderer() : nullptr;
    if (!renderer)
        return false;
    renderer->GetFontMetrics(ConstRCPtr<LFont>(this), mLineHeight, mAscent, mDescent);
    // A renderer that cannot measure (the null renderer) must not be asked again and again.
    if (mLineHeight < 0)
        mLineHeight = mAscent = mDescent = 0;
    return true;
}

std::int32_t LFont::GetHeight() const
{
    return EnsureMeasured() ? mLineHeight : 0;
}

std::int32_t LFont::GetAscent() const
{
    return EnsureMeasured() ? mAscent : 0;
}

std::int32_t LFont::GetDescent() const
{
    return EnsureMeasured() ? mDescent : 0;
}

bool LFont::operator!=(const LFont& other) const
{
    const bool sameFace =
        mFaceName.GetString() == other.mFaceName.GetString() || mFaceName == other.mFaceName;
    return !(sameFace && mSize == other.mSize && mStyle == other.mStyle);
}

ZVRESULT LFont::ReleaseBackReferences()
{
    const std::int32_t index = FindIndex(mFaceName, mSize, mStyle);
    if (index < 0)
        return E_FAIL;
    RCPtr<LFont> removed;
    GetFontTable().RemoveItem(static_cast<std::uint32_t>(index), removed);
    return S_OK;
}

} // namespace ZV

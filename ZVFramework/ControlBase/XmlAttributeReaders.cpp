#include "ZVFramework/ControlBase/XmlAttributeReaders.h"

#include "ZVFramework/Utilities/Storage/NumberReader.h"

namespace ZV
{

namespace
{

const String* Find(const XmlAttributes& attributes, const char16_t* name)
{
    const auto attribute = attributes.find(String(name));
    return attribute == attributes.end() ? nullptr : &attribute->second;
}

int HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

constexpr int kMaxHexDigits = 4;

} // namespace

std::int32_t ReadIntegerText(const String& text)
{
    const char16_t* characters = text.GetString();
    if (characters[0] != u'0' || characters[1] != u'x')
        return ReadInt(characters);
    std::int32_t value = 0;
    for (int i = 2; i < 2 + kMaxHexDigits; ++i)
    {
        const int digit = HexDigitValue(characters[i]);
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

bool ReadTextAttribute(const XmlAttributes& attributes, const char16_t* name, String& target)
{
    const String* value = Find(attributes, name);
    if (value)
        target = *value;
    return value != nullptr;
}

bool ReadBooleanAttribute(const XmlAttributes& attributes, const char16_t* name, bool& target)
{
    const String* value = Find(attributes, name);
    if (value)
        target = *value == "True";
    return value != nullptr;
}

bool ReadFloatAttribute(const XmlAttributes& attributes, const char16_t* name, float& target)
{
    const String* value = Find(attributes, name);
    if (value)
        target = static_cast<float>(ReadDouble(value->GetString()));
    return value != nullptr;
}

bool ReadIntegerAttribute(const XmlAttributes& attributes, const char16_t* name, std::int32_t& target)
{
    const String* value = Find(attributes, name);
    if (value)
        target = ReadIntegerText(*value);
    return value != nullptr;
}

} // namespace ZV

#include "ZVFramework/Utilities/Storage/ResourceName.h"

namespace ZV
{

bool IsResourceName(const String& name)
{
    return name.GetLength() >= 2 && name[0] == u':' && name[1] == u':';
}

std::string ResourceNameOf(const String& name)
{
    std::string resource = UpperCaseAscii(name.Mid(2)).ToNarrow().GetString();
    for (char& c : resource)
    {
        if (c == '.' || c == ' ')
            c = '_';
    }
    return resource;
}

String UpperCaseAscii(const String& text)
{
    std::u16string upper(text.GetString());
    for (char16_t& c : upper)
    {
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return String(upper.c_str());
}

} // namespace ZV

#pragma once
// The four readers of skin and string-table attributes. Each leaves its target
// unchanged when the attribute is absent and answers whether it was present.
// Numbers are read without regard to the process locale. Any thread.

#include "ZVFramework/ControlBase/XmlParser.h"

#include <cstdint>

namespace ZV
{

bool ReadTextAttribute(const XmlAttributes& attributes, const char16_t* name, String& target);
// True exactly for the text "True".
bool ReadBooleanAttribute(const XmlAttributes& attributes, const char16_t* name, bool& target);
// The leading number of the text (0 when there is none), as a 32-bit float.
bool ReadFloatAttribute(const XmlAttributes& attributes, const char16_t* name, float& target);
// See ReadIntegerText.
bool ReadIntegerAttribute(const XmlAttributes& attributes, const char16_t* name, std::int32_t& target);

// "0x" and up to four hexadecimal digits, stopping at the first character that
// is not one ("0x7c04" is 0x7C04, "0xFFFFFFFF" is 0xFFFF); otherwise the leading
// decimal number ("12abc" is 12), 0 when there is none.
std::int32_t ReadIntegerText(const String& text);

} // namespace ZV

#pragma once
// Names of embedded resources as documents and pictures write them: "::" and
// the rest, mapped to the resource's own name. Case is mapped in ASCII only, so
// the process locale never changes a name. Any thread.

#include "ZVFramework/Utilities/Storage/String.h"

#include <string>

namespace ZV
{

// A name beginning "::" names an embedded resource, never a file.
bool IsResourceName(const String& name);
// The resource a "::" name stands for: the rest upper-cased, with every "."
// and blank made "_" ("::Session Skin 2B.png" is SESSION_SKIN_2B_PNG).
std::string ResourceNameOf(const String& name);
// A copy with the letters a to z upper-cased.
String UpperCaseAscii(const String& text);

} // namespace ZV

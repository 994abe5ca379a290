#pragma once
// The default text of an object (LRefCountedObject::ToString), which names its
// type. The string layer lies above the object model, so the object model
// cannot make a string itself: the string layer installs this maker of a
// string from UTF-8 text while the program's static objects are made
// (String.cpp, which every program that holds a string links).

#include "ZVFramework/ObjectBase/StringFwd.h"

#include <string>

namespace ZV
{

using ObjectTextMaker = String (*)(const std::string& text);
void SetObjectTextMaker(ObjectTextMaker maker);

} // namespace ZV

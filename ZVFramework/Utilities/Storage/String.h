#pragma once
// Placeholder until the copy-on-write string lands.

#include "ZVFramework/ObjectBase/StringFwd.h"

namespace ZV
{

template <class C, class O>
class StringT
{
};

} // namespace ZV

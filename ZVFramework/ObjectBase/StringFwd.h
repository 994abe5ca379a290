#pragma once
// Forward declaration of the copy-on-write string, so the object model can name
// its text form without depending on the string layer.

namespace ZV
{

template <class C, class O>
class StringT;

// The system string: UTF-16 in char16_t units.
using String = StringT<char16_t, char>;
// Its narrow twin: UTF-8.
using StringA = StringT<char, char16_t>;

} // namespace ZV

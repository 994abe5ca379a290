#pragma once
// Reading numbers from the start of a UTF-16 text as the Windows run-time
// readers do (_wtoi, _wtof): leading white space, an optional sign, then digits
// (for doubles a fraction and an exponent); reading stops at the first other
// character and gives 0 when nothing converts. Independent of the process locale.

namespace ZV
{

// Saturates to the 32-bit range on overflow.
int ReadInt(const char16_t* text);
// Gives plus or minus infinity when the value is too large, 0 when too small.
double ReadDouble(const char16_t* text);

} // namespace ZV

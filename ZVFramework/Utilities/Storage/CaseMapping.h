#pragma once
// Simple (one-to-one) case mapping of the Basic Multilingual Plane from the
// Unicode data, independent of the process locale. Surrogates and characters
// without a pair map to themselves. Constant tables: any thread.

namespace ZV::CaseMapping
{

char16_t ToLower(char16_t c);
char16_t ToUpper(char16_t c);

} // namespace ZV::CaseMapping

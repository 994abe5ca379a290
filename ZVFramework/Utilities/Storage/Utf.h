#pragma once
// Conversion between UTF-8 and UTF-16. The core converters follow the Unicode
// reference conversion: they move a source and a target cursor and stop at the
// first character they cannot take, leaving both cursors just after the last
// character converted in full. The string-level routines size the target, convert
// leniently, and keep the well-formed prefix when a sequence is ill-formed,
// answering E_FAIL. Everything here works only on its arguments: any thread.

#include "ZVFramework/ObjectBase/Result.h"
#include "ZVFramework/ObjectBase/StringFwd.h"

namespace ZV
{

enum ConversionResult
{
    ConversionOK = 0,
    // The range ends inside a character.
    SourceExhausted = 1,
    // The next character does not fit into the target.
    TargetExhausted = 2,
    // An ill-formed UTF-8 sequence, or an unpaired surrogate in strict mode.
    SourceIllegal = 3
};

enum ConversionFlags
{
    StrictConversion = 0,
    // Unpaired UTF-16 surrogates are written as three-byte sequences.
    LenientConversion = 1
};

ConversionResult Utf16ToUtf8(const char16_t** sourceCursor, const char16_t* sourceEnd, char** targetCursor,
                             char* targetEnd, ConversionFlags flags);
ConversionResult Utf8ToUtf16(const char** sourceCursor, const char* sourceEnd, char16_t** targetCursor,
                             char16_t* targetEnd, ConversionFlags flags);
// Whether the length bytes form one well-formed UTF-8 character.
bool IsLegalUtf8Sequence(const char* sequence, int length);

// Sets target from length bytes of UTF-8 (-1: up to and including the NUL).
ZVRESULT ConvertFromUtf8(String& target, const char* text, int length);
// Sets target from length units of UTF-16 (-1: up to and including the NUL).
ZVRESULT ConvertToUtf8(StringA& target, const char16_t* text, int length);
// The converted text; a bad sequence ends it there.
String ConvertFromUtf8(const char* text, int length = -1);
StringA ConvertToUtf8(const char16_t* text, int length = -1);

} // namespace ZV

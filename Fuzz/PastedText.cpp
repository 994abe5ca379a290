// Text pasted into a text box and into a number box (the tempo's, which takes digits up to a maximum
// length): the characters each box takes. The first byte chooses the box and the second how much room
// it has left; the rest is the clipboard's UTF-16 text. A megabyte goes through at once, and the box
// takes exactly the characters it would take typed, in order, no more than fit.

#include "Fuzz/FuzzSupport.h"
#include "ZVFramework/Controls/TextBox.h"

#include <cstdint>
#include <limits>
#include <string>

using namespace ZV;

namespace
{

using ZVFuzz::Require;

// Typed one by one: printable characters, and of those the accepted ones.
std::u16string Typed(const std::u16string& text, const std::u16string& accepted, std::size_t limit)
{
    std::u16string kept;
    for (const char16_t c : text)
    {
        const bool printable = !(c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029 ||
                                 (c >= 0xD800 && c < 0xE000) || c == 0xFFFE || c == 0xFFFF);
        if (printable && (accepted.empty() || accepted.find(c) != std::u16string::npos) &&
            kept.size() < limit)
            kept.push_back(c);
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const bool numberBox = (data[0] & 1) != 0;
    const std::u16string accepted = numberBox ? u"0123456789" : u"";
    const std::size_t limit = numberBox ? data[1] : std::numeric_limits<std::size_t>::max();
    std::u16string text;
    for (std::size_t i = 2; i + 1 < size; i += 2)
        text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    // The system string ends at a NUL, as the clipboard's text does.
    text.resize(std::min(text.size(), text.find(u'\0')));

    const String pasted =
        LTextBox::FilterPastedText(String(text.c_str()), String(accepted.c_str()), true, limit);
    Require(std::u16string(pasted.GetString(), static_cast<std::size_t>(pasted.GetLength())) ==
            Typed(text, accepted, limit));
    return 0;
}

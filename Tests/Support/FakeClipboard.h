#pragma once
// A clipboard back end for tests with the system clipboard's rules: every
// change counts up the sequence number, text is held in its UTF-16 and UTF-8
// forms, the private content is announced without data and belongs to whoever
// announced it, and this process hears when content it put there leaves.
// "Another program" is simulated by the test. Test thread only.

#include "ZVFramework/Platform/Shell/Clipboard.h"

#include <string>

namespace ZV::Testing
{

class CFakeClipboard final : public Platform::IClipboard
{
public:
    std::uint32_t GetSequenceNumber() override { return Sequence; }
    bool HoldsOwnPrivateContent() override { return HasPrivate && OwnedHere; }
    bool HasText() override { return HoldsText; }
    bool Open() override
    {
        ++OpenCount;
        if (OpenRefused || IsOpen)
            return false;
        IsOpen = true;
        return true;
    }
    void Close() override { IsOpen = false; }
    bool Empty() override
    {
        if (!IsOpen)
            return false;
        Replace(false);
        return true;
    }
    std::optional<std::u16string> ReadText() override
    {
        if (!HoldsText)
            return std::nullopt;
        return Utf16;
    }
    bool WriteText(std::u16string_view text) override
    {
        if (!IsOpen)
            return false;
        Replace(true);
        HoldsText = true;
        Utf16 = text;
        Utf8 = ToUtf8(text);
        return true;
    }
    bool WritePrivate() override
    {
        if (!IsOpen)
            return false;
        Replace(true);
        HasPrivate = true;
        return true;
    }
    void SetOwnershipLostHandler(std::function<void()> handler) override { LostHandler = std::move(handler); }

    // What other programs do.
    void CopyTextElsewhere(std::u16string_view text)
    {
        Replace(false);
        HoldsText = true;
        Utf16 = text;
        Utf8 = ToUtf8(text);
    }
    void PutPrivateElsewhere()
    {
        Replace(false);
        HasPrivate = true;
    }
    void ClearElsewhere() { Replace(false); }

    std::uint32_t Sequence = 1;
    bool HoldsText = false;
    bool HasPrivate = false;
    bool OwnedHere = false;
    bool IsOpen = false;
    bool OpenRefused = false;
    int OpenCount = 0;
    std::u16string Utf16;
    // The text form as other programs read it: UTF-8 and its terminating zero byte.
    std::string Utf8;
    std::function<void()> LostHandler;

private:
    // The old content goes (its owner hears of it) and the new owner is set.
    void Replace(bool ownedHere)
    {
        const bool wasOwnedHere = OwnedHere;
        HoldsText = false;
        HasPrivate = false;
        Utf16.clear();
        Utf8.clear();
        OwnedHere = ownedHere;
        ++Sequence;
        if (wasOwnedHere && LostHandler)
            LostHandler();
    }

    static std::string ToUtf8(std::u16string_view text)
    {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            char32_t c = text[i];
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
                c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
            if (c < 0x80)
                out += static_cast<char>(c);
            else if (c < 0x800)
                out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
            else if (c < 0x10000)
                out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                        static_cast<char>(0x80 | (c & 0x3F))};
            else
                out += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                        static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        }
        out += '\0';
        return out;
    }
};

} // namespace ZV::Testing

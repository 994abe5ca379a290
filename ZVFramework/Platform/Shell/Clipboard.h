#pragma once
// The system clipboard as the clipboard service uses it: a change counter, text
// (held both as UTF-16 and as UTF-8 where the system distinguishes them), and a
// private content that only this process can read back, announced without data.
// The program's back end is GTK's clipboard; tests use a fake. Text is UTF-16.
// User-interface thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ZV::Platform
{

class IClipboard
{
public:
    // Changes whenever the clipboard's content changes, whoever changed it.
    virtual std::uint32_t GetSequenceNumber() = 0;
    // True only while this process owns the clipboard and its private content
    // is what it holds: another program's private data never counts.
    virtual bool HoldsOwnPrivateContent() = 0;
    virtual bool HasText() = 0;
    // Opens the clipboard for the calls below; false when it cannot be had now.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // Drops the content (this process's own content included).
    virtual bool Empty() = 0;
    // The text, or nothing when the clipboard holds none.
    virtual std::optional<std::u16string> ReadText() = 0;
    // Makes this process the owner of the text, in every text form.
    virtual bool WriteText(std::u16string_view text) = 0;
    // Makes this process the owner of the private content.
    virtual bool WritePrivate() = 0;
    // Called whenever content this process put there leaves the clipboard:
    // another program took it, it was emptied, or this process replaced it
    // (then from inside Empty or a write). Never raises; empty to stop the calls.
    virtual void SetOwnershipLostHandler(std::function<void()> handler) = 0;

protected:
    ~IClipboard() = default;
};

} // namespace ZV::Platform

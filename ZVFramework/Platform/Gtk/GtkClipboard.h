#pragma once
// The clipboard back end over GTK's CLIPBOARD selection on X11. Text is offered
// in GTK's text targets (UTF-8); this process's private content is offered
// under a target name of this program alone, with no data behind it. The
// sequence number counts every change this process makes or hears of (its own
// writes, losing the selection, other owners' changes). The clipboard is
// taken on first use, after GTK has started; without a display nothing can be
// read or written. User-interface thread.

#include "ZVFramework/Platform/Shell/Clipboard.h"

#include <string>

typedef struct _GtkClipboard GtkClipboard;
typedef struct _GtkSelectionData GtkSelectionData;
typedef struct _GObject GObject;
typedef union _GdkEvent GdkEvent;

namespace ZV::Platform
{

class CGtkClipboard final : public IClipboard
{
public:
    CGtkClipboard() = default;
    ~CGtkClipboard();
    CGtkClipboard(const CGtkClipboard&) = delete;
    CGtkClipboard& operator=(const CGtkClipboard&) = delete;

    std::uint32_t GetSequenceNumber() override { return mSequence; }
    bool HoldsOwnPrivateContent() override;
    bool HasText() override;
    bool Open() override;
    void Close() override { mOpen = false; }
    bool Empty() override;
    std::optional<std::u16string> ReadText() override;
    bool WriteText(std::u16string_view text) override;
    bool WritePrivate() override;
    void SetOwnershipLostHandler(std::function<void()> handler) override
    {
        mLostHandler = std::move(handler);
    }

private:
    enum class Content
    {
        None,
        Text,
        Private
    };

    GtkClipboard* Clipboard();
    bool IsOwner();
    bool TakeOwnership(Content content);
    static void OnOwnerChange(GtkClipboard* clipboard, GdkEvent* event, void* self);
    static void OnGet(GtkClipboard* clipboard, GtkSelectionData* data, unsigned info, void* self);
    static void OnClear(GtkClipboard* clipboard, void* self);

    GtkClipboard* mClipboard = nullptr;
    GObject* mOwner = nullptr;
    unsigned long mOwnerChangeSignal = 0;
    std::uint32_t mSequence = 1;
    bool mOpen = false;
    Content mContent = Content::None;
    std::string mUtf8;
    std::function<void()> mLostHandler;
};

} // namespace ZV::Platform

#include "ZVFramework/Controls/TextBox.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ControlBase/Clipboard.h"
#include "ZVFramework/ControlBase/KeyCode.h"
#include "ZVFramework/ControlBase/StringTable.h"
#include "ZVFramework/Controls/ControlKeys.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

namespace ZV
{

namespace
{

// The standard space class of the "C" locale, fixed so that the process locale changes nothing.
bool IsSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Printable without asking the process locale: no control characters (C0, DEL,
// C1), no line or paragraph separators in a one-line field, no lone surrogate
// halves and no non-characters.
bool IsPrintable(char16_t c)
{
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return false;
    if (c == 0x2028 || c == 0x2029)
        return false;
    if (c >= 0xD800 && c < 0xE000)
        return false;
    return c != 0xFFFE && c != 0xFFFF;
}

bool Accepts(char16_t character, const String& acceptedCharacters, bool include)
{
    if (!IsPrintable(character))
        return false;
    if (acceptedCharacters.IsEmpty())
        return true;
    return (acceptedCharacters.Find(character) >= 0) == include;
}

String Without(const String& text, std::int32_t start, std::int32_t count)
{
    return text.Left(start) + text.Mid(start + count);
}

String Inserted(const String& text, std::int32_t at, const String& piece)
{
    return text.Left(at) + piece + text.Mid(at);
}

// The edit kind of a context-menu command, or -1.
std::int32_t EditKindOf(const String& command)
{
    static const std::pair<const char16_t*, std::int32_t> kinds[] = {{u"NID_EDIT_COPY_REQ", EditCopy},
                                                                     {u"NID_EDIT_CUT_REQ", EditCut},
                                                                     {u"NID_EDIT_DELETE_REQ", EditDelete},
                                                                     {u"NID_EDIT_PASTE_REQ", EditPaste}};
    for (const auto& [name, kind] : kinds)
        if (command == String(name))
            return kind;
    return -1;
}

} // namespace

// The text model

std::int32_t LTextBox::SetEditText(const String& text, bool resetCaret)
{
    const RCPtr<LControl> self(this);
    if (!ApplyText(text, true))
        return S_FALSE;
    if (const RCPtr<LLook>& look = GetLook(LookNormal); HasLook(LookNormal) && look->GetText())
    {
        const SizeT<std::int32_t> size = look->GetText()->GetTextSize();
        SetClientExtent(size.width, size.height);
    }
    // A shorter text must not leave the caret behind its end, or the next typed character is lost.
    mCaret = std::clamp(mCaret, 0, GetText().GetLength());
    ClearSelection();
    if (resetCaret)
        SetCaret(0, true);
    else
        UpdateCaretRect();
    if (!mCueText.IsEmpty() && HasLook(LookCue))
        GetLook(LookCue)->SetText(mCueText);
    UpdateLooks();
    SendNotification(u"NID_TEXTBOX_TEXT_CHANGE", RCPtr<LRefCountedObject>(this));
    return S_OK;
}

void LTextBox::SetMaxLength(std::int32_t length)
{
    mMaxLength = length;
    if (length > 0 && length < GetText().GetLength() && SetEditText(GetText().Left(length), false) == S_OK)
        SetCaret(GetText().GetLength(), true);
}

void LTextBox::SetAcceptedCharacters(const String& characters, bool include)
{
    mAcceptedCharacters = characters;
    mIncludeList = include;
}

bool LTextBox::AcceptsCharacter(char16_t character) const
{
    return Accepts(character, mAcceptedCharacters, mIncludeList);
}

String LTextBox::FilterPastedText(const String& text, const String& acceptedCharacters, bool include,
                                  std::size_t limit)
{
    const std::size_t length = static_cast<std::size_t>(text.GetLength());
    std::u16string accepted;
    accepted.reserve(std::min(length, limit));
    const char16_t* characters = text.GetString();
    for (std::size_t i = 0; i < length && accepted.size() < limit; ++i)
        if (Accepts(characters[i], acceptedCharacters, include))
            accepted.push_back(characters[i]);
    return String(accepted.c_str(), static_cast<unsigned>(accepted.size()));
}

RCPtr<LTextValidationParams> LTextBox::Validate()
{
    const RCPtr<LControl> self(this);
    const auto params = MakeRC<LTextValidationParams>(GetText());
    SendNotification(u"NID_TEXTBOX_VALIDATING", params);
    if (params->IsAccepted() && !(params->GetProposedText() == GetText()))
        SetEditText(params->GetProposedText(), false);
    if (params->IsAccepted())
        SendNotification(u"NID_TEXTBOX_VALIDATED", params);
    return params;
}

// Caret and selection

ZVRESULT LTextBox::SetCaret(std::int32_t position, bool force)
{
    if (position < 0 || position > GetText().GetLength())
        return E_INVALIDARG;
    const bool same = position == mCaret;
    if (same && !force)
    {
        if (!HasSelection())
            mAnchor = mCaret;
        return S_FALSE;
    }
    mCaret = position;
    if (!HasSelection())
        mAnchor = position;
    UpdateCaretRect();
    RestartBlink();
    InvalidateAll();
    return same ? S_FALSE : S_OK;
}

void LTextBox::SetSelection(std::int32_t first, std::int32_t last)
{
    const std::int32_t length = GetText().GetLength();
    if (first == -1)
    {
        const bool had = HasSelection();
        ClearSelection();
        if (had)
            UpdateLooks();
    }
    else if (first == 0 && last == -1)
        SelectRange(0, length, 0);
    else if (first >= 0 && first < length && last >= 0 && last < length)
        SelectRange(std::min(first, last), std::abs(last - first) + 1, std::min(first, last));
}

ZVRESULT LTextBox::ExtendSelectionTo(std::int32_t position)
{
    if (position < 0 || position > GetText().GetLength())
        return E_INVALIDARG;
    const std::int32_t anchor = mAnchor;
    SelectRange(std::min(anchor, position), std::abs(position - anchor), anchor);
    return SetCaret(position, false);
}

String LTextBox::GetSelectedText() const
{
    return GetText().Mid(mSelectionStart, mSelectionLength);
}

void LTextBox::ClearSelection()
{
    mSelectionStart = 0;
    mSelectionLength = 0;
    mAnchor = mCaret;
}

void LTextBox::SelectRange(std::int32_t start, std::int32_t count, std::int32_t anchor)
{
    const bool changed = start != mSelectionStart || std::max(count, 0) != mSelectionLength;
    mSelectionStart = start;
    mSelectionLength = std::max(count, 0);
    mAnchor = anchor;
    if (changed)
        UpdateLooks();
}

std::int32_t LTextBox::GetPreviousWordStart() const
{
    const String& text = GetText();
    std::int32_t i = mCaret;
    while (i > 0 && IsSpace(text[i - 1]))
        --i;
    while (i > 0 && !IsSpace(text[i - 1]))
        --i;
    return i;
}

std::int32_t LTextBox::GetNextWordStart() const
{
    const String& text = GetText();
    const std::int32_t length = text.GetLength();
    std::int32_t i = mCaret;
    while (i < length && IsSpace(text[i]))
        ++i;
    while (i < length && !IsSpace(text[i]))
        ++i;
    while (i < length && IsSpace(text[i]))
        ++i;
    return i;
}

void LTextBox::SelectWordAtCaret()
{
    const String& text = GetText();
    const bool had = HasSelection();
    ClearSelection();
    if (had)
        UpdateLooks();
    // A caret already at a word's first character keeps that word; the
    // previous word start would pick the word before it.
    const bool atWordStart =
        mCaret < text.GetLength() && !IsSpace(text[mCaret]) && (mCaret == 0 || IsSpace(text[mCaret - 1]));
    if (!atWordStart)
        SetCaret(GetPreviousWordStart(), false);
    std::int32_t end = GetNextWordStart();
    while (end > 0 && IsSpace(text[end - 1]))
        --end;
    ExtendSelectionTo(end);
}

// Editing

void LTextBox::TypeCharacter(char16_t character)
{
    String copy = GetText();
    if (HasSelection())
    {
        copy = Without(copy, mSelectionStart, mSelectionLength);
        SetCaret(mSelectionStart, false);
        ClearSelection();
    }
    const std::int32_t at = mCaret;
    const bool inserted = mMaxLength <= 0 || copy.GetLength() < mMaxLength;
    if (inserted)
        copy = Inserted(copy, at, String(character));
    if (SetEditText(copy, false) == S_OK && inserted)
        SetCaret(at + 1, true);
}

void LTextBox::DeleteRange(std::int32_t start, std::int32_t count)
{
    const std::int32_t length = GetText().GetLength();
    if (start < 0 || start >= length || count <= 0 || start + count > length)
        return;
    if (SetEditText(Without(GetText(), start, count), false) == S_OK)
        SetCaret(start, true);
}

void LTextBox::DeleteSelectionOr(std::int32_t start, std::int32_t count)
{
    if (HasSelection())
        DeleteRange(mSelectionStart, mSelectionLength);
    else
        DeleteRange(start, count);
}

ZVRESULT LTextBox::ReplaceSelection(const String& text)
{
    if (!HasSelection())
        return E_FAIL;
    if (mMaxLength > 0 && GetText().GetLength() - mSelectionLength + text.GetLength() > mMaxLength)
        return E_FAIL;
    const std::int32_t start = mSelectionStart;
    SetEditText(Inserted(Without(GetText(), start, mSelectionLength), start, text), false);
    SetCaret(start + text.GetLength(), true);
    const bool had = HasSelection();
    ClearSelection();
    if (had)
        UpdateLooks();
    return S_OK;
}

ZVRESULT LTextBox::InsertAtCaret(const String& text)
{
    if (mMaxLength > 0 && GetText().GetLength() + text.GetLength() > mMaxLength)
        return E_FAIL;
    const std::int32_t at = mCaret;
    if (SetEditText(Inserted(GetText(), at, text), false) != S_OK)
        return E_FAIL;
    SetCaret(at + text.GetLength(), true);
    return S_OK;
}

String LTextBox::GetPasteText() const
{
    IApplicationServices* application = GetApplicationServices();
    if (!application || !application->GetClipboard())
        return {};
    const ConstRCPtr<LRefCountedObject> content = application->GetClipboard()->GetText();
    const auto* text = dynamic_cast<const LClipboard::Text*>(content.Get());
    if (!text)
        return {};
    // Pasted text obeys the same rules as typed text: nothing refused slips in. A box with a maximum
    // length reads one character past what still fits, which is enough to refuse the paste.
    const std::int64_t room = std::int64_t{mMaxLength} - GetText().GetLength() + mSelectionLength;
    const std::size_t limit = mMaxLength > 0 ? static_cast<std::size_t>(std::max<std::int64_t>(room + 1, 1))
                                             : std::numeric_limits<std::size_t>::max();
    return FilterPastedText(*text, mAcceptedCharacters, mIncludeList, limit);
}

bool LTextBox::CanPerformEdit(std::int32_t operation)
{
    switch (operation)
    {
    case EditDelete:
    case EditCut:
    case EditCopy:
        return HasSelection();
    case EditPaste:
    {
        const String text = GetPasteText();
        return !text.IsEmpty() &&
               (mMaxLength <= 0 || GetText().GetLength() + text.GetLength() - mSelectionLength <= mMaxLength);
    }
    default:
        return false;
    }
}

ZVRESULT LTextBox::PerformEdit(std::int32_t operation)
{
    const RCPtr<LControl> self(this);
    switch (operation)
    {
    case EditCopy:
    case EditCut:
    case EditDelete:
        if (!HasSelection())
            return E_FAIL;
        if (operation != EditDelete && GetApplicationServices() && GetApplicationServices()->GetClipboard())
            GetApplicationServices()->GetClipboard()->SetText(LClipboard::Text::Create(GetSelectedText()));
        if (operation != EditCopy)
            DeleteRange(mSelectionStart, mSelectionLength);
        return S_OK;
    case EditPaste:
    {
        const String text = GetPasteText();
        if (text.IsEmpty())
            return E_FAIL;
        return HasSelection() ? ReplaceSelection(text) : InsertAtCaret(text);
    }
    default:
        return E_FAIL;
    }
}

// Keys

std::int32_t LTextBox::OnKeyHook(const RCPtr<LKeyParam>& param)
{
    if (!param)
        return S_FALSE;
    const RCPtr<LControl> self(this);
    NoteInput();
    const std::uint32_t code = param->GetKey().GetCode();
    if (code & KeyCode::NoKey)
        return S_OK;
    if (code & KeyCode::VirtualKeyMask)
        return (code & KeyCode::KeyDown) ? HandleVirtualKey(code) : S_OK;
    const char16_t character = static_cast<char16_t>(code & KeyCode::CharacterMask);
    if (character == u'\t' || !IsPrintable(character))
        return S_FALSE;
    if (AcceptsCharacter(character))
        TypeCharacter(character);
    return S_OK;
}

std::int32_t LTextBox::HandleVirtualKey(std::uint32_t code)
{
    constexpr std::uint32_t Ctrl = KeyCode::Ctrl;
    constexpr std::uint32_t Shift = KeyCode::Shift;
    const std::int32_t length = GetText().GetLength();
    switch (code)
    {
    case Key::Left:
        MoveCaret(mCaret > 0 ? mCaret - 1 : mCaret);
        return S_OK;
    case Key::Right:
        MoveCaret(mCaret < length ? mCaret + 1 : mCaret);
        return S_OK;
    case Key::Left | Shift:
        ExtendLeft();
        return S_OK;
    case Key::Right | Shift:
        ExtendRight();
        return S_OK;
    case Key::Left | Ctrl:
        MoveCaret(GetPreviousWordStart());
        return S_OK;
    case Key::Right | Ctrl:
        MoveCaret(GetNextWordStart());
        return S_OK;
    case Key::Left | Ctrl | Shift:
        ExtendSelectionTo(GetPreviousWordStart());
        return S_OK;
    case Key::Right | Ctrl | Shift:
        ExtendSelectionTo(GetNextWordStart());
        return S_OK;
    case Key::Home:
        MoveCaret(0);
        return S_OK;
    case Key::End:
        MoveCaret(length);
        return S_OK;
    case Key::Home | Shift:
        if (mCaret > 0)
        {
            SelectRange(0, mAnchor, mAnchor);
            SetCaret(0, false);
        }
        return S_OK;
    case Key::End | Shift:
        if (mCaret < length)
        {
            SelectRange(mAnchor, length - mAnchor, mAnchor);
            SetCaret(length, false);
        }
        return S_OK;
    case Key::Backspace:
    case Key::Delete | Shift:
        // At the start there is nothing before the caret: the key does nothing.
        DeleteSelectionOr(mCaret - 1, mCaret > 0 ? 1 : 0);
        return S_OK;
    case Key::Delete:
        DeleteSelectionOr(mCaret, 1);
        return S_OK;
    case Key::Delete | Ctrl:
        DeleteSelectionOr(mCaret, length - mCaret);
        return S_OK;
    case Key::Enter:
        return Validate()->IsAccepted() ? S_FALSE : S_OK;
    case Key::Up:
    case Key::Down:
    case Key::Up | Shift:
    case Key::Down | Shift:
    case Key::Up | Ctrl:
    case Key::Down | Ctrl:
    case Key::Up | Ctrl | Shift:
    case Key::Down | Ctrl | Shift:
        return S_FALSE;
    default:
        break;
    }
    const std::uint32_t virtualKey = (code & KeyCode::VirtualKeyMask) >> 16;
    const bool typing = virtualKey == 0x20 || (virtualKey >= '0' && virtualKey <= '9') ||
                        (virtualKey >= 'A' && virtualKey <= 'Z');
    if (!typing)
        return S_FALSE;
    return (code & (KeyCode::Ctrl | KeyCode::Alt | KeyCode::Cmd)) ? S_FALSE : S_OK;
}

void LTextBox::MoveCaret(std::int32_t position)
{
    const bool had = HasSelection();
    ClearSelection();
    if (had)
        UpdateLooks();
    SetCaret(position, false);
}

void LTextBox::ExtendLeft()
{
    if (mCaret == 0)
        return;
    if (!HasSelection())
        SelectRange(mCaret - 1, 1, mCaret);
    else if (mAnchor < mCaret)
        SelectRange(mSelectionStart, mSelectionLength - 1, mAnchor);
    else if (mSelectionStart > 0)
        SelectRange(mSelectionStart - 1, mSelectionLength + 1, mAnchor);
    SetCaret(mCaret - 1, false);
}

void LTextBox::ExtendRight()
{
    const std::int32_t length = GetText().GetLength();
    if (mCaret >= length)
        return;
    if (!HasSelection())
        SelectRange(mCaret, 1, mCaret);
    else if (mCaret < mAnchor)
        SelectRange(mSelectionStart + 1, mSelectionLength - 1, mAnchor);
    else if (mSelectionStart + mSelectionLength < length)
        SelectRange(mSelectionStart, mSelectionLength + 1, mAnchor);
    SetCaret(mCaret + 1, false);
}

// Focus and validation

bool LTextBox::CanReleaseFocus()
{
    return Validate()->IsAccepted();
}

std::int32_t LTextBox::SetFocus(bool forward)
{
    if (mHasFocus)
        Validate();
    return LScrollView::SetFocus(forward);
}

// Descriptor, menus and creation

ZVRESULT LTextBox::ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor)
{
    const String text = GetText();
    const ZVRESULT result = LScrollView::ApplyDescriptor(descriptor);
    RCPtr<LStringTable> table;
    GetStringTable(table);
    if (!table || !table->HasKey(String(u"LABEL")))
        return result;
    String label;
    table->GetString(String(u"LABEL"), label);
    SetText(text);
    mCueText = label;
    if (!mCueText.IsEmpty() && HasLook(LookCue))
    {
        GetLook(LookCue)->SetText(mCueText);
        UpdateLooks();
    }
    return result;
}

ZVRESULT LTextBox::Initialize()
{
    if (Succeeded(LScrollView::Initialize()))
    {
        SetLooksFollowScroll(true);
        UpdateCaretRect();
    }
    return S_OK;
}

void LTextBox::OnRootWindowAttached()
{
    // The base registers idle requests made before the window came.
    LScrollView::OnRootWindowAttached();
    IApplicationServices* application = GetApplicationServices();
    if (!application || !application->GetFrameworkStringTable())
        return;
    const LStringTable& strings = *application->GetFrameworkStringTable();
    const RCPtr<LMenuDescriptor> menu = LMenuDescriptor::Create();
    static const std::pair<const char16_t*, const char16_t*> items[] = {
        {u"EDIT_CUT", u"NID_EDIT_CUT_REQ"},
        {u"EDIT_COPY", u"NID_EDIT_COPY_REQ"},
        {u"EDIT_PASTE", u"NID_EDIT_PASTE_REQ"},
        {u"EDIT_DELETE", u"NID_EDIT_DELETE_REQ"}};
    std::int32_t index = 0;
    for (const auto& [key, command] : items)
    {
        String label;
        strings.GetString(String(key), label);
        menu->AddItem(index++, label, String(command), 1, 0);
    }
    SetContextMenuDescriptor(menu);
}

std::int32_t LTextBox::QueryMenuItemState(const RCPtr<LMenuDescriptor>&, std::int32_t,
                                          const String& notificationName, LMenuItemDescriptor& item)
{
    const std::int32_t kind = EditKindOf(notificationName);
    if (kind < 0)
        return S_FALSE;
    IApplicationServices* application = GetApplicationServices();
    const RCPtr<LClipboard> clipboard = application ? application->GetClipboard() : RCPtr<LClipboard>();
    item.SetEnabled(clipboard && clipboard->CanPerformEdit(kind) ? 1 : 0);
    return S_OK;
}

std::int32_t LTextBox::SetText(const String& text)
{
    return SetEditText(text, true);
}

// Helpers

bool LTextBox::HasLook(std::int32_t index) const
{
    return index >= 0 && static_cast<std::uint32_t>(index) < GetLookCount() && GetLook(index);
}

void LTextBox::InvalidateAll()
{
    const RectT<double>& rect = GetRect();
    Invalidate({0, 0, rect.width, rect.height},
               !GetLayoutDescriptor() || GetLayoutDescriptor()->ClipToParent);
}

} // namespace ZV

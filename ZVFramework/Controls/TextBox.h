#pragma once
// The single-line text field: the control's own text, with a caret, a selection,
// keyboard and pointer editing, the edit commands of the clipboard service, a
// cut/copy/paste/delete context menu, an optional list of accepted characters, a
// maximum length, a cue text shown while the box is empty and unfocused, and a
// validation pass through which the owner accepts, corrects or refuses the text.
// Character positions count UTF-16 code units. The caret blinks on the
// application's clock from the idle step while the box has the focus, as a
// desktop text field does: after 10 s without a key or a click it stays shown
// and the box drops its idle request, so that the idle timer can rest.
//
// Sends at once: "NID_TEXTBOX_TEXT_CHANGE" (payload: the box) after every text
// change; "NID_TEXTBOX_VALIDATING" and "NID_TEXTBOX_VALIDATED" (payload: one
// LTextValidationParams) around a validation pass. User-interface thread only.

#include "ZVFramework/Controls/ScrollView.h"

namespace ZV
{

// The payload of a validation pass. A handler of "NID_TEXTBOX_VALIDATING" may
// replace the proposed text (the box then takes it) or clear the accept flag
// (the box keeps its text, sends no "NID_TEXTBOX_VALIDATED" and keeps the focus).
class LTextValidationParams final : public virtual LRefCountedObject
{
public:
    explicit LTextValidationParams(const String& text) : mProposedText(text), mStartingText(text) {}

    const String& GetProposedText() const { return mProposedText; }
    void SetProposedText(const String& text) { mProposedText = text; }
    const String& GetStartingText() const { return mStartingText; }
    bool IsAccepted() const { return mAccepted; }
    void SetAccepted(bool accepted) { mAccepted = accepted; }

private:
    String mProposedText;
    String mStartingText;
    bool mAccepted = true;
};

class LTextBox final : public LScrollView
{
public:
    // The look indexes of the skin's look list.
    enum LookIndex : std::int32_t
    {
        LookNormal = 0,
        LookCueBase = 2,
        LookFocused = 3,
        LookDisabled = 6,
        LookCue = 9,
        LookSelection = 10
    };

    LTextBox(const RCPtr<LControl>& parent, const String& name) : LScrollView(parent, name) {}

    // The text model.
    // Replaces the text: the selection goes, the caret goes to 0 with
    // resetCaret and otherwise stays, kept inside the new text. 0 when the text
    // changed (and "NID_TEXTBOX_TEXT_CHANGE" went out), 1 when it was equal.
    std::int32_t SetEditText(const String& text, bool resetCaret);
    // 0 for no limit; a longer text is cut and the caret goes to its end.
    void SetMaxLength(std::int32_t length);
    std::int32_t GetMaxLength() const { return mMaxLength; }
    // With include set only the listed characters may be typed, without it they
    // are refused; an empty list takes every printable character.
    void SetAcceptedCharacters(const String& characters, bool include);
    const String& GetAcceptedCharacters() const { return mAcceptedCharacters; }
    bool IsIncludeList() const { return mIncludeList; }
    const String& GetCueText() const { return mCueText; }
    // Sends "NID_TEXTBOX_VALIDATING", takes a corrected text, and sends
    // "NID_TEXTBOX_VALIDATED" while the text is accepted; the pass's record.
    RCPtr<LTextValidationParams> Validate();

    // Caret and selection.
    // S_FALSE when the caret was already there, S_OK when it moved,
    // E_INVALIDARG outside 0..length. A move shows the caret and restarts its blink.
    ZVRESULT SetCaret(std::int32_t position, bool force);
    std::int32_t GetCaret() const { return mCaret; }
    // Characters first..last (inclusive, either order); (-1, any) clears; (0, -1) selects all.
    void SetSelection(std::int32_t first, std::int32_t last);
    // Selects between the anchor and position and moves the caret there; as SetCaret.
    ZVRESULT ExtendSelectionTo(std::int32_t position);
    std::int32_t GetSelectionStart() const { return mSelectionStart; }
    std::int32_t GetSelectionLength() const { return mSelectionLength; }
    std::int32_t GetAnchor() const { return mAnchor; }
    String GetSelectedText() const;

    // Geometry, in the control's coordinates before scrolling.
    // Look 0's text area; empty without a look 0 that lays out text.
    RectT<float> GetTextArea() const;
    // The text of laid-out line n of look 0, cut to maxLength characters when not negative.
    String GetLineText(std::uint32_t line, std::int32_t maxLength = -1) const;
    void UpdateCaretRect();
    const RectT<float>& GetCaretRect() const { return mCaretRect; }
    bool IsCaretShown() const { return mCaretShown; }
    // Empty for an index outside 0..length.
    RectT<float> GetCharacterRect(std::int32_t index) const;
    RectT<float> GetRangeRect(std::int32_t a, std::int32_t b) const;
    // The caret position (0..length) nearest a point of the control.
    std::int32_t GetCharacterIndexAt(const PointT<double>& point) const;
    // Chooses and limits the looks for focus, hover, selection and cue.
    void UpdateLooks();

    // The word moves of Ctrl+Left and Ctrl+Right, from the caret.
    std::int32_t GetPreviousWordStart() const;
    std::int32_t GetNextWordStart() const;

    // LControl.
    std::int32_t SetText(const String& text) override;
    const PointT<double>& SetScrollOffset(const PointT<double>& offset) override;
    bool IsEditTarget() override { return true; }
    bool TakesTypedText() const override { return true; }
    bool CanPerformEdit(std::int32_t operation) override;
    ZVRESULT PerformEdit(std::int32_t operation) override;
    // Validates a text that has the focus first (the outcome does not stop the move).
    std::int32_t SetFocus(bool forward) override;
    void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions) override;
    // Builds the context menu from the framework's "EDIT_" texts.
    void OnRootWindowAttached() override;
    std::int32_t QueryMenuItemState(const RCPtr<LMenuDescriptor>& menu, std::int32_t itemIndex,
                                    const String& notificationName, LMenuItemDescriptor& item) override;
    // Keeps the text across the base's "LABEL", which becomes the cue text.
    ZVRESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor) override;
    void OnLeftButtonDown(const RCPtr<LMouseButtonParam>& param) override;
    void OnPointerMove(const RCPtr<LPointWithModifiersParam>& param) override;
    // A double click, or a click with Ctrl, selects the word under the caret.
    void LeftClicked(const RCPtr<LMouseButtonParam>& param) override;
    // The key table: 0 consumes the key, 1 passes it on.
    std::int32_t OnKeyHook(const RCPtr<LKeyParam>& param) override;
    void OnIdle() override;
    ZVRESULT DrawOverlay(const RCPtr<LRenderer>& renderer) override;
    ZVRESULT Initialize() override;
    String GetToolTipText() override;

    // UITarget: a refused text keeps the focus.
    bool CanReleaseFocus() override;

    // Whether a character may enter the text: printable (independent of the
    // process locale) and allowed by the accepted characters.
    bool AcceptsCharacter(char16_t character) const;
    // What a paste of text gives a box with these typing rules: the characters it accepts, in order,
    // at most limit of them. One pass, whatever the length of the text.
    static String FilterPastedText(const String& text, const String& acceptedCharacters, bool include,
                                   std::size_t limit);

private:
    bool HasSelection() const { return mSelectionLength > 0; }
    bool HasLook(std::int32_t index) const;
    void ClearSelection();
    void SelectRange(std::int32_t start, std::int32_t count, std::int32_t anchor);
    // The key table's steps.
    std::int32_t HandleVirtualKey(std::uint32_t code);
    void MoveCaret(std::int32_t position);
    void ExtendLeft();
    void ExtendRight();
    void TypeCharacter(char16_t character);
    void DeleteRange(std::int32_t start, std::int32_t count);
    void DeleteSelectionOr(std::int32_t start, std::int32_t count);
    ZVRESULT ReplaceSelection(const String& text);
    ZVRESULT InsertAtCaret(const String& text);
    // The clipboard's text with the characters the box refuses left out; empty for none.
    String GetPasteText() const;
    void SelectWordAtCaret();
    // The caret blink restarts its shown phase at now + 0.5 s.
    void RestartBlink();
    // A key or a click: the blink goes on for another 10 s, and starts again where it rested.
    void NoteInput();
    // No input for 10 s: the caret stays shown and the idle request is dropped.
    void RestBlink();
    double Now() const;
    void InvalidateAll();
    void ShowWindowCaret(bool show);

    String mAcceptedCharacters;
    bool mIncludeList = true;
    String mCueText;
    std::int32_t mCaret = 0;
    std::int32_t mSelectionStart = 0;
    std::int32_t mSelectionLength = 0;
    std::int32_t mAnchor = 0;
    std::int32_t mMaxLength = 0;
    RectT<float> mCaretRect;
    bool mCaretShown = true;
    double mNextBlinkTime = 0.0;
    // Application time of the last key or click while focused (or of the focus gain).
    double mLastInputTime = 0.0;
    // The blink rests: the box holds no idle request for it.
    bool mBlinkResting = false;
    bool mScrollGuard = false;
};

} // namespace ZV

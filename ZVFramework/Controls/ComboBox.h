#pragma once
// The combo box: a drop-down control whose drop-down is its child list box
// "listBox" and whose closed face shows the text of the selected item. A left
// press, Down or Enter opens the list below the control (or above it when the
// room is there); choosing an item closes it and selects the item. An optional
// child text box "textBox" shows the selected text and lets the user type one:
// a validated text selects the item of that text (case ignored). Items come
// from the combo box's string table ("ITEM.nn") or from InsertItem / AddItem.
//
// Sends at once: "NID_SELECTION_CHANGE" when another item becomes selected,
// "NID_DROPDOWN_OPENING" before the list is measured on opening (subscribers
// may fill it there), and passes on the text box's "NID_TEXTBOX_TEXT_CHANGE",
// "NID_TEXTBOX_VALIDATING" and "NID_TEXTBOX_VALIDATED" with their payloads.
// User-interface thread only.

#include "ZVFramework/Controls/DropDownControl.h"

namespace ZV
{

class LListBox;
class LTextBox;

class LComboBox : public LDropDownControl
{
public:
    // The state looks of the look list.
    enum LookIndex : std::int32_t
    {
        LookClosed = 0,
        LookClosedHover = 2,
        LookOpen = 4,
        LookOpenHover = 5,
        LookDisabled = 6
    };

    LComboBox(const RCPtr<LControl>& parent, const String& name) : LDropDownControl(parent, name) {}
    ~LComboBox() override;

    // Shows the text and selects the item of that text (case ignored; none
    // when no item has it). 0 when the text changed, 1 when it was the same.
    std::int32_t SetText(const String& text) override;
    void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions) override;
    // Down and Enter open a closed list, Escape closes an open one (0); 1 otherwise.
    std::int32_t OnKeyHook(const RCPtr<LKeyParam>& param) override;
    // Escape hides the list; no other key is processed.
    std::int32_t ProcessKey(const RCPtr<LKeyParam>& param) override;
    // E_FAIL without a list box. Loads the items of the string table and
    // selects the initial one without notifying.
    ZVRESULT Initialize() override;
    // "INITIAL_SELECTED_INDEX" (0 without it).
    ZVRESULT ReadCreateParams() override;
    // Hides the list and gives it its size limits; E_FAIL without a list box.
    ZVRESULT PostInitialize() override;
    // The shown text when the look clips it, else the control's tooltip.
    String GetToolTipText() override;

    // True when the list box is visible with a width and a height.
    bool IsDropDownOpen() override;
    // Opening measures and places the list, pre-selects the item of the shown
    // text, shows it, hands it a held press and gives it the focus. 0; E_FAIL
    // without a list box.
    ZVRESULT SetDropDownOpen(bool open) override;

    // The list box's result; a selection past the new end is cleared and an
    // open list is placed anew. E_FAIL without a list box.
    virtual std::int32_t SetItemCount(std::int32_t count);
    // Selects one item and shows its text (also in the text box); -1 clears
    // the selection and keeps the text. The selected index afterwards, or -1
    // for an index that is no item, which leaves everything as it was.
    virtual std::int32_t SetSelectedIndex(std::int32_t index);
    // Selects the state look; 0.
    virtual ZVRESULT UpdateStateLook();

    std::int32_t GetSelectedIndex() const { return mSelectedIndex; }
    std::int32_t GetInitialIndex() const { return mInitialIndex; }
    // The index used, or a negative result (E_INVALIDARG for a null text, E_FAIL without a list).
    std::int32_t InsertItem(std::int32_t index, const ConstRCPtr<LRefCountedObject>& text);
    std::int32_t AddItem(const String& text);
    // Null when the child is missing or of another class.
    RCPtr<LListBox> GetListBox() const;
    RCPtr<LTextBox> GetTextBox() const;
    // Null without a list box.
    ConstRCPtr<LRefCountedObject> GetItemTextObject(std::int32_t index);

    // Asks the combo box's handler, then the drop-down's, then the control's.
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                               NotificationID id) override;

protected:
    // The state look for the pointer, focus, drop-down and enabled state.
    std::int32_t ChooseStateLook();

private:
    // The list at least as wide as the control and one row high where the skin
    // gives no minimum; the maximum height snapped to whole rows.
    ZVRESULT ApplyListSizeLimits();
    // Places the list below or above by the room in the window and selects the item of the shown text.
    void PrepareListForOpening();
    String ItemText(std::int32_t index);

    int OnListVisibilityChange(const RCPtr<LNotificationDistributor>& sender,
                               const RCPtr<LNotification>& notification);
    int OnListItemActivated(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification);
    int OnTextBoxFocusChange(const RCPtr<LNotificationDistributor>& sender,
                             const RCPtr<LNotification>& notification);
    // Passes the text box's notification on with the same payload.
    int OnTextBoxForward(const RCPtr<LNotificationDistributor>& sender,
                         const RCPtr<LNotification>& notification);
    int OnTextBoxValidated(const RCPtr<LNotificationDistributor>& sender,
                           const RCPtr<LNotification>& notification);

    RCPtr<LNotificationHandler<LComboBox>> mHandler;
    RCPtr<LListBox> mListBox;
    std::int32_t mSelectedIndex = -1;
    std::int32_t mInitialIndex = 0;
};

} // namespace ZV

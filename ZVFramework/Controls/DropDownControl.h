#pragma once
// The base of every control that owns a drop-down part (the combo box's list,
// the menu title's popup, the combo slider's panel). It does not know what the
// part is: a derived class says whether it is open and opens or closes it
// (IsDropDownOpen, SetDropDownOpen); the base decides when, from the pointer
// and the focus. A left press opens the part; the press that closes an open
// part (by moving the focus onto the control) does not reopen it; a focus
// change or the loss of the focus closes it.
//
// For the derived classes it also keeps the steps they share: the vertical
// placement of a part below or above the control by the room in the root
// window, the search for the item of the shown text, the hand-over of a held
// press to the opened part (so that press, drag and release choose in one
// gesture), and the Down, Enter and Escape keys of a list.
// User-interface thread only.

#include "ZVFramework/ControlBase/Control.h"

#include <cstdint>

namespace ZV
{

// Where a drop-down part goes on the vertical axis, from the room around the
// control (pixels, in the root window): the side, the room there, the maximum
// height the part may take (0 for none) and the height it gets.
struct DropDownRoom
{
    double Top = 0.0;
    double Height = 0.0;
    double WindowHeight = 0.0;
    // The height all of the part's rows take.
    double Needed = 0.0;
    // The part's maximum height as its skin gives it, and as it stands now.
    double SkinMaximum = 0.0;
    double CurrentMaximum = 0.0;
};

struct DropDownPlacement
{
    bool Below = true;
    double Available = 0.0;
    double MaximumHeight = 0.0;
    double Height = 0.0;
};

// Below when the skin's maximum fits there, else above when it fits there;
// otherwise below when the rows fit below or there is at least as much room
// below as above. A margin of 5 pixels stays free at the window's edges.
DropDownPlacement ChooseDropDownPlacement(const DropDownRoom& room);

class LDropDownControl : public LControl
{
public:
    static constexpr double kWindowMargin = 5.0;
    // The state looks of the look list; a closed control adds 1 with the focus.
    enum LookIndex : std::int32_t
    {
        LookClosed = 0,
        LookClosedHover = 2,
        LookOpen = 4,
        LookOpenHover = 5,
        LookDisabled = 6
    };

    LDropDownControl(const RCPtr<LControl>& parent, const String& name) : LControl(parent, name) {}
    ~LDropDownControl() override;

    // The control's SetFocus; a part that was open is closed and the press
    // that moved the focus will not reopen it.
    std::int32_t SetFocus(bool forward) override;
    // The rising edge of the left-pressed condition opens the part, unless
    // that press closed it.
    void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions) override;
    // Listens to the control's own "NID_MOUSE_DOWN"; the control's result.
    ZVRESULT Initialize() override;
    // Closes the part, then the control's KillFocus.
    std::int32_t KillFocus() override;

    virtual bool IsDropDownOpen() = 0;
    // Shows (true) or hides (false) the part; the derived class decides where it goes.
    virtual ZVRESULT SetDropDownOpen(bool open) = 0;

    // Asks this class's handler, then the control's.
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                               NotificationID id) override;

protected:
    // Measures the room around the control in its root window, chooses the
    // side (ChooseDropDownPlacement) and stores it in a child part's layout:
    // the maximum height and, on the chosen side, the part's top at the
    // control's bottom or its bottom at the control's top, with the height
    // the part gets. needed is the height all of its rows take.
    DropDownPlacement PlaceDropDownPart(LControl& part, double needed);
    // When the left button that pressed the control is still held, the part
    // takes over the press at the same point (its own coordinates): a drag
    // onto the part and a release there finish the gesture on the part.
    void HandPressTo(LControl& part);
    // The lowest index in [0, count) whose text equals the shown text exactly, or -1.
    template <class TextAt>
    std::int32_t FindShownItem(std::int32_t count, TextAt textAt) const
    {
        for (std::int32_t i = 0; i < count; ++i)
            if (textAt(i) == GetText())
                return i;
        return -1;
    }
    // The key step of a list: Down or Enter opens a closed part, Escape closes
    // an open one (0, consumed); any other key gives 1.
    std::int32_t HandleDropDownKey(const RCPtr<LKeyParam>& param);
    // The state look for the conditions: disabled (itself or an ancestor),
    // else open or closed, hovered or not; closed with the focus on the
    // control or inside it adds 1.
    std::int32_t ChooseStateLook();

private:
    int OnOwnMouseDown(const RCPtr<LNotificationDistributor>& sender,
                       const RCPtr<LNotification>& notification);

    RCPtr<LNotificationHandler<LDropDownControl>> mHandler;
    bool mClosedByFocus = false;
    bool mPressConsumed = false;
};

} // namespace ZV

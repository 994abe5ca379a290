#pragma once
// List boxes on the controls' test kit: a 100 x 50 list "list" at the window's
// corner, with a 16-pixel vertical bar on the right and a template row 10
// pixels high and as wide as the client, so that five rows fill the view; the
// rows use the kit's 14 state looks ("States14"), the list the two "Plain" looks.
// Also a checked row template and recorders of item and check-box reports.

#include "Support/Controls/ControlTestKit.h"
#include "ZVFramework/Controls/IndexedDataParam.h"
#include "ZVFramework/Controls/ListBox.h"
#include "ZVFramework/Utilities/Storage/Holder.h"

#include <string>
#include <utility>
#include <vector>

namespace ZVTest
{

inline std::string VerticalBar()
{
    return Control(
        "Framework.ScrollBar", "vBar",
        "XPositionRel=\"1\" XPlacementAnchor=\"1\" XIsDocked=\"True\" YIsDocked=\"True\" XSizeAbs=\"16\" "
        "YSizeToControl=\"Parent\" YSizeRel=\"1\" YSizeAbs=\"0\"");
}

inline std::string TemplateRow(int height = 10, const std::string& lookList = "States14")
{
    return Control("Framework.ListBoxItem", "templateItem",
                   "XSizeToControl=\"Client\" XSizeRel=\"1\" XSizeAbs=\"0\" YSizeAbs=\"" +
                       std::to_string(height) + "\"",
                   "", "", lookList);
}

// Records a list's notifications with their item payloads: "NAME 3" for an
// item index, "NAME item 1 look 8 hover" for a row's conditions.
class ItemRecorder final : public LNotificationClient
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>&,
                            const RCPtr<LNotification>& notification) override
    {
        std::string entry = Narrow(GetNotificationName(notification->GetID()));
        if (const RCPtr<LHolder<int>> item{notification->GetPayload()})
            entry += " " + std::to_string(item->GetValue());
        if (const RCPtr<LItemConditionsParam> row{notification->GetPayload()})
            entry += " item " + std::to_string(row->GetItemIndex()) + " look " +
                     std::to_string(row->GetLookIndex()) + (row->GetHover() ? " hover" : "");
        mEntries.push_back(entry);
        return 0;
    }
    std::vector<std::string> Take() { return std::exchange(mEntries, {}); }
    // Without the row condition reports.
    std::vector<std::string> TakeActions()
    {
        std::vector<std::string> actions;
        for (const std::string& entry : Take())
            if (entry.find("CONDITION") == std::string::npos)
                actions.push_back(entry);
        return actions;
    }

    std::vector<std::string> mEntries;
};

// Records the check-box reports as "NAME item value".
class CheckRecorder final : public LNotificationClient
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>&,
                            const RCPtr<LNotification>& notification) override
    {
        std::string entry = Narrow(GetNotificationName(notification->GetID()));
        if (const RCPtr<LIndexedDataWithValueParam> param{notification->GetPayload()})
            entry += " " + std::to_string(param->GetIndex()) + " " + Format(param->GetValue());
        mEntries.push_back(entry);
        return 0;
    }
    std::vector<std::string> Take() { return std::exchange(mEntries, {}); }

    std::vector<std::string> mEntries;
};

// A row with a check box 8 x 8 at its left edge.
inline std::string CheckedRow(const std::string& type = "Framework.CheckedListBoxItem")
{
    return Control(type, "templateItem",
                   "XSizeToControl=\"Client\" XSizeRel=\"1\" XSizeAbs=\"0\" YSizeAbs=\"10\"",
                   Control("Framework.Button", "checkBox", At(1, 1, 8, 8), "",
                           Param("AUTO_VALUE_SET", "true"), "States14"),
                   "", "States14");
}

class ListBoxKit : public ControlKit
{
protected:
    // "list" of that type with its children, and the siblings beside it.
    RCPtr<LListBox> MakeList(const std::string& listChildren, const std::string& type = "Framework.ListBox",
                             const std::string& siblings = "")
    {
        Make(KitSkin(Control(type, "list", At(0, 0, 100, 50), listChildren, "", "Plain") + siblings));
        return Get<LListBox>("list");
    }
    // The default list with n items "item 0", "item 1", ..., its notifications recorded.
    RCPtr<LListBox> MakeListOf(int n)
    {
        const RCPtr<LListBox> list = MakeList(VerticalBar() + TemplateRow());
        for (int i = 0; i < n; ++i)
            list->InsertItem(i, LListBox::MakeTextObject(String(("item " + std::to_string(i)).c_str())));
        Move({150, 90}); // away from the list
        for (const char16_t* name :
             {u"NID_SELECTION_CHANGE", u"NID_ITEM_ACTIVATED", u"NID_ITEM_DOUBLE_CLICKED",
              u"NID_ITEM_RIGHT_CLICK", u"NID_ITEM_HOVER_CONDITION_CHANGE",
              u"NID_ITEM_LEFT_DRAG_CONDITION_CHANGE"})
            mItems->RegisterHandler(list, name, 0);
        return list;
    }

    // A window point on row r of the list.
    PointT<std::int32_t> OnRow(LListBox& list, std::int32_t row, PointT<std::int32_t> local = {5, 5}) const
    {
        return WindowPoint(*list.GetRowControl(row), local);
    }
    // The texts the rows show, in row order.
    static Strings RowTexts(LListBox& list)
    {
        Strings texts;
        for (std::int32_t r = 0; r < list.GetRowCount(); ++r)
            texts.push_back(Narrow(list.GetRowControl(r)->GetText()));
        return texts;
    }
    static Strings Texts(LListBox& list)
    {
        Strings texts;
        for (std::int32_t i = 0; i < list.GetItemCount(); ++i)
            texts.push_back(Narrow(list.GetItemText(i)));
        return texts;
    }
    static std::vector<std::uint32_t> Selected(LListBox& list) { return list.GetSelectedIndices(); }
    // Offers a key code to the list's key hook, as the key routing does first.
    static std::int32_t Key(LControl& control, std::uint32_t code)
    {
        const KeyCode key((code >> 16) & 0xFF, (code & KeyCode::KeyDown) != 0, false,
                          ((code & KeyCode::Shift) ? KeyCode::ModShift : 0) |
                              ((code & KeyCode::Ctrl) ? KeyCode::ModCtrl : 0));
        return control.OnKeyHook(LKeyParam::Create(key, true));
    }

    const RCPtr<ItemRecorder> mItems = MakeRC<ItemRecorder>();
    using Indices = std::vector<std::uint32_t>;
};

} // namespace ZVTest

#include "ZVFramework/Controls/MainMenu.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/StringTable.h"
#include "ZVFramework/Controls/ComboMenu.h"
#include "ZVFramework/Controls/PopupMenu.h"
#include "ZVFramework/Utilities/Debug/DebugStreams.h"
#include "ZVFramework/Utilities/Storage/NumberReader.h"

#include <vector>

namespace ZV
{

namespace
{

const String kTemplateName(u"templateMenu");
const String kLabelPrefix(u"MENU_LABEL.");

LComboMenu* AsTitle(const RCPtr<LControl>& control)
{
    return dynamic_cast<LComboMenu*>(control.Get());
}

// Renames through the parent's child list, which refuses a name a sibling has.
void Rename(const RCPtr<LControl>& control, const String& name)
{
    if (const RCPtr<LControl>& parent = control->GetParent())
        parent->GetChildren().RenameChild(control, name);
}

void SetTitleMenu(LComboMenu& title, const RCPtr<LMenuDescriptor>& menu)
{
    if (const RCPtr<LPopupMenu> popup = title.GetPopupMenu())
        popup->SetMenuDescriptor(menu);
}

} // namespace

LMainMenu::~LMainMenu()
{
    mCommandTarget = nullptr;
    mTemplate = nullptr;
    mRememberedFocus = nullptr;
}

// Titles

std::uint32_t LMainMenu::GetMenuCount() const
{
    std::uint32_t count = 0;
    for (std::uint32_t i = 0; i < GetChildren().GetCount(); ++i)
        count += AsTitle(GetChildren().GetAt(i, ChildControlList::StorageOrder)) ? 1 : 0;
    return count;
}

RCPtr<LComboMenu> LMainMenu::GetMenuAt(std::uint32_t index) const
{
    for (std::uint32_t i = 0; i < GetChildren().GetCount(); ++i)
        if (LComboMenu* title = AsTitle(GetChildren().GetAt(i, ChildControlList::StorageOrder)))
            if (index-- == 0)
                return RCPtr<LComboMenu>(title);
    return nullptr;
}

std::int32_t LMainMenu::FindMenu(const String& name) const
{
    for (std::uint32_t i = GetMenuCount(); i-- > 0;)
        if (GetMenuAt(i)->GetName() == name)
            return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t LMainMenu::IndexOfMenu(const String& name) const
{
    const std::int32_t index = FindMenu(name);
    return index < mFixedMenuCount ? -1 : index - mFixedMenuCount;
}

std::uint32_t LMainMenu::GetCreatedMenuCount() const
{
    return GetMenuCount() - static_cast<std::uint32_t>(mFixedMenuCount);
}

String LMainMenu::GetMenuName(std::uint32_t index) const
{
    if (index >= GetCreatedMenuCount())
        return String();
    return GetMenuAt(index + static_cast<std::uint32_t>(mFixedMenuCount))->GetName();
}

void LMainMenu::AdoptTitle(LComboMenu& title)
{
    title.SetFocusIgnoresParent(true);
    title.SetMenuItemUpdater(GetMenuItemUpdater());
}

ZVRESULT LMainMenu::CreateMenu(const String& name)
{
    if (FindChild(name))
        return E_INVALIDARG;
    IApplicationServices* application = GetApplicationServices();
    const RCPtr<LControlFactory> factory = application ? application->GetControlFactory() : nullptr;
    if (!factory || !mTemplate || !mTemplate->GetLayoutDescriptor())
        return E_FAIL;
    const RCPtr<LLayoutDescriptor> layout = mTemplate->GetLayoutDescriptor()->Clone();
    const std::uint32_t count = GetMenuCount();
    // The first menu behind a found template keeps its place; every other one follows the last title.
    if (count != 0 && !(GetCreatedMenuCount() == 0 && mTemplateFound))
    {
        LLayoutDescriptor::Placement position;
        LLayoutDescriptor::SizeSpec size;
        layout->GetPlacement(0, position, size);
        position.Position = {0.0f, 2, GetMenuAt(count - 1)->GetName(), 1.0f, 0.0};
        layout->SetPlacement(0, position, size);
    }
    RCPtr<LControlDescriptor> descriptor;
    factory->CloneControlDescriptor(descriptor, mTemplate, layout, name);
    RCPtr<LControl> control;
    factory->CreateControl(control, descriptor, RCPtr<LControl>(this));
    LComboMenu* title = AsTitle(control);
    if (!title)
    {
        if (control)
            control->Close();
        return E_FAIL;
    }
    AdoptTitle(*title);
    if (const RCPtr<LRootWindow>& window = GetRootWindow())
        if (const RCPtr<LPopupMenu> popup = title->GetPopupMenu())
            popup->SetNotificationQueue(window);
    return S_OK;
}

std::int32_t LMainMenu::InsertMenu(const String& before, const String& name, const String& label,
                                   const RCPtr<LMenuDescriptor>& menu)
{
    std::int32_t position = static_cast<std::int32_t>(GetMenuCount());
    if (!before.IsEmpty())
    {
        position = IndexOfMenu(before);
        if (position < 0)
            return E_INVALIDARG;
        position += mFixedMenuCount;
    }
    if (const ZVRESULT result = CreateMenu(name); result != S_OK)
        return result;
    const RCPtr<LControl> self = KeepAlive();
    // Every title from the insertion point on takes over its left neighbour's menu, label and name.
    for (std::int32_t k = static_cast<std::int32_t>(GetMenuCount()) - 1; k > position; --k)
    {
        const RCPtr<LComboMenu> title = GetMenuAt(static_cast<std::uint32_t>(k));
        const RCPtr<LComboMenu> left = GetMenuAt(static_cast<std::uint32_t>(k - 1));
        if (!title || !left)
            continue;
        SetTitleMenu(*title, left->GetMenuDescriptor());
        title->SetText(left->GetText());
        const String leftName = left->GetName();
        Rename(left, leftName + String(u"_"));
        Rename(title, leftName);
    }
    if (const RCPtr<LComboMenu> title = GetMenuAt(static_cast<std::uint32_t>(position)))
    {
        title->SetText(label);
        SetTitleMenu(*title, menu);
        Rename(title, name);
    }
    return position - mFixedMenuCount;
}

std::int32_t LMainMenu::InsertMenuAt(std::uint32_t index, const String& name, const String& label,
                                     const RCPtr<LMenuDescriptor>& menu)
{
    if (index > GetCreatedMenuCount())
        return E_INVALIDARG;
    return InsertMenu(GetMenuName(index), name, label, menu);
}

// Creation

std::int32_t LMainMenu::AttachChild(const RCPtr<LControl>& child,
                                    const ConstRCPtr<LControlDescriptor>& descriptor)
{
    if (!child)
    {
        if (descriptor && descriptor->GetName() == kTemplateName)
            mTemplate = descriptor;
        return S_OK;
    }
    if (!descriptor)
        return S_OK;
    const std::int32_t result = LControl::AttachChild(child, descriptor);
    if (!mTemplate && AsTitle(child))
        mTemplate = child->GetControlDescriptor();
    return result;
}

ZVRESULT LMainMenu::ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor)
{
    mTemplate = nullptr;
    struct SavedMenu
    {
        RCPtr<LMenuDescriptor> Menu;
        String Label;
        String Name;
    };
    std::vector<SavedMenu> saved;
    const RCPtr<LControl> self = KeepAlive();
    const std::uint32_t fixed = GetFixedMenuCount();
    for (std::uint32_t i = 0; i < GetCreatedMenuCount(); ++i)
    {
        const RCPtr<LComboMenu> title = GetMenuAt(fixed + i);
        saved.push_back({title->GetMenuDescriptor(), title->GetText(), title->GetName()});
    }
    // The created titles are clones of the old template: they are made again from the new one.
    for (const SavedMenu& menu : saved)
        if (const RCPtr<LControl> title = FindChild(menu.Name))
            title->Close();
    const ZVRESULT result = LControl::ApplyDescriptor(descriptor);
    for (const SavedMenu& menu : saved)
        CreateMenu(menu.Name);
    for (std::uint32_t i = 0; i < saved.size(); ++i)
    {
        if (const RCPtr<LComboMenu> title = GetMenuAt(fixed + i))
        {
            SetTitleMenu(*title, saved[i].Menu);
            title->SetText(saved[i].Label);
        }
    }
    return result;
}

ZVRESULT LMainMenu::Initialize()
{
    const ZVRESULT result = LControl::Initialize();
    SetNotFocusable(true);
    const RCPtr<LControl> self = KeepAlive();
    for (std::uint32_t i = GetChildren().GetCount(); i-- > 0;)
    {
        const RCPtr<LControl> child = GetChildren().GetAt(i, ChildControlList::StorageOrder);
        LComboMenu* title = AsTitle(child);
        if (!title)
            continue;
        if (child->GetName() == kTemplateName)
        {
            mTemplate = child->GetControlDescriptor();
            child->Close();
            mTemplateFound = true;
            continue;
        }
        AdoptTitle(*title);
        ++mFixedMenuCount;
        if (!mTemplate)
            mTemplate = child->GetControlDescriptor();
    }
    RCPtr<LStringTable> table;
    if (GetStringTable(table))
        BuildMenusFromStringTable(*table);
    return result;
}

void LMainMenu::BuildMenusFromStringTable(const LStringTable& table)
{
    StringPairArray pairs;
    table.GetEntriesWithPrefix(kLabelPrefix, pairs);
    std::vector<String> labels;
    for (std::uint32_t i = 0; i != pairs.GetCount(); ++i)
    {
        const StringPair& entry = *pairs.GetAtConst(i);
        const int index = ReadInt(entry.first.Mid(kLabelPrefix.GetLength()).GetString());
        if (index < 0 || index > kMaxMenuIndex)
        {
            DebugStreams::GetNarrowStream() << "LMainMenu: ignoring the menu label \""
                                            << entry.first.ToNarrow().GetString() << "\": its index is out of range"
                                            << std::endl;
            continue;
        }
        if (static_cast<std::size_t>(index) >= labels.size())
            labels.resize(static_cast<std::size_t>(index) + 1);
        labels[static_cast<std::size_t>(index)] = entry.second;
    }
    RCPtrArray<LMenuDescriptor, 1, 0> menus;
    CreateContextMenuDescriptors(menus);
    // A label without a menu or a menu without a label builds nothing at all.
    if (menus.GetCount() == 0 || menus.GetCount() != labels.size())
        return;
    for (std::uint32_t i = 0; i != menus.GetCount(); ++i)
        InsertMenuAt(i, labels[i], labels[i], *menus.GetAtConst(i));
}

// Routing

void LMainMenu::OnRootWindowAttached()
{
    if (const RCPtr<LRootWindow>& window = GetRootWindow())
        for (std::uint32_t i = 0; i < GetMenuCount(); ++i)
            if (const RCPtr<LPopupMenu> popup = GetMenuAt(i)->GetPopupMenu())
                popup->SetNotificationQueue(window);
    LControl::OnRootWindowAttached();
}

std::int32_t LMainMenu::QueryMenuItemState(const RCPtr<LMenuDescriptor>& menu, std::int32_t itemIndex,
                                           const String& command, LMenuItemDescriptor& item)
{
    if (!mCommandTarget)
        return 1;
    const RCPtr<LControl>& control = mCommandTarget->GetControl();
    if (!control)
        return E_FAIL;
    return control->QueryMenuItemState(menu, itemIndex, command, item);
}

bool LMainMenu::SetCommandTarget(const RCPtr<LMenuItemUpdater>& target)
{
    const bool same = mCommandTarget.Get() == target.Get();
    mCommandTarget = target;
    return same;
}

void LMainMenu::OnConditionsChanged(const RCPtr<LConditionsParam>& conditions)
{
    LControl::OnConditionsChanged(conditions);
    if (!conditions || (conditions->GetOldConditions() & Condition::ContainsFocus) ||
        !(conditions->GetNewConditions() & Condition::ContainsFocus))
        return;
    if (const RCPtr<LRootWindow>& window = GetRootWindow())
        mRememberedFocus = window->GetLastFocusControl();
}

RCPtr<LControl> LMainMenu::GetEditTarget()
{
    if (mRememberedFocus && mRememberedFocus->IsEditTarget())
        return mRememberedFocus;
    return GetParent() ? GetParent()->GetEditTarget() : nullptr;
}

} // namespace ZV

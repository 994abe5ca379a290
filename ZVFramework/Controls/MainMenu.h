#pragma once
// The menu bar of a window. It builds its titles itself from its string table:
// "MENU_LABEL.nn" keys give the labels by index, the "CONTEXT_MENUn" groups
// the menus in the order of their sorted group names, and each title is a
// clone of the skin child "templateMenu" (an LComboMenu whose "popupMenu"
// shows the menu). The bar opens nothing and handles no command: the titles
// open and switch, their popups post the chosen commands into the root
// window's queue. The bar adds the routing of item-state queries to a command
// target, and remembers the control that had the focus before the bar took
// it: edit requests made while a menu is open go to that control when it is
// an edit target, and choosing an item gives it the focus back.
// The bar itself never takes the focus; its titles are focus-scope boundaries.
// User-interface thread only.

#include "ZVFramework/ControlBase/Control.h"

#include <cstdint>

namespace ZV
{

class LComboMenu;

class LMainMenu final : public LControl
{
public:
    // Menu label indexes above this (and negative ones) are ignored.
    static constexpr std::int32_t kMaxMenuIndex = 4096;

    LMainMenu(const RCPtr<LControl>& parent, const String& name) : LControl(parent, name) {}
    ~LMainMenu() override;

    // The remembered focus control when it is an edit target, else the parent's answer.
    RCPtr<LControl> GetEditTarget() override;
    // Entering the bar remembers the control that last had the focus.
    void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions) override;
    // Every title's popup posts into the new root window's queue.
    void OnRootWindowAttached() override;
    // 1 without a command target, E_FAIL when its control is gone, else that control's answer.
    std::int32_t QueryMenuItemState(const RCPtr<LMenuDescriptor>& menu, std::int32_t itemIndex,
                                    const String& command, LMenuItemDescriptor& item) override;
    // A skin change: the created titles are made again from the new template
    // with their menus and labels.
    ZVRESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor) override;
    // Takes the template, adopts the fixed titles and builds the menus of the string table.
    ZVRESULT Initialize() override;
    // A skin child handed over: none named "templateMenu" is the new template; a
    // child without a descriptor is left alone; the first title attached while
    // no template is known gives its descriptor as the template. 0 or the base's result.
    std::int32_t AttachChild(const RCPtr<LControl>& child,
                             const ConstRCPtr<LControlDescriptor>& descriptor) override;

    std::uint32_t GetMenuCount() const;
    // Null when the index is not below the count.
    RCPtr<LComboMenu> GetMenuAt(std::uint32_t index) const;
    // The last title of that name; -1 when none.
    std::int32_t FindMenu(const String& name) const;
    // FindMenu minus the fixed menu count; -1 for an absent name or a fixed menu.
    std::int32_t IndexOfMenu(const String& name) const;
    // The created menu's name; empty past the created menus.
    String GetMenuName(std::uint32_t index) const;
    std::uint32_t GetFixedMenuCount() const { return static_cast<std::uint32_t>(mFixedMenuCount); }
    // Appends a title cloned from the template, right of the last title. 0; E_INVALIDARG when a
    // child has the name, E_FAIL without a template or when the factory makes no title.
    ZVRESULT CreateMenu(const String& name);
    // Inserts a menu before the created menu named before (appends for an empty name); the
    // created-menu index, E_INVALIDARG for an unknown before-name, or CreateMenu's failure.
    std::int32_t InsertMenu(const String& before, const String& name, const String& label,
                            const RCPtr<LMenuDescriptor>& menu);
    // E_INVALIDARG for an index above the number of created menus; that number appends.
    std::int32_t InsertMenuAt(std::uint32_t index, const String& name, const String& label,
                              const RCPtr<LMenuDescriptor>& menu);
    // Whether the target was already that object.
    bool SetCommandTarget(const RCPtr<LMenuItemUpdater>& target);
    const RCPtr<LControl>& GetRememberedFocus() const { return mRememberedFocus; }

private:
    // A title of the bar takes the focus itself and asks the bar about its items.
    void AdoptTitle(LComboMenu& title);
    void BuildMenusFromStringTable(const LStringTable& table);
    std::uint32_t GetCreatedMenuCount() const;

    RCPtr<LControl> mRememberedFocus;
    ConstRCPtr<LControlDescriptor> mTemplate;
    RCPtr<LMenuItemUpdater> mCommandTarget;
    std::int32_t mFixedMenuCount = 0;
    bool mTemplateFound = false;
};

} // namespace ZV

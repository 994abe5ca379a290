#include "Support/Controls/ControlTestKit.h"

#include "ZVFramework/ControlBase/KeyCode.h"

namespace ZVTest
{

namespace
{

std::string PlainLookList(const std::string& name, int count)
{
    std::string list = "<LookList Name=\"" + name + "\" NumLooks=\"" + std::to_string(count) + "\">";
    for (int i = 0; i < count; ++i)
        list += "<Look Name=\"Plain\" Index=\"" + std::to_string(i) + "\"/>";
    return list + "</LookList>";
}

} // namespace

std::string KitMaterial()
{
    std::string material = SkinMaterial();
    const std::string end = "</LookLists>";
    material.insert(material.rfind(end),
                    PlainLookList("States14", 14) + PlainLookList("States7", 7) + PlainLookList("Track", 3));
    return material;
}

std::string KitSkin(const std::string& subControls)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Zavora_Skin_Definitions><Application "
           "Name=\"Kestrane\">" +
           KitMaterial() + "<Skins><Skin Name=\"Skin1\">" +
           Control("Framework.Panel", "top", At(0, 0, 200, 100), subControls, "", "Plain") +
           "</Skin></Skins></Application></Zavora_Skin_Definitions>";
}

ControlKit::ControlKit()
{
    RegisterFrameworkControlTypes(*mFactory, GetViewControlTypes());
    mFactory->RegisterControlCreateFunction(String(u"Test.View"), &CreateControlInstance<LScrollView>);
    mServices.Client = {0, 0, 200, 100};
}

ControlKit::~ControlKit()
{
    mRecorder->UnregisterAll();
    if (mWindow)
        mWindow->ReleaseCaptureControl();
}

RCPtr<LControl> ControlKit::Find(const std::string& path) const
{
    RCPtr<LControl> control = mWindow->GetRootControl();
    std::istringstream names(path);
    for (std::string name; control && std::getline(names, name, '/');)
        control = control->FindChild(String(name.c_str()));
    return control;
}

// Clock and idle

std::uint32_t ControlKit::Now() const
{
    return mApplication->GetMilliseconds();
}

void ControlKit::SetClock(std::uint32_t milliseconds)
{
    mApplication->SetMilliseconds(milliseconds);
}

void ControlKit::AdvanceClock(std::uint32_t milliseconds)
{
    mApplication->AdvanceMilliseconds(milliseconds);
}

void ControlKit::Idle(int passes)
{
    for (int i = 0; i < passes; ++i)
        mApplication->ProcessIdle(true);
}

void ControlKit::Advance(std::uint32_t milliseconds, std::uint32_t step)
{
    while (milliseconds > 0)
    {
        const std::uint32_t now = std::min(milliseconds, step == 0 ? milliseconds : step);
        AdvanceClock(now);
        Idle();
        milliseconds -= now;
    }
}

PointT<std::int32_t> ControlKit::WindowPoint(const LControl& control, PointT<std::int32_t> local) const
{
    const PointT<double> origin = control.GetWindowOrigin();
    return {RoundToInt32(origin.x) + local.x, RoundToInt32(origin.y) + local.y};
}

// Pointer

void ControlKit::Move(PointT<std::int32_t> point, std::int32_t modifiers)
{
    mServices.Pointer = point;
    mWindow->OnMouseMoveEvent(point, modifiers, 0);
}

void ControlKit::Press(PointT<std::int32_t> point, std::int32_t button, std::int32_t modifiers)
{
    if (point != mServices.Pointer)
        Move(point, modifiers);
    mServices.Buttons |= button;
    mWindow->OnMouseButton(LRootWindow::ButtonPress, button, modifiers, point, 0);
}

void ControlKit::Release(PointT<std::int32_t> point, std::int32_t button, std::int32_t modifiers)
{
    if (point != mServices.Pointer)
        Move(point, modifiers);
    mServices.Buttons &= ~button;
    mWindow->OnMouseButton(LRootWindow::ButtonRelease, button, modifiers, point, 0);
}

void ControlKit::Click(PointT<std::int32_t> point, std::int32_t button, std::int32_t modifiers)
{
    Press(point, button, modifiers);
    Release(point, button, modifiers);
}

void ControlKit::DoubleClick(PointT<std::int32_t> point, std::int32_t button)
{
    Click(point, button);
    mServices.Buttons |= button;
    mWindow->OnMouseButton(LRootWindow::ButtonDoubleClick, button, 0, point, 0);
    Release(point, button);
}

void ControlKit::Drag(PointT<std::int32_t> from, PointT<std::int32_t> to)
{
    Press(from);
    Move(to);
    Release(to);
}

// Keys

void ControlKit::KeyDown(std::uint32_t virtualKey, std::int32_t modifiers)
{
    mWindow->RouteKey(LKeyParam::Create(KeyCode(virtualKey, true, false, modifiers), true));
}

void ControlKit::KeyUp(std::uint32_t virtualKey, std::int32_t modifiers)
{
    mWindow->RouteKey(LKeyParam::Create(KeyCode(virtualKey, false, false, modifiers), true));
}

void ControlKit::Type(const std::u16string& characters, std::int32_t modifiers)
{
    for (const char16_t character : characters)
        mWindow->RouteKey(LKeyParam::Create(KeyCode(character, modifiers), true));
}

std::int32_t ControlKit::SiblingKey(const RCPtr<LControl>& from, std::uint32_t virtualKey, std::int32_t modifiers)
{
    const auto param = MakeRC<LSiblingKeyParam>(KeyCode(virtualKey, true, false, modifiers), from);
    from->Distribute(LNotification::Create(u"NID_SIBLING_KEY", param));
    return param->GetResult();
}

// Notifications

void ControlKit::Record(const RCPtr<LControl>& control, std::initializer_list<const char16_t*> names)
{
    mRecorder->Listen(control, names);
}

Strings ControlKit::Take()
{
    Strings names = mRecorder->Names();
    mRecorder->mEntries.clear();
    return names;
}

} // namespace ZVTest

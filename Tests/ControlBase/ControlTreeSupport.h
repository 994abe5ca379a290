#pragma once
// Helpers of the tests of drawing, placement and creation: control trees made
// through the real creation sequence from small skin documents, a root window
// stand-in with a client size, a control that writes its drawing hooks and
// creation steps into a log, and a frame of the recording renderer.

#include "ControlBase/ControlTestSupport.h"
#include "ControlBase/FactoryTestSupport.h"
#include "Support/Renderer/RecordingRenderer.h"
#include "Support/TestApplication.h"
#include "ZVFramework/ControlBase/ControlCreators.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace ZV
{

// Rectangles print as "x,y,w,h" in failure messages.
inline void PrintTo(const RectT<double>& rect, std::ostream* out)
{
    *out << rect.x << "," << rect.y << "," << rect.width << "," << rect.height;
}

} // namespace ZV

namespace ZVTest
{

using namespace ZV;

// An active root window with a settable client area; it hit-tests its top-level control.
class TestRootWindow final : public LRootWindow
{
public:
    bool IsActive() const override { return true; }
    SizeT<double> GetClientSize() const override { return mClientSize; }
    PointT<std::int32_t> GetClientOrigin() const override { return mClientOrigin; }
    RCPtr<LControl>& FindControlAt(RCPtr<LControl>& found, const PointT<std::int32_t>& point, bool) override
    {
        found = nullptr;
        if (!mTop)
            return found;
        const PointT<std::int32_t> local{point.x - RoundToInt32(mTop->GetRect().x),
                                         point.y - RoundToInt32(mTop->GetRect().y)};
        PointT<std::int32_t> hit;
        std::int32_t z = std::numeric_limits<std::int32_t>::min();
        return mTop->FindControlAt(found, local, true, hit, z);
    }

    SizeT<double> mClientSize{200, 100};
    PointT<std::int32_t> mClientOrigin;
    RCPtr<LControl> mTop;
};

inline std::string Format(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

inline std::string Format(const RectT<double>& rect)
{
    return Format(rect.x) + "," + Format(rect.y) + "," + Format(rect.width) + "," + Format(rect.height);
}

// Writes its drawing hooks ("name content origin clip opacity") and its
// creation steps ("name step created?") into one log shared by all.
class TraceControl : public LControl
{
public:
    using LControl::LControl;

    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }

    ZVRESULT DrawContent(const RCPtr<LRenderer>& renderer) override { return Trace("content", *renderer); }
    ZVRESULT DrawOverlay(const RCPtr<LRenderer>& renderer) override { return Trace("overlay", *renderer); }
    bool AcceptsDrop(const RCPtr<LControl>&) override { return mAcceptsDrop; }

    bool mAcceptsDrop = false;
    ZVRESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor) override
    {
        Step("apply");
        return LControl::ApplyDescriptor(descriptor);
    }
    ZVRESULT CreateChildren(const ConstRCPtr<LControlDescriptor>& descriptor) override
    {
        Step("children");
        return LControl::CreateChildren(descriptor);
    }
    ZVRESULT Initialize() override
    {
        const ZVRESULT result = LControl::Initialize();
        Step("initialize");
        return result;
    }
    ZVRESULT PostInitialize() override
    {
        Step("post");
        return LControl::PostInitialize();
    }

private:
    // Also draws its name, so that the hook's place among the looks' calls shows.
    ZVRESULT Trace(const char* hook, LRenderer& renderer)
    {
        const RenderState& state = *renderer.GetCurrentState();
        Log().push_back(Narrow(GetName()) + " " + hook + " @" + Format(state.origin.x) + "," +
                        Format(state.origin.y) + " clip " + Format(state.clip) + " a" +
                        Format(state.opacity));
        renderer.DrawText(GetName() + String(u" ") + String(hook), GetFont(), {0, 0}, Color());
        return S_OK;
    }
    void Step(const char* step)
    {
        Log().push_back(Narrow(GetName()) + " " + step + (IsCreated() ? " created" : ""));
    }
};

// The drawing material of the test skins: solid parts, looks and look lists.
// "Framed": a red client inset by 2, 3, 2, 3 under a green top line 1 high.
// "Plain": two blue looks. "Clear": a transparent client. "Text": a blue
// client with a text box inset by 2 horizontally and 1 vertically, in red.
// "Gap": three entries, the second naming no look.
inline std::string SkinMaterial()
{
    std::string colours = "<Colorizers>";
    std::string parts = "<Parts>";
    for (const auto& [name, value] : {std::pair{"Red", "0xFFFF0000"},
                                      {"Green", "0xFF00FF00"},
                                      {"Blue", "0xFF0000FF"},
                                      {"Clear", "0x00000000"}})
    {
        colours +=
            std::string("<Colorizer Name=\"") + name + "\" ColorType=\"SolidFill\" Color=\"" + value + "\"/>";
        parts += std::string("<Part Name=\"") + name + "\" Width=\"1\" Height=\"1\" ResizeType=\"Stretch\" " +
                 "ColorizerName=\"" + name + "\"/>";
    }
    const auto client = [](const char* part, int left, int top, int right, int bottom)
    {
        return std::string("<ClientPart Name=\"") + part + "\" OffsetLeft=\"" + std::to_string(left) +
               "\" OffsetTop=\"" + std::to_string(top) + "\" OffsetRight=\"" + std::to_string(right) +
               "\" OffsetBottom=\"" + std::to_string(bottom) + "\"/>";
    };
    return colours + "</Colorizers>" + parts + "</Parts><Looks>" + "<Look Name=\"Framed\">" +
           client("Red", 2, 3, -2, -3) +
           "<NonClientParts><NonClientPart Name=\"Green\" OffsetTop=\"0\" "
           "Height=\"1\"/></NonClientParts></Look>" +
           "<Look Name=\"Plain\">" + client("Blue", 0, 0, 0, 0) + "</Look>" + "<Look Name=\"Clear\">" +
           client("Clear", 0, 0, 0, 0) + "</Look>" + "<Look Name=\"Text\">" + client("Blue", 0, 0, 0, 0) +
           "<TextProperties TextLeftRel=\"0\" TextLeftAbs=\"2\" TextRightRel=\"1\" TextRightAbs=\"-2\" "
           "TextHAlign=\"0\" TextTopRel=\"0\" TextTopAbs=\"1\" TextBottomRel=\"1\" TextBottomAbs=\"-1\" "
           "TextVAlign=\"0\" "
           "TextForegroundPart=\"Red\"/></Look>"
           "</Looks><LookLists>"
           "<LookList Name=\"Framed\" NumLooks=\"1\"><Look Name=\"Framed\" Index=\"0\"/></LookList>"
           "<LookList Name=\"Plain\" NumLooks=\"2\"><Look Name=\"Plain\" Index=\"0\"/>"
           "<Look Name=\"Plain\" Index=\"1\"/></LookList>"
           "<LookList Name=\"Clear\" NumLooks=\"1\"><Look Name=\"Clear\" Index=\"0\"/></LookList>"
           "<LookList Name=\"Text\" NumLooks=\"1\"><Look Name=\"Text\" Index=\"0\"/></LookList>"
           "<LookList Name=\"Gap\" NumLooks=\"3\"><Look Name=\"Plain\" Index=\"0\"/>"
           "<Look Name=\"Nope\" Index=\"1\"/><Look Name=\"Plain\" Index=\"2\"/></LookList>"
           "</LookLists>";
}

// A skin document with the material and one skin set around the sub-controls.
inline std::string TreeSkin(const std::string& subControls, const std::string& skinSetAttributes = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Zavora_Skin_Definitions><Application "
           "Name=\"Kestrane\">" +
           SkinMaterial() + "<Skins><Skin Name=\"Skin1\" " + skinSetAttributes + ">" + subControls +
           "</Skin></Skins></Application></Zavora_Skin_Definitions>";
}

// A <SubControl> of type "Test.Trace" with the attributes, the look list (none
// for "") and the children.
inline std::string Sub(const std::string& name, const std::string& attributes,
                       const std::string& lookList = "", const std::string& children = "",
                       const std::string& skinAttributes = "")
{
    return "<SubControl Name=\"" + name + "\" Class=\"Test.Trace\" " + attributes + "><Skin Name=\"" + name +
           "\"" + (lookList.empty() ? "" : " LookList=\"" + lookList + "\"") + " " + skinAttributes + ">" +
           children + "</Skin></SubControl>";
}

// A placement: x, y, width, height in pixels from the parent's client corner.
inline std::string At(int x, int y, int width, int height)
{
    return "XPositionAbs=\"" + std::to_string(x) + "\" YPositionAbs=\"" + std::to_string(y) +
           "\" XSizeAbs=\"" + std::to_string(width) + "\" YSizeAbs=\"" + std::to_string(height) + "\"";
}

// The application with a factory, the recording renderer and an active root
// window; trees are made from a skin document through the real creators.
class ControlTree : public testing::Test
{
protected:
    ControlTree()
    {
        mFactory->RegisterControlCreateFunction(String(u"Test.Trace"), &CreateControlInstance<TraceControl>);
        mApplication->SetRenderer(mRenderer);
        mApplication->AddRootWindow(mRootWindow);
        TraceControl::Log().clear();
    }
    ~ControlTree() override
    {
        if (mTop)
            mTop->SetRootWindow(nullptr);
        mRootWindow->mTop = nullptr;
        mApplication->RemoveRootWindow(mRootWindow);
    }

    // Loads the skin document from a file and makes its top-level control "top".
    RCPtr<LControl> Make(const std::string& document, const char16_t* name = u"top")
    {
        EXPECT_EQ(mFactory->LoadSkins(mFolder.Write("Skins.xml", document)), S_OK)
            << Narrow(mFactory->GetLastErrorText());
        mFactory->CreateControlByName(mTop, String(name), mRootWindow);
        mRootWindow->mTop = mTop;
        return mTop;
    }

    // Loads an application string table document of (table, key, text) rows.
    void LoadStrings(std::initializer_list<std::array<const char*, 3>> rows)
    {
        const String application = mFolder.WriteUtf16("StringTables.xml", StringTableDocument(std::span<const std::array<const char*, 3>>(rows.begin(), rows.size())));
        const String framework = String(ZV_CONTROLBASE_FIXTURES) + String(u"/FrameworkStrings.xml");
        ASSERT_EQ(mFactory->LoadStringTables(application, framework, 0x0409), S_OK);
    }

    // The descendant at a path of names ("a/b").
    RCPtr<LControl> Find(const std::string& path) const
    {
        RCPtr<LControl> control = mTop;
        std::istringstream names(path);
        for (std::string name; control && std::getline(names, name, '/');)
            control = control->FindChild(String(name.c_str()));
        return control;
    }

    TempFolder mFolder;
    RCPtr<LControlFactory> mFactory = MakeFactory();
    RCPtr<LRecordingRenderer> mRenderer = MakeRC<LRecordingRenderer>();
    RCPtr<LTestApplication> mApplication = MakeRC<LTestApplication>(mFactory);
    RCPtr<TestRootWindow> mRootWindow = MakeRC<TestRootWindow>();
    RCPtr<LControl> mTop;
};

} // namespace ZVTest

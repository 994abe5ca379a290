#include "UI/KestraneCommon/AboutDlg.h"
#include "Support/Controls/ControlTestKit.h"
#include "ZVFramework/Application/Version.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

// The About box as the editor's skin makes it: a dialog whose labels show the
// version record of the running program (this test links the editor's).
class AboutBox : public ControlKit
{
protected:
    AboutBox()
    {
        mFactory->RegisterControlCreateFunction(String(u"Kestrane.DialogAbout"),
                                                &CreateControlInstance<LAboutDlg>);
    }

    // A top-level About box with the labels of those names.
    void MakeBox(std::initializer_list<const char*> labels)
    {
        std::string children;
        int y = 10;
        for (const char* label : labels)
            children += Control("Framework.Label", label, At(10, y += 25, 300, 20), "", "", "Text");
        Make(TreeSkin(Control("Kestrane.DialogAbout", "top", At(0, 0, 380, 140), children, "", "Plain")));
    }

    const Version mVersion{Platform::ResourceModule::Executable()};
};

TEST_F(AboutBox, ItsLabelsShowTheProgramsVersionAndCopyright)
{
    MakeBox({"labelCopyright", "labelProduct", "companyLogo", "productLogo"});
    const String product = mVersion.GetProductVersion();
    const String copyright = mVersion.GetValue(String(u"LegalCopyright"));
    ASSERT_FALSE(product.IsEmpty());
    ASSERT_FALSE(copyright.IsEmpty());
    EXPECT_EQ(Narrow(Find("labelProduct")->GetText()), Narrow(product));
    EXPECT_EQ(Narrow(Find("labelCopyright")->GetText()), Narrow(copyright));
}

// A missing label is skipped: the other still gets its text, and the result says so.
TEST_F(AboutBox, WithoutTheCopyrightLabelTheProductStillShows)
{
    MakeBox({"labelProduct"});
    EXPECT_EQ(Narrow(Find("labelProduct")->GetText()), Narrow(mVersion.GetProductVersion()));
    EXPECT_EQ(Get<LAboutDlg>("")->Initialize(), E_FAIL);
}

TEST_F(AboutBox, WithoutTheProductLabelTheCopyrightStillShows)
{
    MakeBox({"labelCopyright"});
    EXPECT_EQ(Narrow(Find("labelCopyright")->GetText()),
              Narrow(mVersion.GetValue(String(u"LegalCopyright"))));
    EXPECT_EQ(Get<LAboutDlg>("")->Initialize(), E_FAIL);
}

} // namespace

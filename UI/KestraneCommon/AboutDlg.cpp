#include "UI/KestraneCommon/AboutDlg.h"

#include "ZVFramework/Application/Version.h"

ZVRESULT LAboutDlg::Initialize()
{
    const ZVRESULT result = LDialog::Initialize();
    if (ZV::Failed(result))
        return result;
    const ZV::RCPtr<ZV::LControl> product = FindChild(ZV::String(u"labelProduct"));
    const ZV::RCPtr<ZV::LControl> copyright = FindChild(ZV::String(u"labelCopyright"));
    const ZV::Version version(ZV::Platform::ResourceModule::Executable());
    ZVRESULT last = product ? product->SetText(version.GetProductVersion()) : S_OK;
    if (copyright && !ZV::Failed(last))
        last = copyright->SetText(version.GetValue(ZV::String(u"LegalCopyright")));
    return product && copyright ? last : E_FAIL;
}

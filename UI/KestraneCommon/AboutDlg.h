#pragma once
// The modal About box ("Kestrane.DialogAbout"): a dialog whose labels
// "labelProduct" and "labelCopyright" show the running executable's version
// record ("ProductVersion", "LegalCopyright") in place of their string-table
// texts. A new one is made for each showing. User-interface thread only.

#include "ZVFramework/Controls/Dialog.h"

class LAboutDlg final : public ZV::LDialog
{
public:
    LAboutDlg(const ZV::RCPtr<ZV::LControl>& parent, const ZV::String& name) : LDialog(parent, name) {}

    // The dialog's initialisation, then the two texts (the copyright only when
    // the product text was set): the last text's result. A missing label is
    // skipped and the result is E_FAIL; a version record that cannot be read raises.
    ZVRESULT Initialize() override;
};

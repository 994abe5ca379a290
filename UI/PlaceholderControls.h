#pragma once
// Stand-ins that let the main window open from the editor's real skin before
// the editor's screens and the framework's label exist: every "Kestrane." type
// name the skin uses, and "Framework.Label", is made as a plain control, which
// shows its skin looks and its label text and takes no part in editing. Types
// without a stand-in (buttons, lists, scroll bars, ...) are left out of the
// window, so nothing is shown that looks usable and is not. Each row goes when
// its real class is registered. User-interface thread.

namespace ZV
{
class LControlFactory;
}

// Registers the stand-ins whose type names have no create function yet.
void RegisterPlaceholderControlTypes(ZV::LControlFactory& factory);

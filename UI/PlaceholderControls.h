#pragma once
// Stand-ins that let the main window open from the editor's real skin before
// the editor's screens exist: every "Kestrane." type name the skin uses is made
// as a plain control, which shows its skin looks and its label text and takes no
// part in editing. Framework types that exist (label, panel, ...) are registered
// before these; types without a class yet (buttons, lists, ...) are left out of
// the window, so nothing is shown that looks usable and is not. Each row goes
// when its real class is registered. User-interface thread.

namespace ZV
{
class LControlFactory;
}

// Registers the stand-ins whose type names have no create function yet.
void RegisterPlaceholderControlTypes(ZV::LControlFactory& factory);

#pragma once
// The registration rows of the editor's screens, registered by the application's start-up before the
// stand-ins of the screens not built yet (UI/PlaceholderControls.h).

#include "ZVFramework/ControlBase/ControlCreators.h"

#include <span>

std::span<const ZV::ControlTypeRegistration> GetScreenControlTypes();

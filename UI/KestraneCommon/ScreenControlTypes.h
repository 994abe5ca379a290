#pragma once
// The registration rows of the editor's types ("Kestrane."), registered by the application's start-up
// after the framework's.

#include "ZVFramework/ControlBase/ControlCreators.h"

#include <span>

std::span<const ZV::ControlTypeRegistration> GetScreenControlTypes();

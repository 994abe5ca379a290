#pragma once
// Tells auto-repeated key presses from first presses by the keys held: GDK
// asks X for detectable auto-repeat, so a held key repeats as further presses
// without releases between them. A value per window; user-interface thread.

#include <cstdint>
#include <set>

namespace ZV::Platform
{

class CKeyRepeatTracker final
{
public:
    // True when the key was down already (an auto-repeat).
    bool OnPress(std::uint32_t hardwareKey) { return !mHeld.insert(hardwareKey).second; }
    void OnRelease(std::uint32_t hardwareKey) { mHeld.erase(hardwareKey); }
    // Releases that happen while another window has the focus never arrive.
    void Clear() { mHeld.clear(); }

private:
    std::set<std::uint32_t> mHeld;
};

} // namespace ZV::Platform

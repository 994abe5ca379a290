#include "ZVFramework/Platform/Midi/AlsaLibrary.h"

namespace ZV::Platform
{

CAlsaLibrary::CAlsaLibrary(const char* fileName) : mLibrary(DynamicLibrary::OpenSystem(fileName))
{
    mComplete = mLibrary.IsLoaded();
#define ZV_ALSA_RESOLVE(name) mComplete = mLibrary.ResolveInto(#name, mFunctions.name) && mComplete;
    ZV_ALSA_FUNCTIONS(ZV_ALSA_RESOLVE)
#undef ZV_ALSA_RESOLVE
}

const SAlsaFunctions* Alsa()
{
    // Never unloaded: the library keeps state of its own (its configuration) to the end of the process.
    static const CAlsaLibrary* const sLibrary = new CAlsaLibrary("libasound.so.2");
    return sLibrary->GetFunctions();
}

} // namespace ZV::Platform

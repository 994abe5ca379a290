#pragma once
// The ALSA functions the MIDI back end calls, loaded from the system's libasound when the back end first
// needs them: a program that never chooses the ALSA back end does not load the library as it starts.

#include "ZVFramework/Platform/DynamicLibrary.h"

#include <alsa/asoundlib.h>

namespace ZV::Platform
{

#define ZV_ALSA_FUNCTIONS(X)                                                                                 \
    X(snd_lib_error_set_handler)                                                                             \
    X(snd_seq_open)                                                                                          \
    X(snd_seq_close)                                                                                         \
    X(snd_seq_set_client_name)                                                                               \
    X(snd_seq_client_id)                                                                                     \
    X(snd_seq_create_simple_port)                                                                            \
    X(snd_seq_client_info_malloc)                                                                            \
    X(snd_seq_client_info_free)                                                                              \
    X(snd_seq_client_info_set_client)                                                                        \
    X(snd_seq_client_info_get_client)                                                                        \
    X(snd_seq_query_next_client)                                                                             \
    X(snd_seq_port_info_malloc)                                                                              \
    X(snd_seq_port_info_free)                                                                                \
    X(snd_seq_port_info_set_client)                                                                          \
    X(snd_seq_port_info_set_port)                                                                            \
    X(snd_seq_port_info_get_port)                                                                            \
    X(snd_seq_port_info_get_name)                                                                            \
    X(snd_seq_port_info_get_capability)                                                                      \
    X(snd_seq_query_next_port)                                                                               \
    X(snd_seq_get_any_port_info)                                                                             \
    X(snd_seq_connect_from)                                                                                  \
    X(snd_seq_disconnect_from)                                                                               \
    X(snd_seq_event_output_direct)                                                                           \
    X(snd_seq_event_input)                                                                                   \
    X(snd_seq_poll_descriptors_count)                                                                        \
    X(snd_seq_poll_descriptors)                                                                              \
    X(snd_midi_event_new)                                                                                    \
    X(snd_midi_event_free)                                                                                   \
    X(snd_midi_event_no_status)                                                                              \
    X(snd_midi_event_reset_encode)                                                                           \
    X(snd_midi_event_encode_byte)                                                                            \
    X(snd_midi_event_decode)

// One pointer per function, named as the library names it.
struct SAlsaFunctions
{
#define ZV_ALSA_POINTER(name) decltype(&::name) name = nullptr;
    ZV_ALSA_FUNCTIONS(ZV_ALSA_POINTER)
#undef ZV_ALSA_POINTER
};

// A loaded libasound with its functions.
class CAlsaLibrary final
{
public:
    // Loads the library of that file name through the system's library search.
    explicit CAlsaLibrary(const char* fileName);

    // The functions; null when the library or any of the functions is missing.
    const SAlsaFunctions* GetFunctions() const { return mComplete ? &mFunctions : nullptr; }

private:
    DynamicLibrary mLibrary;
    SAlsaFunctions mFunctions;
    bool mComplete = false;
};

// The system's ALSA functions, loaded by the first call (any thread) and kept to the end of the process;
// null when the system has no usable libasound, which counts as a machine without sound devices.
const SAlsaFunctions* Alsa();

} // namespace ZV::Platform

// A shared library with one known export, loaded by the dynamic-library tests.

extern "C" int ZVProbeAnswer()
{
    return 42;
}

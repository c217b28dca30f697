// Sanitizer suppressions for the GL stack, built into the test binary so
// they hold however it is run. Both cover Mesa only; our code stays checked.
//
// ThreadSanitizer: Mesa's software rasteriser (swrast_dri.so with its
// llvmpipe worker threads) is not instrumented and orders its work through
// its own fences; the reports lie wholly inside Mesa.
//
// LeakSanitizer: Mesa 22.3 allocates a buffer the first time a context
// enters selection or feedback mode and does not free it with the context:
// once per context, not per press or capture (the per-press part is checked
// by PickingTest.RepeatedPressesDoNotGrowTheHeap).

extern "C" const char* __tsan_default_suppressions()
{
    return "race:swrast_dri.so\n"
           "race:libgallium\n";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:swrast_dri.so\n";
}

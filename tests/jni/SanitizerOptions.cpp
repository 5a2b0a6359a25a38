// Under the address sanitizer the JVM needs two concessions. It uses SIGSEGV on purpose (null
// checks, safepoint polls), so the sanitizer must not take that signal; and it never frees
// much of what it allocates for itself, so leaks inside libjvm are not ours to report. Leaks
// in our own code are still reported.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    return "handle_segv=0";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n";
}
#endif

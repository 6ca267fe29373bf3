// Linked into every program of a sanitizer build (BRX_SANITIZE): the options
// each program starts with, so that a test run by CTest, by hand or by another
// test behaves alike. ASAN_OPTIONS and UBSAN_OPTIONS in the environment still
// override them.
//
// The first error ends the program with its stack. Leaks are not reported: the
// Qt and font libraries keep caches to the end of the process, which would
// fail every test that opens a window.
extern "C" const char* __asan_default_options()
{
    return "halt_on_error=1:detect_leaks=0:detect_stack_use_after_return=1:"
           "check_initialization_order=1:strict_init_order=1";
}

extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

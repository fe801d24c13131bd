// Undefined behaviour is a finding like a crash: the first report stops the run, so the input
// that caused it is kept.

extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

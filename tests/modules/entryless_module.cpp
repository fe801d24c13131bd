// A shared library that is not an application module: it has no acrxEntryPoint.

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT int someFunction() { return 42; }

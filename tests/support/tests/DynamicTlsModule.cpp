// A library loaded at run time with one thread-local variable: glibc gives each thread its block
// from malloc when the thread first touches it.
extern "C" int* dynamicTlsCounter()
{
    static thread_local int counter = 0;
    return &counter;
}

// The leak check at exit looks through the thread-local blocks of libraries loaded at run time.
// The sanitizer runtime misreads such a block when it starts 16 bytes into a page, and the check
// then dies at exit instead of reporting; every test meets that by chance on some machine unless
// the test environment turns the misreading off. Here a block is put there on purpose, so this
// run ends cleanly only in an environment that guards against it.
#include <TestMain.h>

#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

// Without the quarantine, the thread's share of it included, a freed block is the next one handed
// out for its size, so the test decides where the thread-local block goes.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
}
#endif

class TestDynamicTlsAtExit : public QObject
{
    Q_OBJECT

private slots:
    void blockSixteenBytesIntoAPageEndsCleanly();
};

void TestDynamicTlsAtExit::blockSixteenBytesIntoAPageEndsCleanly()
{
#ifndef __SANITIZE_ADDRESS__
    QSKIP("only the sanitized build checks for leaks at exit");
#else
    constexpr std::uintptr_t pageSize = 4096;
    constexpr std::uintptr_t misreadOffset = 16;
    void* module = dlopen(qPrintable(TestSupport::buildPath(QStringLiteral(DYNAMIC_TLS_MODULE))), RTLD_NOW);
    QVERIFY2(module, dlerror());
    const auto counter = reinterpret_cast<int* (*)()>(dlsym(module, "dynamicTlsCounter"));
    QVERIFY(counter);

    // The block has the size of the module's one int. One of that size starting 16 bytes into a
    // page is freed last, just before the first touch, which takes it.
    std::vector<void*> held;
    held.reserve(100000);
    void* chosen = nullptr;
    while (!chosen && held.size() < held.capacity()) {
        void* block = std::malloc(sizeof(int));
        if (reinterpret_cast<std::uintptr_t>(block) % pageSize == misreadOffset)
            chosen = block;
        else
            held.push_back(block);
    }
    for (void* block : held)
        std::free(block);
    QVERIFY(chosen);
    const auto place = reinterpret_cast<std::uintptr_t>(chosen);
    std::free(chosen);
    // The module stays loaded, so its block is still in the thread's table when the check runs.
    QCOMPARE(reinterpret_cast<std::uintptr_t>(counter()), place);
#endif
}

STRUMBRELLA_TEST_MAIN(TestDynamicTlsAtExit)
#include "tst_DynamicTlsAtExit.moc"

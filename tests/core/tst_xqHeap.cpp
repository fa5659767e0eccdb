// What a burst freed on another thread goes back to the system when asked,
// not kept by the allocator for as long as the program runs.

#include "core/xqHeap.h"

#include <QtTest>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TST_SANITIZED_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TST_SANITIZED_ALLOCATOR 1
#endif

namespace {

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

} // namespace

class tst_xqHeap : public QObject
{
    Q_OBJECT
private slots:
    void freedMemoryGoesBack();
};

// A worker's many small blocks (a flood's lines), written and freed but for
// the last, which keeps the arena from shrinking by itself: resident until
// given back, then gone.
void tst_xqHeap::freedMemoryGoesBack()
{
#if !defined(__GLIBC__) || defined(TST_SANITIZED_ALLOCATOR)
    QSKIP("the C library's own allocator only");
#else
    constexpr int Blocks = 64 * 1024;
    constexpr size_t Block = 2048; // 128 MB in all
    std::vector<std::unique_ptr<char[]>> blocks(Blocks);
    std::thread worker([&] {
        for (auto& block : blocks) {
            block.reset(new char[Block]);
            std::memset(block.get(), 'L', Block);
        }
    });
    worker.join();
    const long full = residentKiB();
    for (int i = 0; i + 1 < Blocks; ++i)
        blocks[size_t(i)].reset();
    const long freed = residentKiB();
    xqHeap::giveBack();
    const long given = residentKiB();
    QVERIFY2(full > 0, "no resident memory figure");
    QVERIFY2(freed - given > 96 * 1024, qPrintable(QStringLiteral("%1 KiB full, %2 KiB freed, %3 KiB given back")
                                                        .arg(full)
                                                        .arg(freed)
                                                        .arg(given)));
#endif
}

QTEST_GUILESS_MAIN(tst_xqHeap)
#include "tst_xqHeap.moc"

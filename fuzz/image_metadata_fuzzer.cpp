// libFuzzer entry: arbitrary bytes through the image metadata stripper; a broken rule aborts.
#include "reader_fuzz_harness.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    const QString broken = veyl::reading::fuzz::imageMetadata(QByteArrayView(data, qsizetype(size)));
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "%s\n", broken.toLocal8Bit().constData());
        std::abort();
    }
    return 0;
}

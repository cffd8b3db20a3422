#pragma once

// The C library's allocator tuned for the program's start-up and for its long
// run (glibc only; elsewhere this does nothing). What each setting gained and
// cost when it was measured is in bench/README.md (start-up).
//
// Start-up (from the first line of main until the home screen's first titles
// are drawn): the program's threads fill tens of megabytes of fresh memory -
// the QML engine and the shell's objects, the renderer's buffers, glyph caches
// and textures, decoded pictures - and each first touch of a page costs a page
// fault. So, for that phase only:
// - One arena for every thread, with large blocks taken from it rather than
//   mapped one by one, and nothing given back: a block freed (a picture's
//   decoding buffer, a glyph cache's old copy) is reused by the next one
//   instead of being unmapped and faulted in afresh.
// - The arena's next 40 MB reserved at once and advised for huge pages, so
//   that the kernel backs them with 2 MB pages: one fault instead of 512. A
//   huge page is resident as a whole, so a larger reserve costs memory.
//
// Long run:
// - Two arenas for threads made from then on: glibc gives every thread that
//   allocates (mpv's and FFmpeg's decoders, the picture decoders) an arena of
//   its own, up to eight per core, and keeps what they free.
// - Large blocks (decoded pictures, video frames, network buffers) from the
//   system and back to it when freed. A fixed threshold also stops glibc from
//   raising it after each freed block, which otherwise moves pictures onto the
//   heap where freeing them leaves holes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace malloc_tuning {

constexpr std::size_t kHugePage = 2 * 1024 * 1024;
constexpr std::size_t kStartupHugePageReserve = 40 * 1024 * 1024;
constexpr int kLargeBlock = 128 * 1024; // glibc's own defaults for the thresholds and the pad

// Grows the main heap by `bytes` now (untouched, so not resident) and advises
// that stretch for huge pages. Called on the main thread before any other
// thread exists, while large blocks come from the heap.
inline void reserveHugePageHeap(std::size_t bytes)
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    mallopt(M_TOP_PAD, int(bytes));
    void *probe = std::malloc(kHugePage); // more than the heap has left: it grows by the pad
    mallopt(M_TOP_PAD, kLargeBlock);
    const auto start = (reinterpret_cast<std::uintptr_t>(probe) + kHugePage - 1) & ~(kHugePage - 1);
    const auto brk = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Only when the block came from the heap just below the break; a heap
    // that could not grow gives the block from a mapping of its own.
    if (probe && start < brk && brk - reinterpret_cast<std::uintptr_t>(probe) <= bytes + 2 * kHugePage) {
        const auto end = brk & ~(kHugePage - 1);
        if (end > start)
            madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
    }
    std::free(probe);
#else
    (void)bytes;
#endif
}

} // namespace malloc_tuning

// First thing in main, before any thread exists.
inline void tuneMallocForStartup()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    malloc_tuning::reserveHugePageHeap(malloc_tuning::kStartupHugePageReserve);
#endif
}

// Once the start-up is over; a program with no start-up of its own (a
// benchmark) calls it first thing instead.
inline void tuneMallocForLongRun()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, malloc_tuning::kLargeBlock);
    mallopt(M_TRIM_THRESHOLD, malloc_tuning::kLargeBlock);
#endif
}

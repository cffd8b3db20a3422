#pragma once

// The C library's allocator tuned for a long-running program (glibc only;
// elsewhere this does nothing).
//
// - Two arenas, set at program start before any thread exists: glibc gives
//   every thread that allocates (mpv's and FFmpeg's decoders, the picture
//   decoders, the renderer) an arena of its own, up to eight per core, and
//   keeps what they free. With a title played after the other the process kept
//   growing by megabytes per title.
// - Large blocks (decoded pictures, video frames, network buffers) from the
//   system and back to it when freed. A fixed threshold also stops glibc from
//   raising it after each freed block, which otherwise moves pictures onto the
//   heap where freeing them leaves holes. Set once the start-up is over: during
//   it the renderer, the picture decoders and the QML engine allocate and free
//   many large blocks in quick succession, and mapping each one afresh (page
//   faults, then unmapping with a TLB flush on every core) made the first home
//   frame about 150 ms later.

#if defined(__linux__)
#include <malloc.h>
#endif

inline void limitMallocArenas()
{
#if defined(__GLIBC__) && defined(M_ARENA_MAX)
    mallopt(M_ARENA_MAX, 2);
#endif
}

inline void mapLargeMallocBlocks()
{
#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

// Both at once, for a program (or benchmark) with no start-up of its own to
// wait for.
inline void tuneMallocAtStart()
{
    limitMallocArenas();
    mapLargeMallocBlocks();
}

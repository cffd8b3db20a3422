#pragma once

// The C library's allocator tuned at program start, before any thread exists
// (glibc only; elsewhere this does nothing).
//
// - Two arenas: glibc gives every thread that allocates (mpv's and FFmpeg's
//   decoders, the picture decoders, the renderer) an arena of its own, up to
//   eight per core, and keeps what they free. With a title played after the
//   other the process kept growing by megabytes per title.
// - Large blocks (decoded pictures, video frames, network buffers) from the
//   system and back to it when freed. A fixed threshold also stops glibc from
//   raising it after each freed block, which otherwise moves pictures onto the
//   heap where freeing them leaves holes.

#if defined(__linux__)
#include <malloc.h>
#endif

inline void tuneMallocAtStart()
{
#if defined(__GLIBC__) && defined(M_ARENA_MAX) && defined(M_MMAP_THRESHOLD)
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

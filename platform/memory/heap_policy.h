#pragma once
// How the C library's allocator treats the player's heap.

namespace memory {

// Blocks of kLargeBlockBytes and more get pages of their own, handed back to
// the system when freed. Left alone, the allocator raises that bound to the
// largest block freed so far, so the pictures drawn at start-up (window
// icons, theme images) are afterwards carved from the heap, and the heap
// keeps their pages for the life of the process. Call before any thread
// starts.
void keepLargeBlocksOffTheHeap();

inline constexpr int kLargeBlockBytes = 128 * 1024;

} // namespace memory

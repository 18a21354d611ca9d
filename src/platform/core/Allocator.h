#pragma once
// Sets the C library's allocator up for a game that frees and allocates
// megabytes every frame (draw lists, vertex buffers, save texts): memory at
// the top of the heap is kept instead of being handed back to the system and
// asked for again each frame, which cost a system call and fresh zeroed pages
// dozens of times a frame. Call once, early in main.
namespace octo {

void TuneAllocator();

} // namespace octo

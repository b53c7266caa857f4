#pragma once

// What the allocator does with the memory the program frees. It keeps freed
// pages for reuse and returns them to the system only later, when their part
// of the heap is next worked on: after a huge window (the renderer's buffers,
// the pictures for its scale: gigabytes) tens of megabytes would stay with
// the game at any later size. While a window is huge and just after, freed
// memory goes back at once; that costs some time on every free, so it is
// not the rule.
void returnFreedMemoryAtOnce(bool atOnce);

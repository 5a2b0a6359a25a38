#pragma once
// Process-wide allocator settings for the players, called first thing in main().

namespace shared {

// Gives every buffer of 128 KiB or more (decoded pictures, asset files being read) a mapping
// of its own, returned to the system when freed. glibc otherwise raises that threshold each
// time such a buffer is freed, after which pictures decoded on every scene switch come from
// the heap and leave it fragmented: resident memory then climbs with every switch although
// nothing leaks. Does nothing on other C libraries.
void keepLargeBuffersOutOfTheHeap();

// Gives the heap's wholly free pages back to the system. Blocks freed between blocks still in
// use (decoded sounds, a driver's per-draw buffers) otherwise stay resident until reused. The
// desktop player calls it about once a second. Does nothing on other C libraries.
void returnFreeHeapPages();

}  // namespace shared

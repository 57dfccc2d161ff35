#pragma once

#include <cstddef>
#include <malloc.h>

// The bytes the heap has handed out. Large blocks (a long list's array) are mapped apart from the
// heap's arena: both count.
inline size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

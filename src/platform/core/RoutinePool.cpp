/*
 * Recycles memory blocks through thread-local free lists, one per size class, so no locking is
 * needed. Allocate pops the head of a list and Release pushes onto it, both working out the class
 * from the size by the same rule, which is why the two sizes must agree. Requests above the
 * largest class, and calls made after the thread's lists are gone, go to the heap.
 */
#include "platform/core/RoutinePool.h"

#include <new>

namespace platform {

namespace {

constexpr size_t kClasses = RoutinePool::kLargestClass / RoutinePool::kGranule;

// The link sits inside the free block itself, so the lists need no memory of their own.
struct FreeBlock {
    FreeBlock* next;
};

// Class index of a size, kClasses above the largest class.
size_t ClassOf(size_t size) {
    if (size > RoutinePool::kLargestClass) return kClasses;
    // Sizes 1 to 64 give class 0, 65 gives 64 / 64 = 1 and 1024 gives 15. Zero is handled apart
    // because size - 1 would wrap around.
    return size == 0 ? 0 : (size - 1) / RoutinePool::kGranule;
}

size_t ClassBytes(size_t index) {
    return (index + 1) * RoutinePool::kGranule;
}

struct Lists {
    FreeBlock* heads[kClasses] = {};
    size_t counts[kClasses] = {};
    size_t retained = 0;
    int64_t heapAllocations = 0;

    ~Lists();
};

// Set once this thread's lists are gone: frames released by destructors that run after them
// (objects of static storage, destroyed after the thread's own) go straight to the heap.
thread_local bool tListsGone = false;
thread_local Lists tLists;

Lists::~Lists() {
    for (FreeBlock*& head : heads) {
        while (head) {
            // Read before the delete, since the link lives in the block being freed.
            FreeBlock* next = head->next;
            ::operator delete(static_cast<void*>(head));
            head = next;
        }
    }
    tListsGone = true;
}

}  // namespace

void* RoutinePool::Allocate(size_t size) {
    const size_t index = ClassOf(size);
    if (index == kClasses || tListsGone) {
        if (!tListsGone) ++tLists.heapAllocations;
        return ::operator new(size);
    }
    Lists& lists = tLists;
    if (FreeBlock* block = lists.heads[index]) {
        lists.heads[index] = block->next;
        --lists.counts[index];
        lists.retained -= ClassBytes(index);
        return block;
    }
    ++lists.heapAllocations;
    // Takes the whole class size, so that the block can later serve any size of its class: a
    // request for 70 bytes gets 128.
    return ::operator new(ClassBytes(index));
}

void RoutinePool::Release(void* block, size_t size) noexcept {
    if (!block) return;
    const size_t index = ClassOf(size);
    if (index == kClasses) {
        ::operator delete(block);
        return;
    }
    if (tListsGone) {
        ::operator delete(block);
        return;
    }
    Lists& lists = tLists;
    const size_t bytes = ClassBytes(index);
    // The limit covers the lists of all classes together. A block that reaches it exactly is still
    // kept.
    if (lists.retained + bytes > kRetainedBytes) {
        ::operator delete(block);
        return;
    }
    lists.heads[index] = ::new (block) FreeBlock{lists.heads[index]};
    ++lists.counts[index];
    lists.retained += bytes;
}

size_t RoutinePool::FreeBlocks(size_t size) {
    const size_t index = ClassOf(size);
    return index == kClasses || tListsGone ? 0 : tLists.counts[index];
}

size_t RoutinePool::RetainedBytes() {
    return tListsGone ? 0 : tLists.retained;
}

int64_t RoutinePool::HeapAllocations() {
    return tListsGone ? 0 : tLists.heapAllocations;
}

}  // namespace platform

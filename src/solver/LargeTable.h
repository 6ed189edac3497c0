// SPDX-License-Identifier: MIT
// Storage for the search's large hash tables. Their look-ups land anywhere in many megabytes, so
// with ordinary pages nearly every one also misses the address translation cache; where the
// system offers huge pages on request, the tables ask for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace brimlow::solver {

template <typename T>
struct LargeTableAllocator {
    using value_type = T;
    static constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;

    LargeTableAllocator() = default;
    template <typename U>
    LargeTableAllocator(const LargeTableAllocator<U>&) {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
#if defined(__linux__)
        if (bytes >= HUGE_PAGE) {
            // Aligned and asked for before the memory is first touched, so it is mapped in
            // huge pages from the start.
            const std::size_t rounded = (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
            void* p = std::aligned_alloc(HUGE_PAGE, rounded);
            if (!p) throw std::bad_alloc();
            madvise(p, rounded, MADV_HUGEPAGE);
            return static_cast<T*>(p);
        }
#endif
        return std::allocator<T>().allocate(n);
    }

    void deallocate(T* p, std::size_t n) {
#if defined(__linux__)
        if (n * sizeof(T) >= HUGE_PAGE) {
            std::free(p);
            return;
        }
#endif
        std::allocator<T>().deallocate(p, n);
    }

    template <typename U>
    bool operator==(const LargeTableAllocator<U>&) const {
        return true;
    }
};

using LargeTable = std::vector<std::uint64_t, LargeTableAllocator<std::uint64_t>>;

}  // namespace brimlow::solver

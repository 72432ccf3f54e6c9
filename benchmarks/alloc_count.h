#pragma once
// Counts every heap allocation of the program: the global operators are
// replaced by the one file that includes this header with ALLOC_COUNT_DEFINE.
#include <cstddef>
#include <cstdlib>
#include <new>

inline long& allocation_count() {
  static long n = 0;
  return n;
}

#if defined(ALLOC_COUNT_DEFINE)
void* operator new(std::size_t n) {
  ++allocation_count();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++allocation_count();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif

#pragma once
// Memory for the objects and components of one class, handed out from chunks
// in order: things made one after another (a level's prey and their
// components) lie side by side, so the frame's walks over them read memory in
// order instead of jumping around the heap. Sanitizer builds take the global
// heap instead, so that a use after free is still caught.
#include <cstddef>
#include <mutex>
#include <new>

#include <boost/pool/singleton_pool.hpp>

namespace engine {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kPooledObjects = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
inline constexpr bool kPooledObjects = false;
#else
inline constexpr bool kPooledObjects = true;
#endif
#else
inline constexpr bool kPooledObjects = true;
#endif

template <class T>
class ObjectPool {
public:
    // A class that derives from T without a pool of its own has another size:
    // it takes the global heap, and gives its memory back there.
    static void* Allocate(std::size_t size) {
        if (!Pooled(size)) return ::operator new(size);
        void* p = Pool::malloc();
        if (!p) throw std::bad_alloc();
        return p;
    }
    static void Free(void* p, std::size_t size) {
        if (!p) return;
        if (!Pooled(size)) {
            ::operator delete(p);  // unsized: not every compiler declares the sized form
            return;
        }
        Pool::free(p);
    }

private:
    struct Tag {};
    // Chunks of 256 blocks to start with, each twice the last up to 1024, so
    // that a big level wastes at most one part-used chunk per class. The pool
    // is never destroyed: an object may outlive every static (a component
    // freed by a static engine at exit).
    using Pool = boost::singleton_pool<Tag, sizeof(T), boost::default_user_allocator_new_delete, std::mutex, 256, 1024>;
    static bool Pooled(std::size_t size) {
        return kPooledObjects && size == sizeof(T) && alignof(T) <= alignof(void*);
    }
};

// Gives a class its own pool: put it in the class body.
#define ENGINE_POOLED(T)                                                                                    \
public:                                                                                                     \
    static void* operator new(std::size_t size) { return ::engine::ObjectPool<T>::Allocate(size); }         \
    static void operator delete(void* p, std::size_t size) { ::engine::ObjectPool<T>::Free(p, size); }      \
                                                                                                            \
private:

} // namespace engine

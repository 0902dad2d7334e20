// SPDX-License-Identifier: MIT
// The heap refused to a student's module, however C or C++ asks it for a
// block: linked with the linker's --wrap for each name below, every call the
// module makes gets no memory (a null pointer, or std::bad_alloc from the
// throwing forms of operator new). Calls made inside the C and C++ runtimes
// are not the module's and reach the real heap.
#include <cerrno>
#include <cstddef>
#include <new>

// The linker's --wrap option fixes these names.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
extern "C" {

void *__wrap_malloc(size_t)
{
    return nullptr;
}

void *__wrap_calloc(size_t, size_t)
{
    return nullptr;
}

void *__wrap_realloc(void *, size_t)
{
    return nullptr;
}

void *__wrap_reallocarray(void *, size_t, size_t)
{
    return nullptr;
}

void *__wrap_aligned_alloc(size_t, size_t)
{
    return nullptr;
}

void *__wrap_memalign(size_t, size_t)
{
    return nullptr;
}

void *__wrap_valloc(size_t)
{
    return nullptr;
}

void *__wrap_pvalloc(size_t)
{
    return nullptr;
}

int __wrap_posix_memalign(void **, size_t, size_t)
{
    return ENOMEM;
}

// operator new and new[]: plain, aligned, and each with std::nothrow.
void *__wrap__Znwm(size_t)
{
    throw std::bad_alloc();
}

void *__wrap__Znam(size_t)
{
    throw std::bad_alloc();
}

void *__wrap__ZnwmSt11align_val_t(size_t, std::align_val_t)
{
    throw std::bad_alloc();
}

void *__wrap__ZnamSt11align_val_t(size_t, std::align_val_t)
{
    throw std::bad_alloc();
}

void *__wrap__ZnwmRKSt9nothrow_t(size_t, const std::nothrow_t &) noexcept
{
    return nullptr;
}

void *__wrap__ZnamRKSt9nothrow_t(size_t, const std::nothrow_t &) noexcept
{
    return nullptr;
}

void *__wrap__ZnwmSt11align_val_tRKSt9nothrow_t(size_t, std::align_val_t, const std::nothrow_t &) noexcept
{
    return nullptr;
}

void *__wrap__ZnamSt11align_val_tRKSt9nothrow_t(size_t, std::align_val_t, const std::nothrow_t &) noexcept
{
    return nullptr;
}
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

// The C library keeps the heap of a program's first thread, its main arena, apart from the arenas
// it gives other threads. The window and all of the program's own code run on the first thread;
// Qt's painting starts helper threads of its own, as many as the timing of the run makes it need,
// and each keeps some memory in its arena. The main arena's figure leaves those out.

// Whether malloc() is the C library's: AddressSanitizer brings an allocator of its own, and the
// C library's arenas then hold next to nothing of the program's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCLibraryAllocates = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCLibraryAllocates = false;
#else
constexpr bool kCLibraryAllocates = true;
#endif
#else
constexpr bool kCLibraryAllocates = true;
#endif

// The bytes in use in the main arena (allocated and not freed, by the C library's count), read
// from malloc_info(); nothing when the report cannot be read.
std::optional<long long> MainArenaBytesInUse();

// The same figure from a report written by malloc_info(): the first heap's size taken from the
// system, less its free blocks (those in the fast bins and the rest).
std::optional<long long> MainArenaBytesInUse(std::string_view report);

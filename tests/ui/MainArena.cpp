// SPDX-License-Identifier: MIT
#include "tests/ui/MainArena.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string>

namespace {

// The number in `attribute="…"` of the first element that starts with `element`.
std::optional<long long> Attribute(std::string_view text, std::string_view element,
                                   std::string_view attribute) {
    const std::size_t start = text.find(element);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view tag = text.substr(start, text.find('>', start) - start);
    const std::string key = " " + std::string(attribute) + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view digits = tag.substr(at + key.size());
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end == digits.data() || *end != '"') {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<long long> MainArenaBytesInUse(std::string_view report) {
    // The report lists the main arena first, as heap 0, then the other threads' arenas and then
    // totals over all of them, under the same element names.
    constexpr std::string_view kFirstHeap = "<heap nr=\"0\">";
    const std::size_t start = report.find(kFirstHeap);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t end = report.find("</heap>", start);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view heap = report.substr(start, end - start);
    const auto taken = Attribute(heap, "<system type=\"current\"", "size");
    const auto fast = Attribute(heap, "<total type=\"fast\"", "size");
    const auto rest = Attribute(heap, "<total type=\"rest\"", "size");
    if (!taken || !fast || !rest || *fast + *rest > *taken) {
        return std::nullopt;
    }
    return *taken - *fast - *rest;
}

std::optional<long long> MainArenaBytesInUse() {
    char* text = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    if (out == nullptr) {
        return std::nullopt;
    }
    const bool written = malloc_info(0, out) == 0;
    const bool closed = std::fclose(out) == 0;
    std::optional<long long> bytes;
    if (written && closed) {
        bytes = MainArenaBytesInUse(std::string_view(text, size));
    }
    std::free(text);
    return bytes;
}

// SPDX-License-Identifier: MIT
#include "tests/ui/MainArena.h"

#include <cstdio>
#include <cstdlib>
#include <malloc.h>

#include <QByteArray>
#include <QXmlStreamReader>

namespace {

// The whole number in the element's attribute, if it has one.
std::optional<long long> SizeOf(const QXmlStreamReader& xml) {
    bool ok = false;
    const long long size = xml.attributes().value(QStringLiteral("size")).toLongLong(&ok);
    return ok ? std::optional<long long>(size) : std::nullopt;
}

} // namespace

std::optional<long long> MainArenaBytesInUse(std::string_view report) {
    // The report lists the main arena first, as heap 0, then the other threads' arenas and then
    // totals over all of them, under the same element names: only what heap 0 holds counts.
    QXmlStreamReader xml(
        QByteArray::fromRawData(report.data(), static_cast<qsizetype>(report.size())));
    std::optional<long long> taken;
    std::optional<long long> fast;
    std::optional<long long> rest;
    int heapDepth = 0; // the depth of heap 0's element while inside it, else 0
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (depth-- == heapDepth) {
                // Heap 0 is read whole.
                if (!taken || !fast || !rest || *fast + *rest > *taken) {
                    return std::nullopt;
                }
                return *taken - *fast - *rest;
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        ++depth;
        const QStringView name = xml.name();
        const QStringView type = xml.attributes().value(QStringLiteral("type"));
        if (heapDepth == 0) {
            if (name == u"heap" && xml.attributes().value(QStringLiteral("nr")) == u"0") {
                heapDepth = depth;
            }
        } else if (name == u"system" && type == u"current") {
            taken = SizeOf(xml);
        } else if (name == u"total" && type == u"fast") {
            fast = SizeOf(xml);
        } else if (name == u"total" && type == u"rest") {
            rest = SizeOf(xml);
        }
    }
    // No heap 0, or a report cut off or not well formed before heap 0 ended.
    return std::nullopt;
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

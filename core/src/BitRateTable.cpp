// SPDX-License-Identifier: MIT
#include "core/BitRateTable.h"

#include <cstddef>
#include <initializer_list>

namespace nvr::core {

// Columns: 30, 25, 15, 12, 7, 6, 3, 2 and 1 frames per second.
const BitRateTable BitRatesUpTo8Channels = {{
    // Highest
    {{
        {9600, 9600, 4800, 4800, 2512, 2512, 2112, 1845, 1637}, // 1920x1080
        {4500, 4500, 2262, 2262, 1387, 1387, 0, 0, 1200},       // 1280x720
        {3200, 3200, 1600, 1600, 1024, 1024, 1024, 1024, 1024}, // 640x352
        {2000, 2000, 1024, 1024, 1024, 1024, 0, 0, 1024},       // 640x480
        {2200, 2200, 1312, 1312, 1024, 1024, 0, 0, 1024},       // 704x480
    }},
    // High
    {{
        {8200, 8200, 4100, 4100, 2212, 2212, 1872, 1645, 1300}, // 1920x1080
        {4500, 4500, 2262, 2262, 1387, 1387, 0, 0, 1200},       // 1280x720
        {2800, 2800, 1400, 1400, 1024, 1024, 1024, 1024, 1024}, // 640x352
        {2000, 2000, 1024, 1024, 1024, 1024, 0, 0, 1024},       // 640x480
        {2200, 2200, 1212, 1212, 1024, 1024, 0, 0, 1024},       // 704x480
    }},
    // Standard
    {{
        {6800, 6800, 3400, 3400, 1912, 1912, 1632, 1445, 1200}, // 1920x1080
        {4500, 4500, 2262, 2262, 1387, 1387, 0, 0, 1200},       // 1280x720
        {2400, 2400, 1200, 1200, 1024, 1024, 1024, 1024, 1024}, // 640x352
        {2000, 2000, 1024, 1024, 1024, 1024, 0, 0, 1024},       // 640x480
        {2200, 2200, 1112, 1112, 1024, 1024, 0, 0, 1024},       // 704x480
    }},
    // Low
    {{
        {5400, 5400, 2712, 2712, 1612, 1612, 1392, 1245, 1100}, // 1920x1080
        {4500, 4500, 2262, 2262, 1387, 1387, 0, 0, 1200},       // 1280x720
        {2000, 2000, 1024, 1024, 1024, 1024, 1024, 1024, 1024}, // 640x352
        {2000, 2000, 1024, 1024, 1024, 1024, 0, 0, 1024},       // 640x480
        {2200, 2200, 1024, 1024, 1024, 1024, 0, 0, 1024},       // 704x480
    }},
    // Lowest
    {{
        {4000, 4000, 2112, 2112, 1312, 1312, 1152, 1045, 1024}, // 1920x1080
        {4500, 4500, 2262, 2262, 1387, 1387, 0, 0, 1200},       // 1280x720
        {1600, 1600, 1024, 1024, 1024, 1024, 1024, 1024, 1024}, // 640x352
        {2000, 2000, 1024, 1024, 1024, 1024, 0, 0, 1024},       // 640x480
        {2200, 2200, 1024, 1024, 1024, 1024, 0, 0, 1024},       // 704x480
    }},
}};

const BitRateTable BitRatesOver8Channels = {{
    // Highest
    {{
        {6200, 6200, 2600, 2600, 1512, 1512, 1312, 1179, 1024}, // 1920x1080
        {4500, 4500, 2262, 2262, 1387, 1387, 0, 0, 1200},       // 1280x720
        {3200, 3200, 1600, 1600, 1024, 1024, 1024, 1024, 1024}, // 640x352
        {2000, 2000, 1024, 1024, 1024, 1024, 0, 0, 1024},       // 640x480
        {2200, 2200, 1312, 1312, 1024, 1024, 0, 0, 1024},       // 704x480
    }},
    // High
    {{
        {4100, 4100, 2050, 2050, 1262, 1262, 1112, 1024, 1024}, // 1920x1080
        {4500, 4500, 2262, 2262, 1387, 1387, 0, 0, 1200},       // 1280x720
        {2800, 2800, 1400, 1400, 1024, 1024, 1024, 1024, 1024}, // 640x352
        {2000, 2000, 1024, 1024, 1024, 1024, 0, 0, 1024},       // 640x480
        {2200, 2200, 1212, 1212, 1024, 1024, 0, 0, 1024},       // 704x480
    }},
    // Standard
    {{
        {3200, 3200, 1612, 1612, 1052, 1052, 1024, 1024, 1024}, // 1920x1080
        {4500, 4500, 2262, 2262, 1387, 1387, 0, 0, 1200},       // 1280x720
        {2400, 2400, 1200, 1200, 1024, 1024, 1024, 1024, 1024}, // 640x352
        {2000, 2000, 1024, 1024, 1024, 1024, 0, 0, 1024},       // 640x480
        {2200, 2200, 1112, 1112, 1024, 1024, 0, 0, 1024},       // 704x480
    }},
    // Low
    {{
        {2500, 2500, 1312, 1312, 1024, 1024, 1024, 1024, 1024}, // 1920x1080
        {4500, 4500, 2262, 2262, 1387, 1387, 0, 0, 1200},       // 1280x720
        {2000, 2000, 1024, 1024, 1024, 1024, 1024, 1024, 1024}, // 640x352
        {2000, 2000, 1024, 1024, 1024, 1024, 0, 0, 1024},       // 640x480
        {2200, 2200, 1024, 1024, 1024, 1024, 0, 0, 1024},       // 704x480
    }},
    // Lowest
    {{
        {1800, 1800, 1024, 1024, 1024, 1024, 1024, 1024, 1024}, // 1920x1080
        {4500, 4500, 2262, 2262, 1387, 1387, 0, 0, 1200},       // 1280x720
        {1600, 1600, 1024, 1024, 1024, 1024, 1024, 1024, 1024}, // 640x352
        {2000, 2000, 1024, 1024, 1024, 1024, 0, 0, 1024},       // 640x480
        {2200, 2200, 1024, 1024, 1024, 1024, 0, 0, 1024},       // 704x480
    }},
}};

const BitRateTable& SelectBitRateTable(int channelCount) {
    return channelCount > 8 ? BitRatesOver8Channels : BitRatesUpTo8Channels;
}

namespace {

bool IsInRange(int index, int count) {
    return index >= 0 && index < count;
}

// The entry of one table, 0 for indices outside their ranges.
double EntryOf(const BitRateTable& table, QualityIndex quality, ResolutionIndex resolution,
               FrameRateIndex frameRate) {
    const int q = static_cast<int>(quality);
    const int r = static_cast<int>(resolution);
    const int f = static_cast<int>(frameRate);
    if (!IsInRange(q, kQualityCount) || !IsInRange(r, kResolutionCount) ||
        !IsInRange(f, kFrameRateCount)) {
        return 0.0;
    }
    return table[static_cast<std::size_t>(q)][static_cast<std::size_t>(r)]
                [static_cast<std::size_t>(f)];
}

} // namespace

double BitRateKbps(int channelCount, QualityIndex quality, ResolutionIndex resolution,
                   FrameRateIndex frameRate) {
    return EntryOf(SelectBitRateTable(channelCount), quality, resolution, frameRate);
}

bool IsFrameRateOffered(ResolutionIndex resolution, FrameRateIndex frameRate) {
    for (const BitRateTable* table : {&BitRatesUpTo8Channels, &BitRatesOver8Channels}) {
        for (int q = 0; q < kQualityCount; ++q) {
            if (EntryOf(*table, QualityIndex{q}, resolution, frameRate) == 0.0) {
                return false;
            }
        }
    }
    return true;
}

} // namespace nvr::core

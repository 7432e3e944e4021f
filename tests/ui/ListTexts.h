// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

// The entries the window's lists must offer, in their order, written down once for the tests and
// apart from the program's own tables, so that a slip in either shows.
namespace ListTexts {

inline const QStringList Resolutions = {"1920x1080", "1280x720", "640x352", "640x480", "704x480"};
inline const QStringList Qualities = {"Highest", "High", "Standard", "Low", "Lowest"};
inline const QStringList Audio = {"OFF", "ON"};
// Every frame rate; its position is the rate's index in the bit-rate tables.
inline const QStringList FullFrameRates = {"30", "25", "15", "12", "7", "6", "3", "2", "1"};
// At 1280x720, 640x480 and 704x480: without 3 and 2 frames per second.
inline const QStringList ShortFrameRates = {"30", "25", "15", "12", "7", "6", "1"};
inline const QStringList DiskSizes = {"160 GB", "250 GB", "320 GB", "500 GB", "750 GB",
                                      "1 TB",   "1.5 TB", "2 TB",   "3 TB",   "4 TB",
                                      "6 TB",   "8 TB",   "10 TB"};

} // namespace ListTexts

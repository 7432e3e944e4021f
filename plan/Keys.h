// SPDX-License-Identifier: MIT
#pragma once

#include <array>

// The keys of plan files, which are also the long names of nvr-estimate's options and the fields
// faults are placed at: read, written, offered and documented from this one list.
namespace nvr::plan::keys {

inline constexpr char kSchema[] = "$schema";
inline constexpr char kVersion[] = "version";
inline constexpr char kRecorders[] = "recorders";

inline constexpr char kName[] = "name";
inline constexpr char kChannels[] = "channels";
inline constexpr char kCameras[] = "cameras";
inline constexpr char kDisk[] = "disk";
inline constexpr char kDisks[] = "disks";
inline constexpr char kLayout[] = "layout";
inline constexpr char kRetentionDays[] = "retention-days";

inline constexpr char kEnabled[] = "enabled";
inline constexpr char kResolution[] = "resolution";
inline constexpr char kQuality[] = "quality";
inline constexpr char kFrameRate[] = "frame-rate";
inline constexpr char kAudio[] = "audio";
inline constexpr char kHoursPerDay[] = "hours-per-day";

// The keys each object of a plan file takes.
inline constexpr std::array kTopKeys{kSchema, kVersion, kRecorders};
// A camera's settings, which a recorder may also give for all its cameras.
inline constexpr std::array kCameraSettingKeys{kResolution, kQuality, kFrameRate, kAudio,
                                               kHoursPerDay};
inline constexpr std::array kRecorderKeys{kName,      kChannels, kResolution,    kQuality,
                                          kFrameRate, kAudio,    kHoursPerDay,   kDisk,
                                          kDisks,     kLayout,   kRetentionDays, kCameras};
inline constexpr std::array kCameraKeys{kName,      kEnabled, kResolution, kQuality,
                                        kFrameRate, kAudio,   kHoursPerDay};

} // namespace nvr::plan::keys

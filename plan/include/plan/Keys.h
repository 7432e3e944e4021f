// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>

// The keys of plan files, which are also the long names of nvr-estimate's options and the fields
// faults are placed at: read, written, offered and documented from this one list.
namespace nvr::plan::keys {

inline constexpr char kSchema[] = "$schema";
inline constexpr char kVersion[] = "version";
inline constexpr char kRecorders[] = "recorders";
inline constexpr char kCapacityRule[] = "capacity-rule";

inline constexpr char kName[] = "name";
inline constexpr char kChannels[] = "channels";
inline constexpr char kCameras[] = "cameras";
inline constexpr char kDisk[] = "disk";
inline constexpr char kDisks[] = "disks";
inline constexpr char kLayout[] = "layout";
inline constexpr char kRetentionDays[] = "retention-days";
inline constexpr char kGroups[] = "groups";
inline constexpr char kHotSpares[] = "hot-spares";
inline constexpr char kReservePercent[] = "reserve-percent";
inline constexpr char kReserveGB[] = "reserve-gb";
inline constexpr char kRetentionMarginPercent[] = "retention-margin-percent";
inline constexpr char kLimits[] = "limits";
// "preset": the name of the recorder or camera preset the settings were copied from.
inline constexpr char kPreset[] = "preset";
// The option that copies a camera preset; "--preset" copies the recorder's.
inline constexpr char kCameraPresetOption[] = "camera-preset";

// The keys of a recorder's limits.
inline constexpr char kLimitCameras[] = "cameras";
inline constexpr char kIncomingMbps[] = "incoming-mbps";
inline constexpr char kBays[] = "bays";
inline constexpr char kLargestDisk[] = "largest-disk";

inline constexpr char kEnabled[] = "enabled";
inline constexpr char kResolution[] = "resolution";
inline constexpr char kQuality[] = "quality";
inline constexpr char kFrameRate[] = "frame-rate";
inline constexpr char kAudio[] = "audio";
inline constexpr char kHoursPerDay[] = "hours-per-day";
inline constexpr char kSource[] = "source";
inline constexpr char kBitRate[] = "bit-rate";
inline constexpr char kPeakBitRate[] = "peak-bit-rate";
inline constexpr char kCodec[] = "codec";
inline constexpr char kScene[] = "scene";
inline constexpr char kRecording[] = "recording";
inline constexpr char kMotion[] = "motion";
inline constexpr char kSchedule[] = "schedule";
inline constexpr char kSecondStream[] = "second-stream";
// The product a camera is, as its maker sells it ("4 MP dome"): free text, shown beside its name.
inline constexpr char kModelName[] = "model-name";

// A camera's "motion".
inline constexpr char kActivityPercent[] = "activity-percent";
inline constexpr char kPreRecordSeconds[] = "pre-record-seconds";
inline constexpr char kPostRecordSeconds[] = "post-record-seconds";
inline constexpr char kEventsPerHour[] = "events-per-hour";
// A block of a camera's "schedule".
inline constexpr char kDays[] = "days";
inline constexpr char kFrom[] = "from";
inline constexpr char kTo[] = "to";
inline constexpr char kMode[] = "mode";

// The plan's "model": the estimate's factors.
inline constexpr char kModel[] = "model";
inline constexpr char kReferenceBitRate[] = "reference-bit-rate";
inline constexpr char kPixelExponent[] = "pixel-exponent";
inline constexpr char kPeakFactor[] = "peak-factor";

// The plan's "network": its links, switches and viewers.
inline constexpr char kNetwork[] = "network";
inline constexpr char kOverheadPercent[] = "overhead-percent";
inline constexpr char kUtilisationPercent[] = "utilisation-percent";
inline constexpr char kUplinks[] = "uplinks";
inline constexpr char kSwitches[] = "switches";
inline constexpr char kViewing[] = "viewing";
// A link: a site's uplink or a switch.
inline constexpr char kCapacity[] = "capacity";
inline constexpr char kBehind[] = "behind";
inline constexpr char kPoeBudget[] = "poe-budget";
inline constexpr char kPoeStandard[] = "poe-standard";
inline constexpr char kPrice[] = "price";
// A switch's group of cameras.
inline constexpr char kRecorder[] = "recorder";
inline constexpr char kPoeClass[] = "poe-class";
inline constexpr char kPoeWatts[] = "poe-watts";
// People watching.
inline constexpr char kAt[] = "at";
inline constexpr char kViewers[] = "viewers";
inline constexpr char kCamerasWatched[] = "cameras-watched";
inline constexpr char kStream[] = "stream";
inline constexpr char kPlaybackMbps[] = "playback-mbps";
inline constexpr char kRemoteMbps[] = "remote-mbps";
// The plan's "prices" and "project".
inline constexpr char kPrices[] = "prices";
inline constexpr char kCurrency[] = "currency";
inline constexpr char kCamera[] = "camera";
inline constexpr char kSwitch[] = "switch";
inline constexpr char kProject[] = "project";
inline constexpr char kCustomer[] = "customer";
inline constexpr char kInstaller[] = "installer";

// The keys each object of a plan file takes.
inline constexpr std::array kTopKeys{kSchema,    kVersion, kCapacityRule, kModel,
                                     kRecorders, kNetwork, kPrices,       kProject};
// A camera's settings, which a recorder may also give for all its cameras.
inline constexpr std::array kCameraSettingKeys{
    kResolution, kQuality, kFrameRate,   kAudio,        kHoursPerDay,
    kSource,     kBitRate, kPeakBitRate, kCodec,        kScene,
    kRecording,  kMotion,  kSchedule,    kSecondStream, kModelName};
inline constexpr std::array kRecorderKeys{kName,           kChannels,
                                          kResolution,     kQuality,
                                          kFrameRate,      kAudio,
                                          kHoursPerDay,    kSource,
                                          kBitRate,        kPeakBitRate,
                                          kCodec,          kScene,
                                          kRecording,      kMotion,
                                          kSchedule,       kSecondStream,
                                          kModelName,      kDisk,
                                          kDisks,          kLayout,
                                          kGroups,         kHotSpares,
                                          kReservePercent, kReserveGB,
                                          kRetentionDays,  kRetentionMarginPercent,
                                          kLimits,         kPreset,
                                          kCameras};
inline constexpr std::array kLimitKeys{kLimitCameras, kIncomingMbps, kBays, kLargestDisk};
inline constexpr std::array kCameraKeys{
    kName,        kEnabled, kResolution, kQuality,      kFrameRate, kAudio,
    kHoursPerDay, kSource,  kBitRate,    kPeakBitRate,  kCodec,     kScene,
    kRecording,   kMotion,  kSchedule,   kSecondStream, kModelName, kPreset};
inline constexpr std::array kMotionKeys{kActivityPercent, kPreRecordSeconds, kPostRecordSeconds,
                                        kEventsPerHour};
inline constexpr std::array kBlockKeys{kDays, kFrom, kTo, kMode};
inline constexpr std::array kStreamKeys{kSource, kResolution, kQuality, kFrameRate,
                                        kCodec,  kScene,      kBitRate, kPeakBitRate};
inline constexpr std::array kModelKeys{
    kReferenceBitRate, kPixelExponent, kPeakFactor, kCodec, kScene, kQuality};

inline constexpr std::array kNetworkKeys{kOverheadPercent, kUtilisationPercent, kUplinks, kSwitches,
                                         kViewing};
inline constexpr std::array kUplinkKeys{kName, kCapacity, kBehind};
inline constexpr std::array kSwitchKeys{kName,        kCapacity, kBehind, kPoeBudget,
                                        kPoeStandard, kCameras,  kPrice};
inline constexpr std::array kCameraGroupKeys{kRecorder, kCameras, kPoeClass, kPoeWatts};
inline constexpr std::array kViewingKeys{kName,           kAt,     kRecorder,     kViewers,
                                         kCamerasWatched, kStream, kPlaybackMbps, kRemoteMbps};
inline constexpr std::array kPriceKeys{kCurrency, kCamera, kRecorder, kDisk, kSwitch};
inline constexpr std::array kProjectKeys{kName, kCustomer, kInstaller};

// The field a limit's fault is placed at: "limits.bays".
inline std::string LimitField(std::string_view key) {
    return std::string(kLimits) + "." + std::string(key);
}

} // namespace nvr::plan::keys

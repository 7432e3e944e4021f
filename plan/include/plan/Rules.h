// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

#include "plan/Plan.h"
#include "plan/RecordingTime.h"
#include "plan/StreamRate.h"

// The plan's rules that a field, an option and a report each need as they are: ranges and steps
// of its numbers, the channel counts, the names shown for unnamed recorders and cameras, and the
// units of its figures. Every program asks here instead of writing them again.
namespace nvr::plan {

// The values a number of the plan takes, and the change of one arrow press on it.
struct NumberRange {
    double minimum = 0.0;
    double maximum = 0.0;
    double step = 1.0;
};

// Hours a day a camera records: a whole day at most.
inline constexpr NumberRange kHoursPerDayRange{0.0, 24.0, 1.0};
// A retention target in days: more than the minimum (which is excluded), a century at most, which
// keeps every capacity needed within 64 bits.
inline constexpr NumberRange kRetentionDaysRange{0.0, 36500.0, 1.0};

// The reserve kept free of recordings: a share of the usable capacity and GB of 1024 x 1024 KB.
inline constexpr NumberRange kReservePercentRange{0.0, 100.0, 0.1};
inline constexpr NumberRange kReserveGBRange{0.0, 100000.0, 1.0};
// The safety margin added to a retention target.
inline constexpr NumberRange kMarginPercentRange{0.0, 100.0, 1.0};
// RAID groups, hot spares and bays of one recorder: every disk counts against kMaxDisks.
inline constexpr NumberRange kGroupsRange{1.0, 1024.0, 1.0};
inline constexpr NumberRange kHotSparesRange{0.0, 1024.0, 1.0};
inline constexpr NumberRange kBaysRange{1.0, 1024.0, 1.0};
// A recorder's stated limits: the most cameras, and the most incoming Mbit/s (more than the
// minimum, which is excluded).
inline constexpr NumberRange kLimitCamerasRange{1.0, 4096.0, 1.0};
inline constexpr NumberRange kLimitMbpsRange{0.0, 100000.0, 1.0};

// The channel counts the planner's list offers; any count IsChannelCount takes may be typed.
inline constexpr int kOfferedChannelCounts[] = {4, 8, 16, 32, 64};

// A camera recording on motion: the share of time with activity in %, the seconds kept before and
// after each event, and the events an hour brings.
inline constexpr NumberRange kActivityPercentRange{0.0, 100.0, 5.0};
inline constexpr NumberRange kPrePostSecondsRange{0.0, kMaxPrePostSeconds, 1.0};
inline constexpr NumberRange kEventsPerHourRange{0.0, kMaxEventsPerHour, 1.0};
// A given rate in kbit/s: more than the minimum, which is excluded.
inline constexpr NumberRange kGivenKbpsRange{0.0, kMaxGivenKbps, 256.0};

bool IsChannelCount(int channels);
// The channel counts in words: "1 to 256".
std::string ChannelCountsText();
// The largest channel count, which bounds the cameras of any recorder.
int MaxChannels();

// For a table camera, a new resolution offers its own frame rates, and the camera starts at the
// first of them as the calculator window's list does; a given or estimated camera keeps its rate,
// which any resolution takes. The same resolution again changes nothing.
void SetResolution(Camera& camera, const std::string& resolution);
void SetResolution(Stream& stream, const std::string& resolution);

// The name a recorder or camera is shown by: its own, or "Recorder 2" / "Camera 3" after its
// position counted from 0.
std::string RecorderTitle(const Recorder& recorder, std::size_t position);
std::string CameraTitle(const Camera& camera, std::size_t position);

// A bit rate in Mbit/s as every report shows it, "4.096". Bit rates are whole kbit/s, so three
// decimals are exact.
std::string MbitText(double mbitPerSecond);
// "1 channel", "8 channels".
std::string ChannelsText(int channels);

} // namespace nvr::plan

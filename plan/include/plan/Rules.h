// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A network link's load may take this share of its capacity: the "70 % rule" of network
// planning, which keeps continuous load below 70 % of a link (docs/network.md).
inline constexpr double kDefaultUtilisationPercent = 70.0;
// More than the minimum, which is excluded.
inline constexpr NumberRange kUtilisationPercentRange{0.0, 100.0, 1.0};
// Protocol overhead on a link's video: 10 to 15 % in a VMS maker's planning guide; the cautious
// end by default.
inline constexpr double kDefaultOverheadPercent = 15.0;
inline constexpr NumberRange kOverheadPercentRange{0.0, 100.0, 1.0};
// A link's capacity in Mbit/s: more than the minimum, at most 400 Gbit/s.
inline constexpr NumberRange kCapacityMbpsRange{0.0, 400000.0, 100.0};
// Viewers of one entry and the cameras each watches at once; playback and remote Mbit/s.
inline constexpr NumberRange kViewersRange{0.0, 10000.0, 1.0};
inline constexpr NumberRange kCamerasWatchedRange{0.0, 1024.0, 1.0};
inline constexpr NumberRange kViewingMbpsRange{0.0, 400000.0, 1.0};
// A switch's PoE budget in W, a camera's PoE class and its watts at the camera (more than the
// minimum, at most the most any standard gives a device).
inline constexpr NumberRange kPoeBudgetRange{0.0, 100000.0, 10.0};
inline constexpr NumberRange kPoeClassRange{0.0, 8.0, 1.0};
inline constexpr NumberRange kPoeWattsRange{0.0, 71.3, 0.1};
// A unit price, in the plan's currency.
inline constexpr NumberRange kPriceRange{0.0, 1e9, 1.0};

// The link speeds offered by name: capacity texts "100 Mbit/s" ... "10 Gbit/s".
inline constexpr std::array<double, 4> kLinkCapacitiesMbps{100.0, 1000.0, 2500.0, 10000.0};
// "100 Mbit/s", "1 Gbit/s", "2.5 Gbit/s": Gbit/s for whole thousandths of them, else Mbit/s.
std::string CapacityText(double mbps);
// A capacity as a text "N Mbit/s" or "N Gbit/s" (N a decimal number) gives, in Mbit/s; none for
// any other text. Whether it lies in kCapacityMbpsRange is the plan's rules' to say.
std::optional<double> CapacityFromText(std::string_view text);

// What one level of Power over Ethernet gives a port: W at the switch (the power sourcing
// equipment) and W at the device, and the highest device class it powers. IEEE 802.3af, 802.3at
// and 802.3bt, as docs/network.md cites them.
struct PoeLevel {
    PoeStandard standard = PoeStandard::None;
    std::string_view name;
    double switchWatts = 0.0;
    double deviceWatts = 0.0;
    int highestClass = 0;
};
inline constexpr std::array<PoeLevel, 4> kPoeLevels{{
    {PoeStandard::Af, "802.3af", 15.4, 12.95, 3},
    {PoeStandard::At, "802.3at", 30.0, 25.5, 4},
    {PoeStandard::BtType3, "802.3bt-type3", 60.0, 51.0, 6},
    {PoeStandard::BtType4, "802.3bt-type4", 90.0, 71.3, 8},
}};
// The level of a standard; none for PoeStandard::None.
std::optional<PoeLevel> PoeLevelOf(PoeStandard standard);
// The first level that powers a device of this class, or of these watts at the device; none
// beyond the last.
std::optional<PoeLevel> PoeLevelForClass(int poeClass);
std::optional<PoeLevel> PoeLevelForWatts(double deviceWatts);
std::optional<PoeStandard> PoeStandardFromName(std::string_view name);
// Camera numbers as a person writes them: "1-4, 7" for 1, 2, 3, 4 and 7, in the order given.
// None for any other text, for a range that runs backwards, and for a number below 1 or above
// MaxChannels(); an empty text is no numbers.
std::optional<std::vector<int>> CameraNumbersFromText(std::string_view text);
// The shortest text of that kind, runs of three or more written as ranges: "1-4, 7".
std::string CameraNumbersText(const std::vector<int>& numbers);

// "802.3at"; "none" for no PoE.
std::string_view PoeStandardName(PoeStandard standard);
// "802.3af, 802.3at, 802.3bt-type3 or 802.3bt-type4".
std::string PoeStandardNamesText();

// The channel counts the planner's list offers; any count IsChannelCount takes may be typed.
inline constexpr int kOfferedChannelCounts[] = {4, 8, 16, 32, 64};

// A camera recording on motion: the share of time with activity in %, the seconds kept before and
// after each event, and the events an hour brings.
inline constexpr NumberRange kActivityPercentRange{0.0, 100.0, 5.0};
inline constexpr NumberRange kPrePostSecondsRange{0.0, kMaxPrePostSeconds, 1.0};
inline constexpr NumberRange kEventsPerHourRange{0.0, kMaxEventsPerHour, 1.0};
// A given rate in kbit/s: more than the minimum, which is excluded.
inline constexpr NumberRange kGivenKbpsRange{0.0, kMaxGivenKbps, 256.0};

// A camera's model name: at most this many characters (Unicode code points, as a JSON Schema's
// maxLength counts them).
inline constexpr std::size_t kMaxModelNameCharacters = 80;
// The characters of a UTF-8 text: its bytes that begin one.
std::size_t CharacterCount(std::string_view text);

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

// A bit rate in Mbit/s as every report shows it, "4.096": kMbitDecimals decimals. Bit rates are
// whole kbit/s, so three decimals are exact.
inline constexpr int kMbitDecimals = 3;
std::string MbitText(double mbitPerSecond);
// "1 channel", "8 channels".
std::string ChannelsText(int channels);

} // namespace nvr::plan

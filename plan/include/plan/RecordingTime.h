// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/Plan.h"

// How many hours of each day of the week a camera records, from its recording mode: all of its
// hours a day, on motion or events, or by a weekly schedule.
namespace nvr::plan {

// Limits of a camera's motion settings.
inline constexpr double kMaxPrePostSeconds = 3600.0;
inline constexpr double kMaxEventsPerHour = 3600.0;

inline constexpr int kMinutesPerDay = 24 * 60;
inline constexpr int kDaysPerWeek = 7;

// The share of an hour recorded on motion, 0 to 1: the activity itself plus the seconds kept
// before and after each event. Events spread evenly over the hour: the spans of two events meet
// only when the hour has no gap left, so the share is
//   min(1, activity % / 100 + events x (pre + post) / 3600).
double RecordedShare(const Motion& motion);

// "mon" ... "sun"; the day of a name, counted from 0 for Monday.
std::string_view DayName(int day);
std::optional<int> DayFromName(std::string_view name);
// "08:00" as minute 480; "24:00" is the end of the day. None for any other text.
std::optional<int> MinuteFromText(std::string_view text);
// 480 as "08:00".
std::string MinuteText(int minute);

// A schedule written on one line, as nvr-estimate's option takes it: blocks separated by ";",
// each "DAYS FROM-TO [MODE]" with DAYS a day, a range "mon-fri" or a list "sat,sun", and MODE
// continuous (the default) or motion: "mon-fri 08:00-18:00; sat,sun 00:00-24:00 motion". Empty
// `error` when it reads; otherwise what is wrong.
std::vector<ScheduleBlock> ScheduleFromText(std::string_view text, std::string& error);

// A schedule in that one-line form, which ScheduleFromText reads back as it was: days in runs of
// three or more as a range ("mon-fri"), others listed ("sat,sun"); the mode only where it is
// motion.
std::string ScheduleText(const std::vector<ScheduleBlock>& schedule);

// What is wrong with a schedule: an empty list, a block without days, one that ends before it
// starts, a mode other than continuous or motion, or two blocks sharing a minute of a day. Empty
// when nothing is.
std::string ScheduleFault(const std::vector<ScheduleBlock>& schedule);

// The hours recorded on each day of the week, Monday first.
std::array<double, kDaysPerWeek> RecordedHours(const Camera& camera);

} // namespace nvr::plan

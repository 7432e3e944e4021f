// SPDX-License-Identifier: MIT
#include "plan/RecordingTime.h"

#include <algorithm>
#include <charconv>

#include "plan/StreamRate.h"

namespace nvr::plan {

namespace {

// Index 0 is monday, and a block's days use bit 1 << index, so bit 0 is monday and bit 6 is
// sunday; DayName, DayFromName and the day masks below all rely on this order.
constexpr std::array<const char*, kDaysPerWeek> kDays = {"mon", "tue", "wed", "thu",
                                                         "fri", "sat", "sun"};
constexpr double kSecondsPerHour = 3600.0;
constexpr double kMinutesPerHour = 60.0;

// One-based, matching the names ScheduleFromText gives in its errors: index 0 gives "block 1".
std::string BlockName(std::size_t index) {
    return "block " + std::to_string(index + 1);
}

} // namespace

double RecordedShare(const Motion& motion) {
    const double share = motion.activityPercent / 100.0 +
                         motion.eventsPerHour *
                             (motion.preRecordSeconds + motion.postRecordSeconds) / kSecondsPerHour;
    return std::clamp(share, 0.0, 1.0);
}

// Any day outside 0..6 gives an empty name.
std::string_view DayName(int day) {
    return day >= 0 && day < kDaysPerWeek ? kDays[static_cast<std::size_t>(day)] : "";
}

// Matches exactly and is case-sensitive, so "Mon" gives nullopt.
std::optional<int> DayFromName(std::string_view name) {
    for (int day = 0; day < kDaysPerWeek; ++day) {
        if (name == kDays[static_cast<std::size_t>(day)]) {
            return day;
        }
    }
    return std::nullopt;
}

// Takes exactly "HH:MM" and gives minutes since midnight, so "07:30" gives 450. "24:00" is allowed
// as the end of a day (1440), but 24:01 is not. A short field such as "7:30" fails the size check.
// A partly read field such as "0a" fails the ptr check. A minus sign that from_chars accepts is
// refused by the range checks.
std::optional<int> MinuteFromText(std::string_view text) {
    if (text.size() != 5 || text[2] != ':') {
        return std::nullopt;
    }
    int hours = 0;
    int minutes = 0;
    const auto readHours = std::from_chars(text.data(), text.data() + 2, hours);
    const auto readMinutes = std::from_chars(text.data() + 3, text.data() + 5, minutes);
    if (readHours.ptr != text.data() + 2 || readMinutes.ptr != text.data() + 5 || hours < 0 ||
        minutes < 0 || minutes > 59 || hours > 24 || (hours == 24 && minutes != 0)) {
        return std::nullopt;
    }
    return hours * 60 + minutes;
}

// Formats minutes since midnight as "HH:MM", the reverse of MinuteFromText: 450 gives "07:30" and
// 1440 gives "24:00". The digit arithmetic assumes a minute from 0 to 1440.
std::string MinuteText(int minute) {
    const int hours = minute / 60;
    const int minutes = minute % 60;
    std::string text;
    text += static_cast<char>('0' + hours / 10);
    text += static_cast<char>('0' + hours % 10);
    text += ':';
    text += static_cast<char>('0' + minutes / 10);
    text += static_cast<char>('0' + minutes % 10);
    return text;
}

namespace {

// Keeps empty parts, so "a,,b" gives "a", "", "b" and empty text gives one empty part. Callers
// depend on this: an empty day or block is rejected rather than skipped.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // With no separator left, substr with npos takes the rest of the text.
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// Strips spaces only, not tabs. An all-space text gives an empty view.
std::string_view Trim(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// "mon-fri", "sat,sun", "tue" as day bits; 0 for anything else.
unsigned DaysFromText(std::string_view text) {
    // Each part sets the bits from its first day to its last, so "mon-fri" gives bits 0 to 4. A
    // range that would wrap, such as "fri-mon", gives 0.
    unsigned days = 0;
    for (const std::string_view part : SplitAt(text, ',')) {
        const std::size_t dash = part.find('-');
        const auto first = DayFromName(part.substr(0, dash));
        const auto last =
            dash == std::string_view::npos ? first : DayFromName(part.substr(dash + 1));
        if (!first || !last || *last < *first) {
            return 0;
        }
        for (int day = *first; day <= *last; ++day) {
            days |= 1U << static_cast<unsigned>(day);
        }
    }
    return days;
}

} // namespace

// Blocks are separated by ';' and the words within a block by runs of spaces, as in "mon-fri
// 08:00-18:00 motion; sat,sun 00:00-24:00". The mode defaults to continuous. At the first bad
// block the function sets `error` and returns an empty schedule, so an empty `error` means
// success. It does not check order or overlap; ScheduleFault does that.
std::vector<ScheduleBlock> ScheduleFromText(std::string_view text, std::string& error) {
    std::vector<ScheduleBlock> schedule;
    error.clear();
    for (const std::string_view written : SplitAt(text, ';')) {
        const std::string_view block = Trim(written);
        std::vector<std::string_view> words;
        for (const std::string_view word : SplitAt(block, ' ')) {
            if (!word.empty()) {
                words.push_back(word);
            }
        }
        // The number of blocks taken so far equals this block's index, because every earlier block
        // was pushed or the function already returned.
        const std::string name = "block " + std::to_string(schedule.size() + 1);
        if (words.size() < 2 || words.size() > 3) {
            error = name + " must be DAYS FROM-TO [continuous|motion], not \"" +
                    std::string(block) + "\"";
            return {};
        }
        ScheduleBlock taken;
        taken.days = DaysFromText(words[0]);
        const std::size_t dash = words[1].find('-');
        const auto from = MinuteFromText(words[1].substr(0, dash));
        // Without a dash there is no end time, so a lone "08:00" gets the times message.
        const auto to = dash == std::string_view::npos ? std::nullopt
                                                       : MinuteFromText(words[1].substr(dash + 1));
        const auto mode = words.size() == 3 ? RecordingFromName(words[2])
                                            : std::optional<Recording>(Recording::Continuous);
        // Only the first failing check is reported. `mode` can be empty only when a third word was
        // given, so words[2] exists in the mode message.
        if (taken.days == 0) {
            error = name + ": days must be mon ... sun, a range mon-fri or a list sat,sun, not \"" +
                    std::string(words[0]) + "\"";
        } else if (!from || !to) {
            error = name + ": times must be HH:MM-HH:MM from 00:00 to 24:00, not \"" +
                    std::string(words[1]) + "\"";
        } else if (!mode || *mode == Recording::Schedule) {
            error =
                name + ": mode must be continuous or motion, not \"" + std::string(words[2]) + "\"";
        }
        if (!error.empty()) {
            return {};
        }
        taken.fromMinute = *from;
        taken.toMinute = *to;
        taken.mode = *mode;
        schedule.push_back(taken);
    }
    return schedule;
}

// Writes what ScheduleFromText reads. Three or more consecutive days become a range and shorter
// runs become a list: mon to fri gives "mon-fri", sat and sun give "sat,sun". Continuous mode is
// left out because it is the default when read back.
std::string ScheduleText(const std::vector<ScheduleBlock>& schedule) {
    std::string text;
    for (const ScheduleBlock& block : schedule) {
        if (!text.empty()) {
            text += "; ";
        }
        std::string days;
        for (int day = 0; day < kDaysPerWeek;) {
            const auto on = [&block](int which) {
                return which < kDaysPerWeek && (block.days >> static_cast<unsigned>(which) & 1U);
            };
            if (!on(day)) {
                ++day;
                continue;
            }
            int last = day;
            while (on(last + 1)) {
                ++last;
            }
            // Appended piece by piece: GCC 12 at -O3 takes `"," + std::string(...)` for an
            // overlapping copy (-Wrestrict) and stops a Release build that treats warnings as
            // errors.
            const auto add = [&days](int which) {
                if (!days.empty()) {
                    days += ',';
                }
                days += DayName(which);
            };
            // A difference of two or more means at least three consecutive days.
            if (last - day >= 2) {
                add(day);
                days += '-';
                days += DayName(last);
            } else {
                for (int which = day; which <= last; ++which) {
                    add(which);
                }
            }
            day = last + 1;
        }
        text += days + " " + MinuteText(block.fromMinute) + "-" + MinuteText(block.toMinute);
        if (block.mode == Recording::Motion) {
            text += " motion";
        }
    }
    return text;
}

// Gives the first fault in block order, or an empty string when there is none. Times are
// half-open, so 08:00-12:00 and 12:00-18:00 on the same day do not overlap. Each block is checked
// only against earlier ones, so every pair is checked once.
std::string ScheduleFault(const std::vector<ScheduleBlock>& schedule) {
    if (schedule.empty()) {
        return "a camera recording by schedule needs at least one block";
    }
    for (std::size_t index = 0; index < schedule.size(); ++index) {
        const ScheduleBlock& block = schedule[index];
        if (block.days == 0) {
            return BlockName(index) + " has no days";
        }
        if (block.fromMinute < 0 || block.toMinute > kMinutesPerDay ||
            block.fromMinute >= block.toMinute) {
            return BlockName(index) + " must end after it starts, within one day (00:00 to 24:00)";
        }
        if (block.mode == Recording::Schedule) {
            return BlockName(index) + " must record continuous or motion, not schedule";
        }
        for (std::size_t other = 0; other < index; ++other) {
            const ScheduleBlock& earlier = schedule[other];
            const unsigned shared = earlier.days & block.days;
            if (shared != 0 && earlier.fromMinute < block.toMinute &&
                block.fromMinute < earlier.toMinute) {
                int day = 0;
                // `shared` is nonzero, so the loop stops; it finds the earliest shared day of the
                // week.
                while ((shared & (1u << day)) == 0) {
                    ++day;
                }
                return BlockName(other) + " and " + BlockName(index) + " overlap on " +
                       std::string(DayName(day)) + " from " +
                       MinuteText(std::max(earlier.fromMinute, block.fromMinute)) + " to " +
                       MinuteText(std::min(earlier.toMinute, block.toMinute));
            }
        }
    }
    return {};
}

// Gives the hours recorded on each weekday. Under a schedule, hoursPerDay is not used: each block
// adds its length times its share to each of its days. For example, a motion block from 08:00 to
// 18:00 with a share of 0.125 adds 600 / 60 * 0.125 = 1.25 hours to each of its days.
std::array<double, kDaysPerWeek> RecordedHours(const Camera& camera) {
    std::array<double, kDaysPerWeek> hours{};
    switch (camera.recording) {
    case Recording::Continuous:
        hours.fill(camera.hoursPerDay);
        break;
    case Recording::Motion:
        hours.fill(camera.hoursPerDay * RecordedShare(camera.motion));
        break;
    case Recording::Schedule:
        for (const ScheduleBlock& block : camera.schedule) {
            const double share =
                block.mode == Recording::Motion ? RecordedShare(camera.motion) : 1.0;
            const double blockHours = (block.toMinute - block.fromMinute) / kMinutesPerHour * share;
            for (int day = 0; day < kDaysPerWeek; ++day) {
                if ((block.days & (1u << day)) != 0) {
                    hours[static_cast<std::size_t>(day)] += blockHours;
                }
            }
        }
        break;
    }
    return hours;
}

} // namespace nvr::plan

// SPDX-License-Identifier: MIT
// Plans and options nvr-estimate must refuse: each gives status 2, its lines on standard error,
// each naming the recorder, the camera and the field, and nothing at all on standard output.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/EstimateCommand.h"

namespace {

using nvr::estimate::RunEstimate;

// One row of the refusal tables: the arguments and standard input handed to RunEstimate, and the
// standard-error lines that run must write. BadPlans and BadOptions each build a static vector of
// these rows, and the single parameterized test below runs every row of both, so a new refusal is
// added as a row, not as a test of its own.
struct Refusal {
    // Becomes the last part of the test's name through NameOf, and is what PrintTo shows when a
    // row fails; Google Test takes only letters, digits and underscores in a parameter name, and
    // each must differ from the others of its own table, though the two tables may share one, as
    // MoreCamerasThanChannels and several others do.
    std::string name;
    // Handed to RunEstimate unchanged, in the order a user would type them; "-" as the plan file
    // makes the run read the plan from the row's input, while every BadOptions row gives options
    // alone and so describes a recorder of its own, which is why its lines name "recorder 1".
    std::vector<std::string> arguments;
    // Left empty by every row whose arguments hold no "-".
    std::string input; // standard input, read for the plan file "-"
    // The lines standard error must hold, in order, each written without kPrefix, which the test
    // puts before it; there is one line per fault, so a row listing three faults expects exactly
    // three lines and no more. A line holding kLibraryWords is only partly compared, as ExpectLine
    // describes.
    std::vector<std::string> lines;
};

// A plan of one recorder whose body is `recorder`.
std::string OneRecorder(const std::string& recorder) {
    // Built by plain concatenation, not by a JSON library, so a row can pass text no JSON object
    // would keep, such as a key given twice. The prefix is 29 characters, so the recorder's body
    // begins at column 30: in OneRecorder(R"({"retention-days": 1e400})") the value 1e400 starts
    // at column 49, the column NumberBeyondADouble expects. The version is always 1; rows needing
    // version 2 settings write their whole plan themselves.
    return R"({"version": 1, "recorders": [)" + recorder + "]}";
}

std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    // One copy per pass, so the result has text.size() * times bytes; for the model-name rows that
    // is 2 * 81 = 162.
    for (int time = 0; time < times; ++time) {
        repeated += text;
    }
    return repeated;
}

// Every line the program writes to standard error begins with this; the rows leave it out and the
// test adds it before calling ExpectLine, so a row holds only what follows the program's name, and
// in a row with kLibraryWords the prefix is part of the start compared exactly.
const std::string kPrefix = "nvr-estimate: ";
// Where a line goes on in the JSON or command-line library's own words, which a new version of
// the library may change: only the line's start before it is compared, and that the words name
// what follows this mark in the row.
const std::string kLibraryWords = "<library's words naming> ";

// A line as a row expects it: the same text, or the same start and the library's words naming
// what the row says.
void ExpectLine(const std::string& line, const std::string& expected) {
    const std::size_t mark = expected.find(kLibraryWords);
    if (mark == std::string::npos) {
        EXPECT_EQ(line, expected);
        return;
    }
    // The text before the mark is the program's own wording, compared exactly, kPrefix included;
    // the text after it is only a fragment the library's wording must contain, whatever else it
    // says.
    const std::string ours = expected.substr(0, mark);
    const std::string named = expected.substr(mark + kLibraryWords.size());
    // substr from position 0 never throws: a line shorter than `ours` comes back whole and the
    // comparison fails, reporting both texts.
    EXPECT_EQ(line.substr(0, ours.size()), ours);
    // Without this check a line holding only our own start would pass as long as `named` was empty
    // or found inside it.
    EXPECT_GT(line.size(), ours.size()) << "no words of the library after " << ours;
    // The search starts where our own words end, so the fragment has to appear in the library's
    // part; for UnknownOption the start is just "nvr-estimate: " and "--colour" must come after
    // it. If the line is shorter than that start, find returns npos and this check fails as well.
    EXPECT_NE(line.find(named, ours.size()), std::string::npos)
        << line << " does not name " << named;
}

// Plans RunEstimate must refuse, nearly all read from standard input through "-", the last three
// named as paths; the table is built once, on the first call, and kept until the program ends, so
// both this function and ValuesIn see the same rows.
const std::vector<Refusal>& BadPlans() {
    // Rows run from faults in reading the JSON, through duplicate keys and entries of the wrong
    // kind, to each field's ranges, disk layouts, motion, schedules and files. Several rows check
    // numbering: in RecorderNotAnObject the entry 1 still counts as recorder 1, so {"channels":
    // 300} is reported as recorder 2. In OverlappingBlocks one block covers mon and tue 08:00 to
    // 18:00, the other sun and tue 17:00 to 24:00, so they meet only on tue from 17:00 to 18:00.
    // In MoreDisksThanAnArrayHolds 2 groups of 1000 disks plus 0 spares make 2000, over 1024.
    static const std::vector<Refusal> cases = {
        {"NotJson",
         {"-"},
         "{\"version\": 1,",
         {"plan: not JSON: " + kLibraryWords + "line 1, column 15"}},
        // A number beyond a double ends the reading like a syntax error, but names its place: the
        // field, and the line and column where the number begins.
        {"NumberBeyondADouble",
         {"-"},
         OneRecorder(R"({"retention-days": 1e400})"),
         {"recorder 1: retention-days: the number 1e400 is too large, at line 1, column 49"}},
        {"NumberBeyondADoubleOnALaterLine",
         {"-"},
         "{\"version\": 1,\n \"recorders\": [{\"cameras\": [{}, {\"hours-per-day\": -1e999}]}]}",
         {"recorder 1, camera 2: hours-per-day: the number -1e999 is too large, at line 2, column "
          "51"}},
        {"NumberBeyondADoubleInAList",
         {"-"},
         R"({"version": 1, "recorders": [1e400]})",
         {"plan: recorders: the number 1e400 is too large, at line 1, column 30"}},
        // A key stands once in an object; the second is refused by name, and its value not read.
        {"DuplicateTopKey",
         {"-"},
         R"({"version": 1, "version": 1, "recorders": [{}]})",
         {"plan: version: given more than once"}},
        {"DuplicateRecorderKey",
         {"-"},
         OneRecorder(R"({"name": "Shop", "disks": 2, "disks": 4})"),
         {R"(recorder 1 "Shop": disks: given more than once)"}},
        {"DuplicateCameraKey",
         {"-"},
         OneRecorder(R"({"cameras": [{"name": "Door", "audio": true, "audio": false}]})"),
         {R"(recorder 1, camera 1 "Door": audio: given more than once)"}},
        {"DuplicateCamerasList",
         {"-"},
         OneRecorder(R"({"cameras": [{}], "cameras": [{"quality": "x"}]})"),
         {"recorder 1: cameras: given more than once"}},
        {"NotAnObject", {"-"}, "[1]", {"plan: a plan file holds one JSON object, not a list"}},
        {"UnknownTopKey",
         {"-"},
         R"({"version": 1, "recorders": [{}], "owner": "x"})",
         {"plan: owner: unknown key"}},
        {"MissingVersion",
         {"-"},
         R"({"recorders": [{}]})",
         {"plan: version: missing; this program reads versions 1 to 2"}},
        {"OtherVersion",
         {"-"},
         R"({"version": 3, "recorders": [{}]})",
         {"plan: version: must be 1 to 2, not 3"}},
        {"NoRecorders",
         {"-"},
         R"({"version": 1, "recorders": []})",
         {"plan: recorders: a plan needs at least one recorder"}},
        {"UnknownRecorderKey",
         {"-"},
         OneRecorder(R"({"name": "Shop", "disk size": "2 TB"})"),
         {R"(recorder 1 "Shop": disk size: unknown key)"}},
        // A key is shown as it is, but for its control characters, which a terminal would obey.
        {"UnknownKeyWithControlCharacters",
         {"-"},
         OneRecorder(R"({"name": "Shop", "\u001b]0;x\u0007": 1})"),
         {R"(recorder 1 "Shop": \x1b]0;x\x07: unknown key)"}},
        {"UnknownCameraKey",
         {"-"},
         OneRecorder(R"({"cameras": [{}, {"name": "Door", "fps": 30}]})"),
         {R"(recorder 1, camera 2 "Door": fps: unknown key)"}},
        // A name read after the fault still names its place.
        {"FaultBeforeTheNames",
         {"-"},
         OneRecorder(R"({"fps": 30, "cameras": [{"fps": 25, "name": "Door"}], "name": "Shop"})"),
         {R"(recorder 1 "Shop": fps: unknown key)",
          R"(recorder 1 "Shop", camera 1 "Door": fps: unknown key)"}},
        // An entry that is no object still counts, so that the ones after keep their numbers;
        // a list or object in the wrong place is skipped whole, whatever it holds.
        {"RecorderNotAnObject",
         {"-"},
         R"({"version": 1, "recorders": [1, {"channels": 300}]})",
         {"recorder 1: a recorder is a JSON object, not the number 1",
          "recorder 2: channels: must be 1 to 256, not 300"}},
        {"RecorderAsAList",
         {"-"},
         R"({"version": 1, "recorders": [[{"channels": 5}], {"channels": 300}]})",
         {"recorder 1: a recorder is a JSON object, not a list",
          "recorder 2: channels: must be 1 to 256, not 300"}},
        {"CameraNotAnObject",
         {"-"},
         OneRecorder(R"({"cameras": ["x", {"name": "Door", "fps": 30}]})"),
         {R"(recorder 1, camera 1: a camera is a JSON object, not the text "x")",
          R"(recorder 1, camera 2 "Door": fps: unknown key)"}},
        {"RecordersNotAList",
         {"-"},
         R"({"version": 1, "recorders": {"owner": [1]}})",
         {"plan: recorders: must be a list of recorders, not an object"}},
        {"CamerasNotAList",
         {"-"},
         OneRecorder(R"({"cameras": 2})"),
         {"recorder 1: cameras: must be a list of cameras, not the number 2"}},
        {"NameAsNumber",
         {"-"},
         OneRecorder(R"({"name": 5})"),
         {"recorder 1: name: must be text, not the number 5"}},
        {"ChannelsAsText",
         {"-"},
         OneRecorder(R"({"channels": "8"})"),
         {R"(recorder 1: channels: must be a whole number, not the text "8")"}},
        {"ChannelsNotACount",
         {"-"},
         OneRecorder(R"({"channels": 0})"),
         {"recorder 1: channels: must be 1 to 256, not 0"}},
        {"FrameRateFraction",
         {"-"},
         OneRecorder(R"({"cameras": [{"frame-rate": 12.5}]})"),
         {"recorder 1, camera 1: frame-rate: must be a whole number, not the fraction 12.5"}},
        {"FrameRateNotOffered",
         {"-"},
         OneRecorder(R"({"name": "Gate", "cameras": [{}, {}, {"name": "Yard",
             "resolution": "1280x720", "frame-rate": 3}]})"),
         {R"(recorder 1 "Gate", camera 3 "Yard": frame-rate: 3 is not offered at 1280x720 (offered: 30, 25, 15, 12, 7, 6, 1))"}},
        // A recorder-wide setting that is wrong is the recorder's fault, said once; a camera's own
        // setting, or its own resolution that a frame rate is judged at, keeps the camera's.
        {"FrameRateOfNoList",
         {"-"},
         OneRecorder(R"({"frame-rate": 20, "cameras": [{}]})"),
         {"recorder 1: frame-rate: 20 is not offered at 1920x1080 (offered: 30, 25, 15, 12, 7, 6, "
          "3, "
          "2, 1)"}},
        {"RecorderWideSettingWithoutCameras",
         {"-"},
         OneRecorder(R"({"name": "Gate", "quality": "Top"})"),
         {R"(recorder 1 "Gate": quality: must be one of Highest, High, Standard, Low, Lowest, not "Top")"}},
        {"RecorderWideAndOwnHours",
         {"-"},
         OneRecorder(R"({"hours-per-day": 30, "cameras": [{}, {"hours-per-day": 25}, {}]})"),
         {"recorder 1: hours-per-day: must be 0 to 24, not 30",
          "recorder 1, camera 2: hours-per-day: must be 0 to 24, not 25"}},
        {"RecorderWideFrameRateAtOwnResolution",
         {"-"},
         OneRecorder(R"({"frame-rate": 3, "cameras": [{}, {"name": "Yard",
             "resolution": "1280x720"}]})"),
         {R"(recorder 1, camera 2 "Yard": frame-rate: 3 is not offered at 1280x720 (offered: 30, 25, 15, 12, 7, 6, 1))"}},
        {"UnknownResolution",
         {"-"},
         OneRecorder(R"({"cameras": [{"resolution": "720p"}]})"),
         {R"(recorder 1, camera 1: resolution: must be one of 1920x1080, 1280x720, 640x352, 640x480, 704x480 for the table source, not "720p")"}},
        {"QualityInOtherCase",
         {"-"},
         OneRecorder(R"({"cameras": [{"quality": "high"}]})"),
         {R"(recorder 1, camera 1: quality: must be one of Highest, High, Standard, Low, Lowest, not "high")"}},
        {"AudioAsText",
         {"-"},
         OneRecorder(R"({"cameras": [{"audio": "on"}]})"),
         {R"(recorder 1, camera 1: audio: must be true or false, not the text "on")"}},
        {"HoursBeyondADay",
         {"-"},
         OneRecorder(R"({"cameras": [{"hours-per-day": 25}]})"),
         {"recorder 1, camera 1: hours-per-day: must be 0 to 24, not 25"}},
        {"MoreCamerasThanChannels",
         {"-"},
         OneRecorder(R"({"channels": 4, "cameras": [{}, {}, {}, {}, {}]})"),
         {"recorder 1: cameras: 5 cameras are more than 4 channels"}},
        {"NegativeSize",
         {"-"},
         OneRecorder(R"({"disk": -500})"),
         {"recorder 1: disk: must not be negative: -500"}},
        {"NegativeSizeText",
         {"-"},
         OneRecorder(R"({"disk": "-500"})"),
         {"recorder 1: disk: must not be negative: -500"}},
        {"NonNumericSize",
         {"-"},
         OneRecorder(R"({"disk": "big"})"),
         {R"(recorder 1: disk: must be a size such as "4 TB" or "500 GB" (up to 100 TB), or a whole number of GB, not "big")"}},
        {"FractionalSize",
         {"-"},
         OneRecorder(R"({"disk": 1.5})"),
         {R"(recorder 1: disk: must be a disk size such as "4 TB" or a whole number of GB, not the fraction 1.5)"}},
        {"ZeroSize",
         {"-"},
         OneRecorder(R"({"disk": 0})"),
         {"recorder 1: disk: must be more than 0 GB"}},
        {"SizeBeyond100TB",
         {"-"},
         OneRecorder(R"({"disk": 100001})"),
         {"recorder 1: disk: must be at most 100 TB, not 100001 GB"}},
        {"DiskOf101TB",
         {"-"},
         OneRecorder(R"({"disk": "101 TB"})"),
         {"recorder 1: disk: must be at most 100 TB, not 101 TB"}},
        {"DiskOf0TB",
         {"-"},
         OneRecorder(R"({"disk": "0 TB"})"),
         {"recorder 1: disk: must be more than 0 GB"}},
        {"DiskBelow1GB",
         {"-"},
         OneRecorder(R"({"disk": "0.5 GB"})"),
         {"recorder 1: disk: must be at least 1 GB, not 0.5 GB"}},
        {"MoreSparesThanBays",
         {"-"},
         OneRecorder(R"({"disks": 2, "layout": "raid1", "hot-spares": 3, "limits": {"bays": 2}})"),
         {"recorder 1: hot-spares: 3 hot spares are more than the 2 bays"}},
        {"GroupSmallerThanItsLayout",
         {"-"},
         OneRecorder(R"({"disks": 3, "layout": "raid6", "groups": 2})"),
         {"recorder 1: layout: RAID 6 needs 4 or more disks, not 3"}},
        {"NoGroups",
         {"-"},
         OneRecorder(R"({"groups": 0})"),
         {"recorder 1: groups: must be 1 to 1024, not 0"}},
        {"MoreDisksThanAnArrayHolds",
         {"-"},
         OneRecorder(R"({"disks": 1000, "groups": 2})"),
         {"recorder 1: groups: 2 groups of 1000 disks and 0 hot spares are more than 1024 disks"}},
        {"NegativeSpares",
         {"-"},
         OneRecorder(R"({"hot-spares": -1})"),
         {"recorder 1: hot-spares: must be 0 to 1024, not -1"}},
        {"ReserveOver100Percent",
         {"-"},
         OneRecorder(R"({"reserve-percent": 100.5})"),
         {"recorder 1: reserve-percent: must be 0 to 100 %, not 100.5"}},
        {"NegativeReserve",
         {"-"},
         OneRecorder(R"({"reserve-gb": -5})"),
         {"recorder 1: reserve-gb: must be 0 to 100000 GB, not -5"}},
        {"MarginOver100Percent",
         {"-"},
         OneRecorder(R"({"retention-margin-percent": 150})"),
         {"recorder 1: retention-margin-percent: must be 0 to 100 %, not 150"}},
        {"LimitsNotAnObject",
         {"-"},
         OneRecorder(R"({"limits": 16})"),
         {"recorder 1: limits: must be an object of limits, not the number 16"}},
        {"UnknownLimit",
         {"-"},
         OneRecorder(R"({"limits": {"doors": 2}})"),
         {"recorder 1: limits.doors: unknown key"}},
        {"NoBays",
         {"-"},
         OneRecorder(R"({"limits": {"bays": 0}})"),
         {"recorder 1: limits.bays: must be 1 to 1024, not 0"}},
        {"NoCameras",
         {"-"},
         OneRecorder(R"({"limits": {"cameras": 0}})"),
         {"recorder 1: limits.cameras: must be 1 to 4096, not 0"}},
        {"NoIncomingRate",
         {"-"},
         OneRecorder(R"({"limits": {"incoming-mbps": 0}})"),
         {"recorder 1: limits.incoming-mbps: must be more than 0 and at most 100000 Mbit/s, not "
          "0"}},
        {"LargestDiskNoSize",
         {"-"},
         OneRecorder(R"({"limits": {"largest-disk": "101 TB"}})"),
         {"recorder 1: limits.largest-disk: must be at most 100 TB, not 101 TB"}},
        {"UnknownCapacityRule",
         {"-"},
         R"({"version": 2, "capacity-rule": "binary", "recorders": [{}]})",
         {R"(plan: capacity-rule: must be disk-makers or window, not "binary")"}},
        {"Raid5OfTwo",
         {"-"},
         OneRecorder(R"({"disks": 2, "layout": "raid5"})"),
         {"recorder 1: layout: RAID 5 needs 3 or more disks, not 2"}},
        {"Raid6OfThree",
         {"-"},
         OneRecorder(R"({"disks": 3, "layout": "raid6"})"),
         {"recorder 1: layout: RAID 6 needs 4 or more disks, not 3"}},
        {"Raid10Odd",
         {"-"},
         OneRecorder(R"({"disks": 5, "layout": "raid10"})"),
         {"recorder 1: layout: RAID 10 needs an even number of disks, 4 or more, not 5"}},
        {"UnknownLayout",
         {"-"},
         OneRecorder(R"({"layout": "raid7"})"),
         {R"(recorder 1: layout: must be single, jbod, raid0, raid1, raid5, raid6 or raid10, not "raid7")"}},
        {"NoDisks",
         {"-"},
         OneRecorder(R"({"disks": 0})"),
         {"recorder 1: disks: the number of disks must be 1 to 1024, not 0"}},
        {"RetentionZero",
         {"-"},
         OneRecorder(R"({"retention-days": 0})"),
         {"recorder 1: retention-days: must be more than 0 and at most 36500 days, not 0"}},
        // Every fault of the file at once, in plan order, not only the first.
        {"EveryFaultListed",
         {"-"},
         R"({"version": 1, "recorders": [{"channels": 4, "cameras": [{"quality": "Top"}]},
             {"name": "B", "disk": "3 PB", "cameras": [{}, {"frame-rate": "30"}]}]})",
         {R"(recorder 1, camera 1: quality: must be one of Highest, High, Standard, Low, Lowest, not "Top")",
          R"(recorder 2 "B": disk: must be a size such as "4 TB" or "500 GB" (up to 100 TB), or a whole number of GB, not "3 PB")",
          R"(recorder 2 "B", camera 2: frame-rate: must be a whole number, not the text "30")"}},
        // Names are quoted as JSON quotes them, so that none can break its line.
        {"NameWithALineBreak",
         {"-"},
         OneRecorder(R"({"name": "two\nlines", "channels": 257})"),
         {R"(recorder 1 "two\nlines": channels: must be 1 to 256, not 257)"}},
        // Cameras of today: each fault names the recorder, the camera and the field.
        {"ImpossibleResolution",
         {"-"},
         OneRecorder(R"({"name": "Yard", "cameras": [{"name": "Gate", "source": "estimated",
                                                      "resolution": "9000x5000"}]})"),
         {R"(recorder 1 "Yard", camera 1 "Gate": resolution: must lie within 320x240 to 7680x4320, not 9000x5000)"}},
        {"ResolutionNotASize",
         {"-"},
         OneRecorder(R"({"cameras": [{"source": "estimated", "resolution": "4K"}]})"),
         {R"(recorder 1, camera 1: resolution: must be WIDTHxHEIGHT (320x240 to 7680x4320) or 2MP, 3MP, 4MP, 5MP, 6MP, 8MP or 12MP, not "4K")"}},
        {"NoFrames",
         {"-"},
         OneRecorder(R"({"cameras": [{"source": "estimated", "frame-rate": 0}]})"),
         {"recorder 1, camera 1: frame-rate: must be 1 to 60 frames per second, not 0"}},
        {"SixtyOneFrames",
         {"-"},
         OneRecorder(R"({"cameras": [{}, {"source": "given", "bit-rate": 4000,
                                          "frame-rate": 61}]})"),
         {"recorder 1, camera 2: frame-rate: must be 1 to 60 frames per second, not 61"}},
        {"UnknownCodec",
         {"-"},
         OneRecorder(R"({"cameras": [{"source": "estimated", "codec": "h266"}]})"),
         {R"(recorder 1, camera 1: codec: must be h264, h265, mjpeg, h264-smart or h265-smart, not "h266")"}},
        {"MotionShareBelowZero",
         {"-"},
         OneRecorder(R"({"cameras": [{"recording": "motion",
                                      "motion": {"activity-percent": -1}}]})"),
         {"recorder 1, camera 1: motion.activity-percent: must be 0 to 100, not -1"}},
        {"MotionShareAboveAll",
         {"-"},
         OneRecorder(R"({"recording": "motion", "motion": {"activity-percent": 100.5},
                         "cameras": [{"name": "Door"}]})"),
         {"recorder 1: motion.activity-percent: must be 0 to 100, not 100.5"}},
        {"OverlappingBlocks",
         {"-"},
         OneRecorder(R"({"cameras": [{"recording": "schedule", "schedule": [
             {"days": ["mon", "tue"], "from": "08:00", "to": "18:00", "mode": "continuous"},
             {"days": ["sun", "tue"], "from": "17:00", "to": "24:00", "mode": "motion"}]}]})"),
         {"recorder 1, camera 1: schedule: block 1 and block 2 overlap on tue from 17:00 to "
          "18:00"}},
        {"GivenWithoutARate",
         {"-"},
         OneRecorder(R"({"cameras": [{"source": "given"}]})"),
         {"recorder 1, camera 1: bit-rate: a given rate must be more than 0 and at most 10000000 "
          "kbit/s, not 0"}},
        {"PeakBelowTheAverage",
         {"-"},
         OneRecorder(R"({"cameras": [{"source": "given", "bit-rate": 4000,
                                      "peak-bit-rate": 3000}]})"),
         {"recorder 1, camera 1: peak-bit-rate: must be at least the bit rate (4000) and at most "
          "10000000 kbit/s, not 3000"}},
        {"SecondStreamFault",
         {"-"},
         OneRecorder(R"({"cameras": [{"second-stream": {"source": "estimated",
                                                        "resolution": "100x100"}}]})"),
         {"recorder 1, camera 1: second-stream.resolution: must lie within 320x240 to 7680x4320, "
          "not 100x100"}},
        // A setting every camera takes from its recorder is wrong once, at the recorder; one a
        // camera gives itself, or whose fault rests on a setting the camera gives itself, stays
        // the camera's.
        {"MotionShareForEveryCamera",
         {"-"},
         OneRecorder(R"({"recording": "motion", "motion": {"activity-percent": 101},
                         "cameras": [{}, {}, {}]})"),
         {"recorder 1: motion.activity-percent: must be 0 to 100, not 101"}},
        {"OwnMotionOfOneCamera",
         {"-"},
         OneRecorder(R"({"recording": "motion",
                         "cameras": [{}, {"motion": {"activity-percent": 101}}, {}]})"),
         {"recorder 1, camera 2: motion.activity-percent: must be 0 to 100, not 101"}},
        // Motion merges field by field, so a camera giving one motion field of its own still
        // takes the recorder's wrong share: the recorder's fault, said once.
        {"RecordersMotionShareBesideOwnEvents",
         {"-"},
         OneRecorder(R"({"recording": "motion", "motion": {"activity-percent": 101},
                         "cameras": [{}, {"motion": {"events-per-hour": 12}}, {}]})"),
         {"recorder 1: motion.activity-percent: must be 0 to 100, not 101"}},
        {"OwnEventsBesideTheRecordersShare",
         {"-"},
         OneRecorder(R"({"recording": "motion", "motion": {"activity-percent": 40},
                         "cameras": [{}, {"motion": {"events-per-hour": 3601}}, {}]})"),
         {"recorder 1, camera 2: motion.events-per-hour: must be 0 to 3600, not 3601"}},
        // A model name counts characters, not bytes: 81 letters of two bytes each.
        {"ModelNameTooLong",
         {"-"},
         OneRecorder(R"({"cameras": [{}, {"model-name": ")" + Repeated("\u00e9", 81) + R"("}]})"),
         {"recorder 1, camera 2: model-name: must be at most 80 characters, not 81"}},
        {"ModelNameNotText",
         {"-"},
         OneRecorder(R"({"cameras": [{"model-name": 4}]})"),
         {"recorder 1, camera 1: model-name: must be text, not the number 4"}},
        {"SecondStreamForEveryCamera",
         {"-"},
         OneRecorder(R"({"second-stream": {"source": "given"}, "cameras": [{}, {}]})"),
         {"recorder 1: second-stream.bit-rate: a given rate must be more than 0 and at most "
          "10000000 kbit/s, not 0"}},
        {"OverlappingBlocksForEveryCamera",
         {"-"},
         OneRecorder(R"({"recording": "schedule", "cameras": [{}, {}], "schedule": [
             {"days": ["mon"], "from": "08:00", "to": "18:00"},
             {"days": ["mon"], "from": "17:00", "to": "19:00"}]})"),
         {"recorder 1: schedule: block 1 and block 2 overlap on mon from 17:00 to 18:00"}},
        {"RecordersSizeAtOneCamerasOwnTableSource",
         {"-"},
         OneRecorder(R"({"source": "estimated", "resolution": "4MP",
                         "cameras": [{}, {"source": "table"}]})"),
         {R"(recorder 1, camera 2: resolution: must be one of 1920x1080, 1280x720, 640x352, 640x480, 704x480 for the table source, not "4MP")"}},
        {"TwoCamerasOnOneChannel",
         {"-"},
         OneRecorder(R"({"channels": 1, "cameras": [{}, {}]})"),
         {"recorder 1: cameras: 2 cameras are more than 1 channel"}},
        {"ModelFactorOutOfRange",
         {"-"},
         R"({"version": 2, "model": {"codec": {"h265": 0}}, "recorders": [{}]})",
         {"plan: model.codec.h265: must be 0.01 to 100, not 0"}},
        {"MissingFile",
         {"/nonexistent/plan.json"},
         "",
         {R"(cannot read the plan file "/nonexistent/plan.json")"}},
        // Only a regular file is read: a folder or a device never reaches the parser.
        {"Folder",
         {"/"},
         "",
         {R"(cannot read the plan file "/": it is a folder, not a regular file)"}},
        {"Device",
         {"/dev/null"},
         "",
         {R"(cannot read the plan file "/dev/null": it is a device, not a regular file)"}},
    };
    // Returned by reference to the one static vector, so each call hands back the same rows
    // without building them again.
    return cases;
}

// Command lines RunEstimate must refuse; all but the last give no plan file, so each describes one
// recorder of its own. A value written as N:VALUE is for camera N alone and a bare value for every
// camera, which decides whether a fault names the recorder or the camera: QualityForAllAndOne
// expects the recorder's line first, then camera 2's. Built once, on the first call, like
// BadPlans.
const std::vector<Refusal>& BadOptions() {
    // Every row's input is empty, as none of these runs has "-" among its arguments.
    // OffBeyondTheCount gives neither --cameras nor --channels and expects camera numbers from 1
    // to 8; CameraBeyondTheCount sets --channels 4, so camera 5 in "5:Low" lies outside the four.
    // OptionsWithAPlan expects the one line about mixing options with a plan file and no line
    // about reading plan.json.
    static const std::vector<Refusal> cases = {
        {"UnknownOption", {"--colour"}, "", {kLibraryWords + "--colour"}},
        {"UnknownFormat", {"--format", "xml"}, "", {kLibraryWords + "xml"}},
        {"ChannelCount",
         {"--channels", "257"},
         "",
         {"recorder 1: channels: must be 1 to 256, not 257"}},
        {"ChannelCountText",
         {"--channels", "eight"},
         "",
         {R"(recorder 1: channels: must be 1 to 256, not "eight")"}},
        {"FrameRateNotOffered",
         {"--resolution", "2:640x480", "--frame-rate", "2:2"},
         "",
         {"recorder 1, camera 2: frame-rate: 2 is not offered at 640x480 (offered: 30, 25, 15, 12, "
          "7, 6, 1)"}},
        {"FrameRateForAllNotOfferedAtOne",
         {"--channels", "4", "--resolution", "3:704x480", "--frame-rate", "3"},
         "",
         {"recorder 1, camera 3: frame-rate: 3 is not offered at 704x480 (offered: 30, 25, 15, 12, "
          "7, 6, 1)"}},
        {"FrameRateForAll",
         {"--channels", "4", "--frame-rate", "20"},
         "",
         {"recorder 1: frame-rate: 20 is not offered at 1920x1080 (offered: 30, 25, 15, 12, 7, 6, "
          "3, "
          "2, 1)"}},
        {"QualityForAllAndOne",
         {"--quality", "Top", "--quality", "2:Best"},
         "",
         {R"(recorder 1: quality: must be one of Highest, High, Standard, Low, Lowest, not "Top")",
          R"(recorder 1, camera 2: quality: must be one of Highest, High, Standard, Low, Lowest, not "Best")"}},
        // A camera's name is for one camera: N:TEXT.
        {"CameraNameWithoutItsCamera",
         {"--camera-name", "Door"},
         "",
         {R"(recorder 1: camera-name: must be N:TEXT, the number of the camera and its name, not "Door")"}},
        {"CameraNameWithAColonButNoNumber",
         {"--camera-name", "Front:Door"},
         "",
         {R"(recorder 1: camera-name: must be N:TEXT, the number of the camera and its name, not "Front:Door")"}},
        {"CameraBeyondTheCount",
         {"--channels", "4", "--quality", "5:Low"},
         "",
         {"recorder 1: quality: camera 5 is not among the 4 cameras"}},
        {"AudioWord",
         {"--audio", "yes"},
         "",
         {R"(recorder 1: audio: must be on or off, not "yes")"}},
        {"HoursText",
         {"--hours-per-day", "1:all"},
         "",
         {R"(recorder 1, camera 1: hours-per-day: must be a number of hours from 0 to 24, not "all")"}},
        {"OffBeyondTheCount",
         {"--off", "9"},
         "",
         {R"(recorder 1: off: must be a camera number from 1 to 8, not "9")"}},
        {"MoreCamerasThanChannels",
         {"--channels", "4", "--cameras", "5"},
         "",
         {"recorder 1: cameras: 5 cameras are more than 4 channels"}},
        {"NegativeSize", {"--disk", "-1"}, "", {"recorder 1: disk: must not be negative: -1"}},
        {"NonNumericSize",
         {"--disk", "lots"},
         "",
         {R"(recorder 1: disk: must be a size such as "4 TB" or "500 GB" (up to 100 TB), or a whole number of GB, not "lots")"}},
        {"DiskOf101TB",
         {"--disk", "101 TB"},
         "",
         {"recorder 1: disk: must be at most 100 TB, not 101 TB"}},
        {"DiskOf0TB", {"--disk", "0 TB"}, "", {"recorder 1: disk: must be more than 0 GB"}},
        {"MoreSparesThanBays",
         {"--hot-spares", "3", "--limit-bays", "2"},
         "",
         {"recorder 1: hot-spares: 3 hot spares are more than the 2 bays"}},
        {"GroupSmallerThanItsLayout",
         {"--groups", "2", "--disks", "3", "--layout", "raid10"},
         "",
         {"recorder 1: layout: RAID 10 needs an even number of disks, 4 or more, not 3"}},
        {"ReserveOver100Percent",
         {"--reserve-percent", "150"},
         "",
         {"recorder 1: reserve-percent: must be 0 to 100 %, not 150"}},
        {"GroupsText",
         {"--groups", "two"},
         "",
         {R"(recorder 1: groups: must be a whole number of groups, not "two")"}},
        {"LimitText",
         {"--limit-incoming-mbps", "fast"},
         "",
         {R"(recorder 1: limits.incoming-mbps: must be a number of Mbit/s, not "fast")"}},
        {"UnknownPreset",
         {"--preset", "Big box"},
         "",
         {R"(recorder 1: preset: no recorder preset is named "Big box")"}},
        {"ImpossibleArray",
         {"--disks", "3", "--layout", "raid10"},
         "",
         {"recorder 1: layout: RAID 10 needs an even number of disks, 4 or more, not 3"}},
        {"DisksText",
         {"--disks", "four"},
         "",
         {R"(recorder 1: disks: must be a whole number of disks, not "four")"}},
        {"RetentionText",
         {"--retention-days", "month"},
         "",
         {R"(recorder 1: retention-days: must be a number of days, not "month")"}},
        {"UnknownCameraPreset",
         {"--camera-preset", "2:Nope"},
         "",
         {R"(recorder 1, camera 2: preset: must be the name of a preset (nvr-estimate --presets lists them), not "Nope")"}},
        {"OverlappingBlocksOption",
         {"--cameras", "1", "--recording", "schedule", "--schedule",
          "mon-fri 08:00-18:00; fri 17:00-19:00 motion"},
         "",
         {"recorder 1: schedule: block 1 and block 2 overlap on fri from 17:00 to 18:00"}},
        {"SixtyOneFramesOption",
         {"--cameras", "1", "--source", "estimated", "--frame-rate", "1:61"},
         "",
         {"recorder 1, camera 1: frame-rate: must be 1 to 60 frames per second, not 61"}},
        {"MotionShareOption",
         {"--cameras", "1", "--recording", "motion", "--activity-percent", "150"},
         "",
         {"recorder 1: motion.activity-percent: must be 0 to 100, not 150"}},
        {"ImpossibleResolutionOption",
         {"--cameras", "1", "--source", "given", "--bit-rate", "2000", "--resolution", "100x50"},
         "",
         {"recorder 1: resolution: must lie within 320x240 to 7680x4320, not 100x50"}},
        {"UnknownCodecOption",
         {"--codec", "1:vp9"},
         "",
         {R"(recorder 1, camera 1: codec: must be h264, h265, mjpeg, h264-smart or h265-smart, not "vp9")"}},
        {"MotionShareForEveryCameraOption",
         {"--cameras", "3", "--recording", "motion", "--activity-percent", "101"},
         "",
         {"recorder 1: motion.activity-percent: must be 0 to 100, not 101"}},
        {"OneCamerasMotionShareOption",
         {"--cameras", "3", "--recording", "motion", "--activity-percent", "2:101"},
         "",
         {"recorder 1, camera 2: motion.activity-percent: must be 0 to 100, not 101"}},
        {"RecordersMotionShareBesideOwnEventsOption",
         {"--cameras", "3", "--recording", "motion", "--activity-percent", "101",
          "--events-per-hour", "2:12"},
         "",
         {"recorder 1: motion.activity-percent: must be 0 to 100, not 101"}},
        {"OwnEventsBesideTheRecordersShareOption",
         {"--cameras", "3", "--recording", "motion", "--activity-percent", "40",
          "--events-per-hour", "2:3601"},
         "",
         {"recorder 1, camera 2: motion.events-per-hour: must be 0 to 3600, not 3601"}},
        {"ModelNameTooLongOption",
         {"--cameras", "2", "--model-name", "2:" + Repeated("\u00e9", 81)},
         "",
         {"recorder 1, camera 2: model-name: must be at most 80 characters, not 81"}},
        {"OverlappingBlocksForEveryCameraOption",
         {"--cameras", "3", "--recording", "schedule", "--schedule",
          "mon 08:00-18:00; mon 17:00-19:00"},
         "",
         {"recorder 1: schedule: block 1 and block 2 overlap on mon from 17:00 to 18:00"}},
        {"GivenWithoutARateForEveryCameraOption",
         {"--cameras", "3", "--source", "given"},
         "",
         {"recorder 1: bit-rate: a given rate must be more than 0 and at most 10000000 kbit/s, "
          "not 0"}},
        {"OneCamerasGivenSourceWithoutARateOption",
         {"--cameras", "2", "--source", "2:given"},
         "",
         {"recorder 1, camera 2: bit-rate: a given rate must be more than 0 and at most 10000000 "
          "kbit/s, not 0"}},
        {"PeakBelowTheAverageForEveryCameraOption",
         {"--cameras", "3", "--source", "given", "--bit-rate", "4000", "--peak-bit-rate", "3000"},
         "",
         {"recorder 1: peak-bit-rate: must be at least the bit rate (4000) and at most 10000000 "
          "kbit/s, not 3000"}},
        {"PeakBelowOneCamerasOwnAverageOption",
         {"--cameras", "2", "--source", "given", "--bit-rate", "2000", "--bit-rate", "2:4000",
          "--peak-bit-rate", "3000"},
         "",
         {"recorder 1, camera 2: peak-bit-rate: must be at least the bit rate (4000) and at most "
          "10000000 kbit/s, not 3000"}},
        {"SecondStreamForEveryCameraOption",
         {"--cameras", "2", "--second-stream", "source=given"},
         "",
         {"recorder 1: second-stream.bit-rate: a given rate must be more than 0 and at most "
          "10000000 kbit/s, not 0"}},
        {"RecordersSizeAtOneCamerasOwnTableSourceOption",
         {"--cameras", "2", "--source", "estimated", "--source", "2:table", "--resolution", "4MP"},
         "",
         {R"(recorder 1, camera 2: resolution: must be one of 1920x1080, 1280x720, 640x352, 640x480, 704x480 for the table source, not "4MP")"}},
        {"TwoCamerasOnOneChannelOption",
         {"--channels", "1", "--cameras", "2"},
         "",
         {"recorder 1: cameras: 2 cameras are more than 1 channel"}},
        {"OptionsWithAPlan",
         {"--disk", "4 TB", "plan.json"},
         "",
         {"the recorder options (--disk) describe a recorder of their own and cannot go with a "
          "plan file"}},
    };
    // Returned by reference to the static vector, as in BadPlans.
    return cases;
}

// Named by its row, not dumped byte by byte.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

// Holds no state of its own; it exists only to give TEST_P and the two instantiations below a
// suite whose parameter is a Refusal.
class Refused : public testing::TestWithParam<Refusal> {};

// Each row must pass four checks: status 2, nothing on standard output, every line of standard
// error ended, and exactly the row's lines in the row's order. With the instantiation prefixes and
// NameOf, a row appears as, say, BadPlans/Refused.WithStatus2AndOneLinePerFault/NotJson.
TEST_P(Refused, WithStatus2AndOneLinePerFault) {
    // A reference to the parameter Google Test holds for this run; the row is only read.
    const Refusal& c = GetParam();
    // The row's input is served as standard input, so a plan given through "-" never touches the
    // file system.
    std::istringstream in(c.input);
    // Standard output and standard error are kept apart so the test can show that a refused run
    // writes none of its report while still writing its faults.
    std::ostringstream out;
    std::ostringstream err;
    // EXPECT rather than ASSERT: a wrong status still lets the checks below run and report what
    // was written.
    EXPECT_EQ(RunEstimate(c.arguments, in, out, err), 2);
    // Must be empty even when the first recorder was fine and only a later one is refused, as in
    // EveryFaultListed.
    EXPECT_EQ(out.str(), "");
    // The error text split at each '\n'. An empty text gives no lines, "a\n" gives one line, not
    // two, since getline makes no empty line after the last break, and "a\nb" gives two lines with
    // the last one unended.
    std::vector<std::string> lines;
    std::istringstream written(err.str());
    // getline drops the '\n' it stops at and still returns a last line that has none, so splitting
    // alone cannot tell whether the final line was ended; the check below does.
    for (std::string line; std::getline(written, line);) {
        lines.push_back(line);
    }
    // A final line without its '\n' would still be counted above, so this check is the one that
    // catches it; an empty text passes, and the count check then decides.
    EXPECT_TRUE(err.str().empty() || err.str().back() == '\n') << "the last line is not ended";
    // ASSERT stops the test here, because the loop below takes its bound from `lines` and indexes
    // `c.lines` with it; with a wrong count it would read past the row's lines. The whole error
    // text is shown on failure.
    ASSERT_EQ(lines.size(), c.lines.size()) << err.str();
    // Lines are compared one by one in the order written, so faults reported in another order than
    // the plan's fail even when every text is right.
    for (std::size_t line = 0; line < lines.size(); ++line) {
        // kPrefix is joined before ExpectLine looks for the mark, so the program's name is always
        // part of the start compared exactly.
        ExpectLine(lines[line], kPrefix + c.lines[line]);
    }
}

// Gives each row its own name as the test's last name part instead of an index, so a failure names
// the case; the names must be unique within each table.
std::string NameOf(const testing::TestParamInfo<Refusal>& row) {
    // Copied out of the row, as Google Test keeps the name once the parameter is gone.
    return row.param.name;
}

// Registers every plan row under the prefix BadPlans, with NameOf giving each its own name.
INSTANTIATE_TEST_SUITE_P(BadPlans, Refused, testing::ValuesIn(BadPlans()), NameOf);
// Same test, same fixture, second table: prefix BadOptions keeps these names apart from BadPlans,
// so a name used in both tables, such as MoreCamerasThanChannels, does not clash.
INSTANTIATE_TEST_SUITE_P(BadOptions, Refused, testing::ValuesIn(BadOptions()), NameOf);

} // namespace

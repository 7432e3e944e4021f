// SPDX-License-Identifier: MIT
// Cameras of today in plan files, checked against figures worked out by hand from the bit-rate
// model of docs/bit-rate-model.md:
//   estimated average kbit/s = 3400 x (pixels / 1920x1080)^0.8 x fps / 30 x codec x scene x
//   quality, with codec H.264 1, H.265 0.5; scene low 0.8, medium 1, high 1.2; quality Highest 1,
//   High 0.85; the peak 1.5 times the average where no peak is given; audio adds 64 kbit/s;
//   a stream records 450 KB an hour per kbit/s (1 MB = 1024 KB, 1 GB = 1024 x 1024 KB);
//   on motion a camera records min(1, activity % / 100 + events x (pre + post) / 3600) of its
//   hours; a schedule's GB/day is the average day of its week.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "plan/ModelFactors.h"
#include "plan/PlanJson.h"
#include "plan/RecordingTime.h"
#include "plan/Report.h"
#include "plan/StreamRate.h"

namespace {

using namespace nvr::plan;

// One recorder of `channels` channels with the one camera `camera` describes, as a plan file.
std::string PlanOf(const std::string& camera, int channels = 8, const std::string& top = "") {
    return R"({"version": 2, )" + top + R"("recorders": [{"channels": )" +
           std::to_string(channels) + R"(, "cameras": [)" + camera + "]}]}";
}

Plan Read(const std::string& json) {
    PlanOrErrors read = ReadPlanJson(json);
    if (const auto* errors = std::get_if<PlanErrors>(&read)) {
        for (const PlanError& error : *errors) {
            ADD_FAILURE() << error.Text();
        }
        return {};
    }
    return std::get<Plan>(read);
}

struct ModelCase {
    std::string name;
    std::string plan;
    std::string mbPerHour;
    std::string gbPerDay;
    double peakMbit;
    double averageMbit;
    std::string busiestDay; // "" when every day records the same
};

const std::vector<ModelCase>& ModelCases() {
    static const std::vector<ModelCase> cases = {
        // 3400 kbit/s: 1 530 000 KB/h = 1494.14 MB; 36 720 000 KB/day = 35.02 GB; peak 5100.
        {"EstimatedReferenceCamera", PlanOf(R"({"source": "estimated", "audio": false})"),
         "1494.14", "35.02", 5.1, 3.4, ""},
        // 3400 x 0.5 (H.265) x 0.5 (15 fps) x 0.8 (low) x 0.85 (High) = 578 kbit/s, 642 with audio:
        // 288 900 KB/h = 282.13 MB, 6.61 GB/day; peak 867 + 64 = 931.
        {"EstimatedH265LowSceneHalfRate",
         PlanOf(R"({"source": "estimated", "codec": "h265", "frame-rate": 15, "scene": "low",
                    "quality": "High"})"),
         "282.13", " 6.61", 0.931, 0.642, ""},
        // Twice the pixels each way with the exponent set to 1: 4 x 3400 = 13 600 kbit/s,
        // 6 120 000 KB/h = 5976.56 MB, 146 880 000 KB = 140.08 GB/day; the peak factor set to 2.
        {"ModelOverridesTheFactors",
         PlanOf(R"({"source": "estimated", "resolution": "3840x2160", "audio": false})", 8,
                R"("model": {"pixel-exponent": 1, "peak-factor": 2}, )"),
         "5976.56", "140.08", 27.2, 13.6, ""},
        // 4000 kbit/s given, peak 6000: 1 800 000 KB/h = 1757.81 MB, 43 200 000 KB = 41.20 GB.
        {"GivenOnEightChannels",
         PlanOf(R"({"source": "given", "bit-rate": 4000, "peak-bit-rate": 6000, "audio": false})",
                8),
         "1757.81", "41.20", 6.0, 4.0, ""},
        {"GivenOnSixteenChannelsTheSame",
         PlanOf(R"({"source": "given", "bit-rate": 4000, "peak-bit-rate": 6000, "audio": false})",
                16),
         "1757.81", "41.20", 6.0, 4.0, ""},
        {"GivenOnTwoHundredFiftySixChannelsTheSame",
         PlanOf(R"({"source": "given", "bit-rate": 4000, "peak-bit-rate": 6000, "audio": false})",
                256),
         "1757.81", "41.20", 6.0, 4.0, ""},
        // 2048 + 64 = 2112 kbit/s: 950 400 KB/h = 928.125 MB, an exact half rounding up; no peak
        // given: 2048 x 1.5 + 64 = 3136.
        {"GivenWithoutPeakTakesThePeakFactor", PlanOf(R"({"source": "given", "bit-rate": 2048})"),
         "928.13", "21.75", 3.136, 2.112, ""},
        // Motion at 0 % without events records nothing; the hour while recording stays.
        {"MotionNone",
         PlanOf(R"({"source": "given", "bit-rate": 4000, "peak-bit-rate": 6000, "audio": false,
                    "recording": "motion", "motion": {"activity-percent": 0,
                    "events-per-hour": 0}})"),
         "1757.81", " 0.00", 6.0, 4.0, ""},
        {"MotionAllTheTime",
         PlanOf(R"({"source": "given", "bit-rate": 4000, "peak-bit-rate": 6000, "audio": false,
                    "recording": "motion", "motion": {"activity-percent": 100,
                    "events-per-hour": 0}})"),
         "1757.81", "41.20", 6.0, 4.0, ""},
        // 10 % + 60 x (5 + 10) / 3600 = 35 %: 15 120 000 KB = 14.42 GB.
        {"MotionWithEvents",
         PlanOf(R"({"source": "given", "bit-rate": 4000, "peak-bit-rate": 6000, "audio": false,
                    "recording": "motion", "motion": {"activity-percent": 10,
                    "pre-record-seconds": 5, "post-record-seconds": 10,
                    "events-per-hour": 60}})"),
         "1757.81", "14.42", 6.0, 4.0, ""},
        // 300 events of 15 s around them and 10 % activity would be 135 % of the hour: the
        // events are 12 s apart, closer than pre + post, so they merge into the whole hour.
        {"MotionEventsCloserThanPrePostMerge",
         PlanOf(R"({"source": "given", "bit-rate": 4000, "peak-bit-rate": 6000, "audio": false,
                    "recording": "motion", "motion": {"activity-percent": 10,
                    "pre-record-seconds": 5, "post-record-seconds": 10,
                    "events-per-hour": 300}})"),
         "1757.81", "41.20", 6.0, 4.0, ""},
        // Every day 00:00-24:00 continuously: as continuous recording.
        {"ScheduleCoveringTheWholeWeek",
         PlanOf(R"({"source": "given", "bit-rate": 4000, "peak-bit-rate": 6000, "audio": false,
                    "recording": "schedule", "schedule": [{"days": ["mon", "tue", "wed", "thu",
                    "fri", "sat", "sun"], "from": "00:00", "to": "24:00",
                    "mode": "continuous"}]})"),
         "1757.81", "41.20", 6.0, 4.0, ""},
        // Weekdays 08:00-18:00 continuously, the rest of the week on motion at 35 %: a weekday
        // records 10 + 14 x 0.35 = 14.9 hours, a weekend day 24 x 0.35 = 8.4; the week's average
        // day (5 x 14.9 + 2 x 8.4) / 7 = 13.042857 hours x 1 800 000 KB = 22.39 GB; Monday,
        // 14.9 x 1 800 000 KB = 25.58 GB, is the first busiest day.
        {"ScheduleOfWorkdaysAndMotion",
         PlanOf(R"({"source": "given", "bit-rate": 4000, "peak-bit-rate": 6000, "audio": false,
                    "recording": "schedule", "motion": {"activity-percent": 10,
                    "pre-record-seconds": 5, "post-record-seconds": 10, "events-per-hour": 60},
                    "schedule": [
                      {"days": ["mon", "tue", "wed", "thu", "fri"], "from": "08:00",
                       "to": "18:00", "mode": "continuous"},
                      {"days": ["mon", "tue", "wed", "thu", "fri"], "from": "00:00",
                       "to": "08:00", "mode": "motion"},
                      {"days": ["mon", "tue", "wed", "thu", "fri"], "from": "18:00",
                       "to": "24:00", "mode": "motion"},
                      {"days": ["sat", "sun"], "from": "00:00", "to": "24:00",
                       "mode": "motion"}]})"),
         "1757.81", "22.39", 6.0, 4.0, "mon 25.58"},
        // The main stream on motion at 35 % (15 120 000 KB a day) beside a second stream of
        // 512 kbit/s all day (230 400 KB/h, 5 529 600 KB): 20 649 600 KB = 19.69 GB; the hour
        // while both record 2 030 400 KB = 1982.81 MB; peaks 6000 + 512 x 1.5 = 6768.
        {"DualRecording",
         PlanOf(R"({"source": "given", "bit-rate": 4000, "peak-bit-rate": 6000, "audio": false,
                    "recording": "motion", "motion": {"activity-percent": 10,
                    "pre-record-seconds": 5, "post-record-seconds": 10, "events-per-hour": 60},
                    "second-stream": {"source": "given", "bit-rate": 512,
                                      "resolution": "640x360"}})"),
         "1982.81", "19.69", 6.768, 4.512, ""},
        // The window's table, unchanged: 1920x1080 Highest 30 fps with audio on 16 channels is
        // 6200 + 64 kbit/s, 2752.73 MB/h, 64.52 GB/day, its own peak.
        {"TableOnSixteenChannels", PlanOf(R"({"source": "table"})", 16), "2752.73", "64.52", 6.264,
         6.264, ""},
    };
    return cases;
}

class CameraModel : public testing::TestWithParam<std::size_t> {};

TEST_P(CameraModel, MatchesFiguresWorkedOutByHand) {
    const ModelCase& c = ModelCases()[GetParam()];
    const PlanReport report = Compute(Read(c.plan));
    ASSERT_EQ(report.recorders.size(), 1u);
    const RecorderResult& recorder = report.recorders[0];
    const CameraResult& camera = recorder.cameras.at(0);
    EXPECT_EQ(camera.mbPerHourText, c.mbPerHour);
    EXPECT_EQ(camera.gbPerDayText, c.gbPerDay);
    EXPECT_NEAR(camera.mbitPerSecond, c.peakMbit, 1e-9);
    EXPECT_NEAR(camera.averageMbitPerSecond, c.averageMbit, 1e-9);
    const std::string busiest = recorder.totals.busiestDay
                                    ? std::string(DayName(*recorder.totals.busiestDay)) + " " +
                                          recorder.totals.busiestDayGBText
                                    : "";
    EXPECT_EQ(busiest, c.busiestDay);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraModel, testing::Range<std::size_t>(0, ModelCases().size()),
                         [](const testing::TestParamInfo<std::size_t>& row) {
                             return ModelCases()[row.param].name;
                         });

TEST(CameraModelReport, SaysWhenThePlanChangedTheModel) {
    EXPECT_FALSE(Compute(Read(PlanOf("{}"))).modelChanged);
    EXPECT_TRUE(
        Compute(Read(PlanOf("{}", 8, R"("model": {"codec": {"h265": 0.45}}, )"))).modelChanged);
}

// The published ranges of today's cameras in a medium scene at 25-30 fps, in Mbit/s; the model's
// defaults must fall inside them.
struct RangeCase {
    std::string name;
    std::string resolution;
    Codec codec;
    double least;
    double most;
};

class DefaultsSanity : public testing::TestWithParam<RangeCase> {};

TEST_P(DefaultsSanity, FallInsideThePublishedRange) {
    const RangeCase& c = GetParam();
    for (const int frameRate : {25, 30}) {
        Stream stream;
        stream.source = RateSource::Estimated;
        stream.resolution = c.resolution;
        stream.codec = c.codec;
        stream.frameRate = frameRate;
        const double mbit = EstimatedRate(stream, BitRateModel{}).averageKbps / 1000.0;
        EXPECT_GE(mbit, c.least) << frameRate << " fps";
        EXPECT_LE(mbit, c.most) << frameRate << " fps";
    }
}

INSTANTIATE_TEST_SUITE_P(
    TodaysCameras, DefaultsSanity,
    testing::Values(RangeCase{"FullHdH264", "1920x1080", Codec::H264, 2.0, 4.0},
                    RangeCase{"FullHdH265", "1920x1080", Codec::H265, 1.0, 2.0},
                    RangeCase{"FourMegapixelH264", "4MP", Codec::H264, 4.0, 8.0},
                    RangeCase{"FourMegapixelH265", "4MP", Codec::H265, 2.0, 4.0},
                    RangeCase{"UltraHdH264", "3840x2160", Codec::H264, 8.0, 16.0},
                    RangeCase{"UltraHdH265", "3840x2160", Codec::H265, 4.0, 8.0}),
    [](const testing::TestParamInfo<RangeCase>& row) { return row.param.name; });

} // namespace

namespace {

// Every factor of the estimate by the key a plan file and --model give it, with its default and
// the range docs/plan.schema.json allows, copied from the schema and docs/bit-rate-model.md.
struct FactorRow {
    const char* key;
    double byDefault;
    double minimum;
    double maximum;
};

TEST(ModelFactors, AreTheDocumentedKeysDefaultsAndRanges) {
    const std::vector<FactorRow> rows = {
        {"reference-bit-rate", 3400, 1, 10000000},
        {"pixel-exponent", 0.8, 0, 2},
        {"peak-factor", 1.5, 1, 100},
        {"codec.h264", 1, 0.01, 100},
        {"codec.h265", 0.5, 0.01, 100},
        {"codec.mjpeg", 6, 0.01, 100},
        {"codec.h264-smart", 0.6, 0.01, 100},
        {"codec.h265-smart", 0.3, 0.01, 100},
        {"scene.low", 0.8, 0.01, 100},
        {"scene.medium", 1, 0.01, 100},
        {"scene.high", 1.2, 0.01, 100},
        {"quality.Highest", 1, 0.01, 100},
        {"quality.High", 0.85, 0.01, 100},
        {"quality.Standard", 0.71, 0.01, 100},
        {"quality.Low", 0.56, 0.01, 100},
        {"quality.Lowest", 0.42, 0.01, 100},
    };
    const std::vector<ModelFactor>& factors = ModelFactors();
    ASSERT_EQ(factors.size(), rows.size());
    for (std::size_t factor = 0; factor < rows.size(); ++factor) {
        EXPECT_EQ(factors[factor].key, rows[factor].key);
        EXPECT_EQ(FactorValue(BitRateModel{}, factor), rows[factor].byDefault) << rows[factor].key;
        EXPECT_EQ(factors[factor].minimum, rows[factor].minimum) << rows[factor].key;
        EXPECT_EQ(factors[factor].maximum, rows[factor].maximum) << rows[factor].key;
    }
}

// Setting one factor by its position changes that factor of the model and no other.
TEST(ModelFactors, SetOneAtATime) {
    const std::vector<ModelFactor>& factors = ModelFactors();
    for (std::size_t factor = 0; factor < factors.size(); ++factor) {
        BitRateModel model;
        SetFactor(model, factor, 7.25);
        for (std::size_t other = 0; other < factors.size(); ++other) {
            EXPECT_EQ(FactorValue(model, other),
                      other == factor ? 7.25 : FactorValue(BitRateModel{}, other))
                << factors[factor].key << " set, " << factors[other].key << " read";
        }
    }
    // And the one named, as the model's own fields have it.
    BitRateModel model;
    SetFactor(model, 4, 0.45); // codec.h265
    EXPECT_EQ(model.codec[1], 0.45);
    SetFactor(model, 15, 0.4); // quality.Lowest
    EXPECT_EQ(model.quality[4], 0.4);
}

} // namespace

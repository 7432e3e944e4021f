// SPDX-License-Identifier: MIT
// A camera setting given for the whole recorder applies to each camera, and a camera's own wins,
// whichever comes first: the same cases through a plan file and through nvr-estimate's options,
// each read back from the JSON report.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/EstimateCommand.h"
#include "tests/support/ScratchFolder.h"

namespace {

using nvr::estimate::RunEstimate;
using Json = nlohmann::json;

struct Precedence {
    std::string name;
    std::vector<std::string> options; // after --channels 4
    std::string recorder;             // the plan file's recorder, 4 channels
    std::string key;                  // the setting looked at
    std::vector<Json> cameras;        // its value for cameras 1 to 4
};

// A camera's motion as the JSON report writes it.
Json Motion(double activity, double pre, double post, double events) {
    return {{"activity-percent", activity},
            {"pre-record-seconds", pre},
            {"post-record-seconds", post},
            {"events-per-hour", events}};
}

const std::vector<Precedence>& Cases() {
    static const std::vector<Precedence> cases = {
        {"CameraFirstThenRecorder",
         {"--frame-rate", "2:15", "--frame-rate", "25"},
         R"({"channels": 4, "cameras": [{}, {"frame-rate": 15}, {}, {}], "frame-rate": 25})",
         "frame-rate",
         {25, 15, 25, 25}},
        {"RecorderFirstThenCamera",
         {"--frame-rate", "25", "--frame-rate", "2:15"},
         R"({"channels": 4, "frame-rate": 25, "cameras": [{}, {"frame-rate": 15}, {}, {}]})",
         "frame-rate",
         {25, 15, 25, 25}},
        {"RecorderOnly",
         {"--quality", "Low"},
         R"({"channels": 4, "quality": "Low"})",
         "quality",
         {"Low", "Low", "Low", "Low"}},
        {"CameraOnlyKeepsTheDefault",
         {"--quality", "3:Lowest"},
         R"({"channels": 4, "cameras": [{}, {}, {"quality": "Lowest"}, {}]})",
         "quality",
         {"Highest", "Highest", "Lowest", "Highest"}},
        {"TwoCamerasOwnAroundTheRecorders",
         {"--audio", "1:on", "--audio", "off", "--audio", "3:on"},
         R"({"channels": 4, "cameras": [{"audio": true}, {}, {"audio": true}, {}], "audio": false})",
         "audio",
         {true, false, true, false}},
        {"LastCameraSettingOfOne",
         {"--hours-per-day", "4:6", "--hours-per-day", "12"},
         R"({"channels": 4, "hours-per-day": 12, "cameras": [{}, {}, {}, {"hours-per-day": 6}]})",
         "hours-per-day",
         {12, 12, 12, 6}},
        // A camera's own resolution leaves the recorder's other settings to it.
        {"OwnResolutionTakesTheRecordersRate",
         {"--resolution", "2:640x352", "--frame-rate", "3"},
         R"({"channels": 4, "frame-rate": 3, "cameras": [{}, {"resolution": "640x352"}, {}, {}]})",
         "resolution",
         {"1920x1080", "640x352", "1920x1080", "1920x1080"}},
        // Motion merges field by field: a camera's own field wins, its other fields come from
        // the recorder's motion, and what neither gives keeps its default (5 s, 10 s, 6 an hour).
        {"MotionFieldOfTheCameraBesideTheRecorders",
         {"--activity-percent", "50", "--events-per-hour", "2:12"},
         R"({"channels": 4, "motion": {"activity-percent": 50},
             "cameras": [{}, {"motion": {"events-per-hour": 12}}, {}, {}]})",
         "motion",
         {Motion(50, 5, 10, 6), Motion(50, 5, 10, 12), Motion(50, 5, 10, 6), Motion(50, 5, 10, 6)}},
        {"MotionSameFieldCameraWins",
         {"--pre-record-seconds", "3:1", "--pre-record-seconds", "20", "--post-record-seconds",
          "30"},
         R"({"channels": 4, "cameras": [{}, {}, {"motion": {"pre-record-seconds": 1}}, {}],
             "motion": {"pre-record-seconds": 20, "post-record-seconds": 30}})",
         "motion",
         {Motion(30, 20, 30, 6), Motion(30, 20, 30, 6), Motion(30, 1, 30, 6),
          Motion(30, 20, 30, 6)}},
        {"MotionOfTwoCamerasEachTheirOwnFields",
         {"--activity-percent", "1:0", "--events-per-hour", "4:0", "--post-record-seconds", "2"},
         R"({"channels": 4,
             "cameras": [{"motion": {"activity-percent": 0}}, {}, {},
                         {"motion": {"events-per-hour": 0}}],
             "motion": {"post-record-seconds": 2}})",
         "motion",
         {Motion(0, 5, 2, 6), Motion(30, 5, 2, 6), Motion(30, 5, 2, 6), Motion(30, 5, 2, 0)}},
        // The product a camera is: the recorder's for all, a camera's own where it names one.
        {"ModelNameOfTheRecorderBesideOnesOwn",
         {"--model-name", "3:PTZ 25x", "--model-name", "4 MP dome"},
         R"({"channels": 4, "model-name": "4 MP dome",
             "cameras": [{}, {}, {"model-name": "PTZ 25x"}, {}]})",
         "model-name",
         {"4 MP dome", "4 MP dome", "PTZ 25x", "4 MP dome"}},
    };
    return cases;
}

// The report's cameras, each setting as a plan file writes it.
Json CamerasReported(const std::vector<std::string>& arguments, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunEstimate(arguments, in, out, err);
    EXPECT_EQ(status, 0) << err.str();
    return status == 0 ? Json::parse(out.str()).at("recorders").at(0).at("cameras") : Json();
}

void ExpectSetting(const Json& cameras, const Precedence& c) {
    ASSERT_EQ(cameras.size(), c.cameras.size());
    for (std::size_t camera = 0; camera < cameras.size(); ++camera) {
        EXPECT_EQ(cameras[camera].at(c.key), c.cameras[camera]) << "camera " << camera + 1;
    }
}

class SettingPrecedence : public testing::TestWithParam<Precedence> {};

TEST_P(SettingPrecedence, OfAPlanFile) {
    const Precedence& c = GetParam();
    ExpectSetting(CamerasReported({"--format", "json", "-"},
                                  R"({"version": 1, "recorders": [)" + c.recorder + "]}"),
                  c);
}

TEST_P(SettingPrecedence, OfTheOptions) {
    const Precedence& c = GetParam();
    std::vector<std::string> arguments = {"--format", "json", "--channels", "4"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    ExpectSetting(CamerasReported(arguments, ""), c);
}

// Named by its row, not dumped byte by byte.
void PrintTo(const Precedence& c, std::ostream* out) {
    *out << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingPrecedence, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Precedence>& row) {
                             return row.param.name;
                         });

// A camera preset is a camera's settings given at once: given for the whole recorder, each camera
// takes all of them; given for one camera, they are that camera's own and win over the
// recorder's. The user's preset "Dome" records at 15 fps and is a "4 MP dome".
struct PresetPrecedence {
    std::string name;
    std::vector<std::string> options; // after --channels 4
    std::vector<Json> frameRates;     // cameras 1 to 4
    std::vector<Json> modelNames;
};

const std::vector<PresetPrecedence>& PresetCases() {
    static const std::vector<PresetPrecedence> cases = {
        {"OfTheRecorderGivesEachCameraAllItsSettings",
         {"--camera-preset", "Dome"},
         {15, 15, 15, 15},
         {"4 MP dome", "4 MP dome", "4 MP dome", "4 MP dome"}},
        {"OfACameraWinsOverTheRecordersModel",
         {"--camera-preset", "2:Dome", "--model-name", "Bullet"},
         {30, 15, 30, 30},
         {"Bullet", "4 MP dome", "Bullet", "Bullet"}},
        {"OfACameraWinsOverTheRecordersRate",
         {"--frame-rate", "25", "--camera-preset", "2:Dome"},
         {25, 15, 25, 25},
         {"", "4 MP dome", "", ""}},
        // A preset's settings come first: any other option changes them.
        {"OfTheRecorderChangedByTheRecordersModel",
         {"--model-name", "Bullet", "--camera-preset", "Dome"},
         {15, 15, 15, 15},
         {"Bullet", "Bullet", "Bullet", "Bullet"}},
    };
    return cases;
}

class CameraPresetPrecedence : public testing::TestWithParam<PresetPrecedence> {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_folder.Path().empty());
        const std::filesystem::path config = m_folder.Path() / "nvr-calculator";
        std::filesystem::create_directories(config);
        std::ofstream(config / "camera-presets.json")
            << R"({"version": 1, "presets": [{"name": "Dome", "frame-rate": 15,
                  "model-name": "4 MP dome"}]})";
        ::setenv("XDG_CONFIG_HOME", m_folder.Path().c_str(), 1);
    }
    void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }

private:
    nvr::tests::ScratchFolder m_folder{"preset-precedence"};
};

TEST_P(CameraPresetPrecedence, OfTheOptions) {
    const PresetPrecedence& c = GetParam();
    std::vector<std::string> arguments = {"--format", "json", "--channels", "4"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const Json cameras = CamerasReported(arguments, "");
    ASSERT_EQ(cameras.size(), c.frameRates.size());
    for (std::size_t camera = 0; camera < cameras.size(); ++camera) {
        EXPECT_EQ(cameras[camera].at("frame-rate"), c.frameRates[camera])
            << "camera " << camera + 1;
        EXPECT_EQ(cameras[camera].value("model-name", ""), c.modelNames[camera])
            << "camera " << camera + 1;
    }
}

void PrintTo(const PresetPrecedence& c, std::ostream* out) {
    *out << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraPresetPrecedence, testing::ValuesIn(PresetCases()),
                         [](const testing::TestParamInfo<PresetPrecedence>& row) {
                             return row.param.name;
                         });

} // namespace

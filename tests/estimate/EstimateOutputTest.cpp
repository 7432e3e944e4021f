// SPDX-License-Identifier: MIT
// What nvr-estimate writes for accepted input: options and the equivalent plan file give the
// same report; the CSV has a header and one row per camera, per recorder and for the plan; the
// JSON carries its figures as numbers.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/EstimateCommand.h"
#include "plan/Plan.h"
#include "plan/StreamRate.h"
#include "tests/support/ScratchFolder.h"

namespace {

using nvr::estimate::RunEstimate;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Estimate(const std::vector<std::string>& arguments, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunEstimate(arguments, in, out, err);
    return Outcome{status, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

const std::string kPlanOfTheOptions = R"({"version": 1, "recorders": [{
    "name": "Shop", "channels": 4, "quality": "Standard", "disk": "4 TB", "disks": 4,
    "layout": "raid5", "retention-days": 30,
    "cameras": [{}, {"resolution": "1280x720", "frame-rate": 15, "audio": false},
                {"enabled": false}, {"hours-per-day": 12, "name": "Back door"}]}]})";

const std::vector<std::string> kOptions = {
    "--name",           "Shop",       "--channels",   "4",          "--quality",       "Standard",
    "--disk",           "4 TB",       "--disks",      "4",          "--layout",        "raid5",
    "--retention-days", "30",         "--resolution", "2:1280x720", "--frame-rate",    "2:15",
    "--audio",          "2:off",      "--off",        "3",          "--hours-per-day", "4:12",
    "--camera-name",    "4:Back door"};

TEST(EstimateOutput, OptionsAndPlanFileGiveTheSameReport) {
    for (const std::string format : {"text", "csv", "json"}) {
        std::vector<std::string> options = kOptions;
        options.insert(options.end(), {"--format", format});
        const Outcome fromOptions = Estimate(options);
        const Outcome fromFile = Estimate({"--format", format, "-"}, kPlanOfTheOptions);
        EXPECT_EQ(fromOptions.status, 0) << fromOptions.err;
        EXPECT_EQ(fromOptions.err, "");
        EXPECT_NE(fromOptions.out, "");
        EXPECT_EQ(fromOptions.out, fromFile.out) << format;
    }
}

// Standard at 1920x1080, 30 fps, 4 channels: 6800 kbit/s and audio: 3 088 800 KB/h = 3016.41 MB.
// 1280x720 at 15 fps without audio: 2262 kbit/s: 1 017 900 KB/h = 994.04 MB. The day: 24 hours
// of the first, 24 of the second, 12 of the fourth: 135 626 400 KB = 129.34 GB.
// 4 disks of 4 TB: 16 x 10^12 bytes raw = 14901.16 GB of 1024^3 bytes; RAID 5 keeps 3 disks'
// worth, 12 x 10^12 bytes = 11175.87 GB = 12.00 TB = 10.91 TiB. The reserve, 0.2 % of that
// (24 x 10^9 bytes) and 5 GB (5 368 709 120), is 29 368 709 120 bytes = 27.35 GB, leaving
// 11 970 631 290 880 bytes = 11148.52 GB, 11 416 083 whole MB, over 135 626 400 / 24 KB =
// 5518.652 MB an hour: 2068.64 hours, 86.19 days. 30 days need 4 068 792 000 KB = 3880.30 GB,
// which 3 disks in RAID 5 (8 x 10^12 bytes) already hold.
TEST(EstimateOutput, CsvRowsPerCameraRecorderAndPlan) {
    std::vector<std::string> options = kOptions;
    options.insert(options.end(), {"--format", "csv"});
    const std::vector<std::string> lines = Lines(Estimate(options).out);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].rfind("kind,recorder,recorder_name,camera,camera_name,", 0), 0u);
    // 64 columns, of which a camera row fills the first 14 and its 6 after the storage's 23 (its
    // source, codec, recording, second stream, average rate and busiest day); the network's and
    // the bill's 20 follow, of which a recorder fills its outgoing rate and its disk writes:
    // 15.990 Mbit/s is 15 990 000 / 8 / 1 048 576 = 1.906 MB a second. The last, a camera's
    // model name, none of these cameras gives.
    const std::string rest(23, ',');
    const std::string network(21, ',');
    EXPECT_EQ(lines[1], "camera,1,\"Shop\",1,\"Camera 1\",yes,1920x1080,Standard,30,on,24,"
                        "3016.41,70.70,6.864" +
                            rest + ",table,,continuous,no,6.864," + network + "\r");
    EXPECT_EQ(lines[2], "camera,1,\"Shop\",2,\"Camera 2\",yes,1280x720,Standard,15,off,24,"
                        "994.04,23.30,2.262" +
                            rest + ",table,,continuous,no,2.262," + network + "\r");
    EXPECT_EQ(lines[3], "camera,1,\"Shop\",3,\"Camera 3\",no,1920x1080,Standard,30,on,24,,,"
                        "" + rest +
                            ",table,,continuous,no,," + network + "\r");
    EXPECT_EQ(lines[4].rfind("camera,1,\"Shop\",4,\"Back door\",yes,1920x1080,Standard,30,on,12,"
                             "3016.41,35.35,6.864,",
                             0),
              0u);
    EXPECT_EQ(lines[5], "recorder,1,\"Shop\",,,,,,,,,7026.86,129.34,15.990,4 TB,4,raid5,1,0,4,"
                        "14901.16,11175.87,12.00,10.91,27.35,11148.52,2068.64,86.19,30,0,3880.30,"
                        "yes,,3,,1,disk-makers,,,,,15.990,,0.000,1.906" +
                            std::string(19, ',') + "\r");
    EXPECT_EQ(lines[6], "plan,,,,,,,,,,,7026.86,129.34,15.990,,,,,,,,11175.87,,,,11148.52,,,,,"
                        "3880.30,,,,,,disk-makers,,,,,15.990," +
                            network + "\r");
}

// A camera's model name stands beside its name in the text, in the CSV's last column and in the
// JSON; a camera without one shows nothing more than before.
TEST(EstimateOutput, ModelNameBesideTheCamerasName) {
    const std::vector<std::string> options = {
        "--channels",    "4",      "--cameras",    "2",
        "--camera-name", "1:Door", "--model-name", "1:4 MP dome, H.265"};
    std::vector<std::string> text = options;
    text.insert(text.end(), {"--format", "text"});
    const std::string report = Estimate(text).out;
    EXPECT_NE(report.find("\n  Door (4 MP dome, H.265)  "), std::string::npos) << report;
    EXPECT_NE(report.find("\n  Camera 2  "), std::string::npos) << report;

    std::vector<std::string> csv = options;
    csv.insert(csv.end(), {"--format", "csv"});
    const std::vector<std::string> lines = Lines(Estimate(csv).out);
    ASSERT_EQ(lines.size(), 5u);
    const std::string& header = lines[0];
    EXPECT_EQ(header.substr(header.rfind(',')), ",model_name\r");
    EXPECT_EQ(lines[1].substr(lines[1].size() - 20), ",\"4 MP dome, H.265\"\r");
    EXPECT_EQ(lines[2].substr(lines[2].size() - 3), ",,\r"); // camera 2: no model name
    for (const std::string& line : lines) {
        EXPECT_EQ(std::count(line.begin(), line.end(), ','),
                  std::count(header.begin(), header.end(), ',') + (line == lines[1] ? 1 : 0))
            << line;
    }

    std::vector<std::string> json = options;
    json.insert(json.end(), {"--format", "json"});
    const nlohmann::json cameras =
        nlohmann::json::parse(Estimate(json).out).at("recorders").at(0).at("cameras");
    EXPECT_EQ(cameras.at(0).at("model-name"), "4 MP dome, H.265");
    EXPECT_FALSE(cameras.at(1).contains("model-name"));
}

// The text's columns line up by characters, not bytes: a name of letters of two bytes each
// pushes no column of its row to the right.
TEST(EstimateOutput, TextColumnsLineUpWithLettersOfTwoBytes) {
    const std::vector<std::string> lines =
        Lines(Estimate({"--channels", "4", "--cameras", "3", "--camera-name", "1:T\u00fcr",
                        "--model-name", "2:Kuppel \u00e4\u00f6\u00fc", "--format", "text"})
                  .out);
    ASSERT_GE(lines.size(), 5u);
    // Characters before "table", the first column after the camera's name, in rows 1 to 3.
    const auto column = [](const std::string& line) {
        const std::string before = line.substr(0, line.find("  table"));
        return std::count_if(before.begin(), before.end(), [](char byte) {
            return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
        });
    };
    EXPECT_EQ(column(lines[2]), column(lines[4])) << lines[2] << "\n" << lines[4];
    EXPECT_EQ(column(lines[3]), column(lines[4])) << lines[3] << "\n" << lines[4];
    EXPECT_EQ(lines[2].rfind("  T\u00fcr  ", 0), 0u) << lines[2];
}

// The text's columns line up as a terminal shows them: a wide East Asian letter or an emoji takes
// two columns, a half-width katakana one, a combining accent none. The widest camera cell is
// "Camera 2 (ｶﾒﾗ)", 14 columns; every other cell is filled with spaces to 14 columns before the
// two blanks between columns: 倉庫カメラ is 10 columns, "Café 현관" 4 + 1 + 4 = 9, "Door 📷" 5 + 2
// = 7.
TEST(EstimateOutput, TextColumnsLineUpWithWideLetters) {
    const std::vector<std::string> lines =
        Lines(Estimate({"--channels", "4", "--cameras", "4", "--camera-name",
                        "1:\u5009\u5eab\u30ab\u30e1\u30e9", "--model-name", "2:\uff76\uff92\uff97",
                        "--camera-name", "3:Cafe\u0301 \ud604\uad00", "--camera-name",
                        "4:Door \U0001f4f7", "--format", "text"})
                  .out);
    ASSERT_GE(lines.size(), 6u);
    const std::vector<std::string> starts = {
        "  Camera" + std::string(8, ' ') + "  Source  ",
        "  \u5009\u5eab\u30ab\u30e1\u30e9" + std::string(4, ' ') + "  table  ",
        "  Camera 2 (\uff76\uff92\uff97)  table  ",
        "  Cafe\u0301 \ud604\uad00" + std::string(5, ' ') + "  table  ",
        "  Door \U0001f4f7" + std::string(7, ' ') + "  table  ",
    };
    for (std::size_t row = 0; row < starts.size(); ++row) {
        EXPECT_EQ(lines[row + 1].rfind(starts[row], 0), 0u)
            << "wanted: " << starts[row] << "\nline:   " << lines[row + 1];
    }
}

// Names are the plan author's texts, quoted as RFC 4180 asks: quotes doubled, commas kept inside.
TEST(EstimateOutput, CsvQuotesNamesWhole) {
    struct Quoting {
        std::string name;
        std::string cell;
    };
    const std::vector<Quoting> cases = {
        {R"(Shop "North", 2)", R"("Shop ""North"", 2")"},
        {R"(""")", R"("""""""")"},
        {"a,b", R"("a,b")"},
        {"plain", R"("plain")"},
    };
    for (const Quoting& c : cases) {
        const std::vector<std::string> lines =
            Lines(Estimate({"--format", "csv", "--channels", "4", "--cameras", "1", "--name",
                            c.name, "--camera-name", "1:" + c.name})
                      .out);
        ASSERT_GE(lines.size(), 2u) << c.name;
        EXPECT_EQ(lines[1].rfind("camera,1," + c.cell + ",1," + c.cell + ",yes,", 0), 0u)
            << lines[1];
    }
}

TEST(EstimateOutput, JsonFiguresAreNumbers) {
    const Outcome run = Estimate({"--format", "json", "--channels", "4", "--off", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    const nlohmann::json& recorder = report.at("recorders").at(0);
    EXPECT_EQ(recorder.at("cameras").at(0).at("mb-per-hour"), 4246.875);
    EXPECT_EQ(recorder.at("cameras").at(0).at("texts").at("mb-per-hour"), "4246.88");
    EXPECT_EQ(recorder.at("cameras").at(0).at("mbit-per-second"), 9.664);
    EXPECT_FALSE(recorder.at("cameras").at(1).contains("mb-per-hour"));
    EXPECT_EQ(recorder.at("total").at("mb-per-hour"), 3 * 4246.875);
    EXPECT_TRUE(recorder.at("until-full").at("hours").is_number());
    EXPECT_TRUE(recorder.at("retention").is_null());
    EXPECT_NE(report.at("units").get<std::string>().find("1 Mbit = 1000 kbit"), std::string::npos);
}

// The table's figures stand right-aligned under their headings, whatever their widths, and carry
// the window's texts: counted as the window counts, 2 048 000 MB over 8971.875 MB an hour gives
// "228.27 Hour" and " 9.51 Day", which keeps its blank.
TEST(EstimateOutput, TextTableAlignsFiguresUnderTheirHeadings) {
    const Outcome run =
        Estimate({"--capacity-rule", "window", "--channels", "4", "--quality", "2:Lowest",
                  "--resolution", "2:640x352", "--frame-rate", "2:15", "--off", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 9u);
    const std::size_t heading = lines[1].find("MB/hour") + std::string("MB/hour").size();
    EXPECT_EQ(lines[2].rfind("4246.88", heading) + 7, heading) << lines[2];
    EXPECT_EQ(lines[3].rfind("478.13", heading) + 6, heading) << lines[3];
    EXPECT_EQ(lines[4].find("Camera 3  off"), 2u) << lines[4];
    EXPECT_EQ(lines[6].rfind("8971.88", heading) + 7, heading) << lines[6];
    EXPECT_NE(run.out.find("228.27 Hour,  9.51 Day"), std::string::npos) << run.out;
}

// Cameras of today by options and by the equivalent version-2 plan file give the same report.
TEST(EstimateOutput, TodaysCamerasByOptionsAndByPlanFileAgree) {
    const std::string plan = R"({"version": 2, "recorders": [{"channels": 12,
        "source": "given", "bit-rate": 4000, "audio": false,
        "cameras": [{}, {"recording": "motion", "motion": {"activity-percent": 10,
                                                           "events-per-hour": 60}},
                    {"source": "estimated", "resolution": "4MP", "codec": "h265",
                     "frame-rate": 20, "recording": "schedule",
                     "schedule": [{"days": ["mon", "tue", "wed", "thu", "fri"], "from": "08:00",
                                   "to": "18:00"}],
                     "second-stream": {"source": "given", "bit-rate": 512}}]}]})";
    const std::vector<std::string> options = {"--channels",
                                              "12",
                                              "--cameras",
                                              "3",
                                              "--source",
                                              "given",
                                              "--bit-rate",
                                              "4000",
                                              "--audio",
                                              "off",
                                              "--recording",
                                              "2:motion",
                                              "--activity-percent",
                                              "2:10",
                                              "--events-per-hour",
                                              "2:60",
                                              "--source",
                                              "3:estimated",
                                              "--resolution",
                                              "3:4MP",
                                              "--codec",
                                              "3:h265",
                                              "--frame-rate",
                                              "3:20",
                                              "--recording",
                                              "3:schedule",
                                              "--schedule",
                                              "3:mon-fri 08:00-18:00",
                                              "--second-stream",
                                              "3:source=given,bit-rate=512"};
    for (const std::string format : {"text", "csv", "json"}) {
        std::vector<std::string> arguments = options;
        arguments.insert(arguments.end(), {"--format", format});
        const Outcome fromOptions = Estimate(arguments);
        const Outcome fromFile = Estimate({"--format", format, "-"}, plan);
        EXPECT_EQ(fromOptions.status, 0) << fromOptions.err;
        EXPECT_EQ(fromFile.status, 0) << fromFile.err;
        EXPECT_EQ(fromOptions.out, fromFile.out) << format;
    }
}

// A preset of the user's file under the configuration folder: a given 4000 kbit/s without audio
// records 1 800 000 KB an hour, 1757.8125 MB; the plan notes the preset's name.
TEST(EstimateOutput, UserPresetFromTheConfigurationFolder) {
    const nvr::tests::ScratchFolder folder("presets-config");
    ASSERT_FALSE(folder.Path().empty());
    std::filesystem::create_directories(folder.Path() / "nvr-calculator");
    std::ofstream(folder.Path() / "nvr-calculator" / "camera-presets.json")
        << R"({"version": 2, "presets": [{"name": "Yard cam", "source": "given",
              "bit-rate": 4000, "peak-bit-rate": 6000, "audio": false}]})";
    ::setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    const Outcome run =
        Estimate({"--cameras", "1", "--camera-preset", "Yard cam", "--format", "json"});
    const Outcome listed = Estimate({"--presets"});
    ::unsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json camera =
        nlohmann::json::parse(run.out).at("recorders").at(0).at("cameras").at(0);
    EXPECT_EQ(camera.at("mb-per-hour"), 1757.8125);
    EXPECT_EQ(camera.at("source"), "given");
    EXPECT_EQ(camera.at("preset"), "Yard cam");
    EXPECT_EQ(camera.at("mbit-per-second"), 6.0);
    EXPECT_NE(listed.out.find("  Yard cam\n"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("  4 MP dome, H.265, 20 fps, medium scene\n"), std::string::npos);
}

// JSON has one kind of number: a whole number written with a fraction or an exponent is the same
// whole number, as the plan's schema takes it, and gives the same report.
struct SameNumberCase {
    std::string name;
    std::string written; // a plan with whole numbers written as decimals
    std::string whole;   // the same plan in plain digits
};

void PrintTo(const SameNumberCase& c, std::ostream* out) {
    *out << c.name;
}

class WholeNumberAsDecimal : public testing::TestWithParam<SameNumberCase> {};

TEST_P(WholeNumberAsDecimal, GivesTheSameReport) {
    const SameNumberCase& c = GetParam();
    const Outcome written = Estimate({"--format", "csv", "-"}, c.written);
    const Outcome whole = Estimate({"--format", "csv", "-"}, c.whole);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.err, "");
    ASSERT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(written.out, whole.out);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, WholeNumberAsDecimal,
    testing::Values(
        SameNumberCase{"Version", R"({"version": 1.0, "recorders": [{}]})",
                       R"({"version": 1, "recorders": [{}]})"},
        SameNumberCase{"ChannelsAndDisks",
                       R"({"version": 1, "recorders": [{"channels": 16.0, "disks": 2.0,
                           "layout": "raid1"}]})",
                       R"({"version": 1, "recorders": [{"channels": 16, "disks": 2,
                           "layout": "raid1"}]})"},
        SameNumberCase{"FrameRateWithAnExponent",
                       R"({"version": 1, "recorders": [{"cameras": [{"frame-rate": 1.2e1}]}]})",
                       R"({"version": 1, "recorders": [{"cameras": [{"frame-rate": 12}]}]})"},
        SameNumberCase{"DiskSize", R"({"version": 1, "recorders": [{"disk": 500.0}]})",
                       R"({"version": 1, "recorders": [{"disk": 500}]})"},
        SameNumberCase{"LargestDiskSize", R"({"version": 1, "recorders": [{"disk": 100000.0}]})",
                       R"({"version": 1, "recorders": [{"disk": 100000}]})"}),
    [](const testing::TestParamInfo<SameNumberCase>& row) { return row.param.name; });

// Zero hours a day is zero, however it is written: "-0" records nothing, and nothing is no
// negative amount.
TEST(EstimateOutput, MinusZeroHoursShowAsZero) {
    for (const std::string format : {"text", "csv", "json"}) {
        const Outcome run = Estimate({"--format", format, "--channels", "4", "--cameras", "1",
                                      "--hours-per-day", "-0", "--retention-days", "1"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.find("-0"), std::string::npos) << format << ":\n" << run.out;
    }
}

// A recorder's heading counts its channels in words: one channel, two or more channels.
TEST(EstimateOutput, HeadingCountsTheChannels) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1", "Recorder 1: 1 channel, 1 x 2 TB, single/JBOD"},
        {"2", "Recorder 1: 2 channels, 1 x 2 TB, single/JBOD"},
        {"16", "Recorder 1: 16 channels, 1 x 2 TB, single/JBOD"},
    };
    for (const auto& [channels, heading] : cases) {
        const Outcome run = Estimate({"--channels", channels});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Lines(run.out).at(0), heading);
    }
}

TEST(EstimateOutput, HelpAndVersionGoToStandardOutput) {
    const Outcome help = Estimate({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("1 GB = 1024 x 1024 KB"), std::string::npos);
    // Every unit, and why the default count of a disk differs from the window's.
    for (const char* said :
         {"1 MB = 1024 KB", "1 GB = 1024 x 1024 KB", "1 Mbit = 1000 kbit", "N x 10^12 bytes",
          "1 TiB = 1024^4 bytes", "which is why it is not the default", "--limit-bays",
          "--hot-spares", "--reserve-percent", "--retention-margin-percent"}) {
        EXPECT_NE(help.out.find(said), std::string::npos) << said;
    }
    const Outcome version = Estimate({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("nvr-estimate ", 0), 0u);
}

// The help's and the manual page's words for one option: in the help, its line and those under it
// up to the next option; on the page, its item, with the fonts' requests taken out ("h264-smart"
// for ".B h264\\-smart", "h265," for ".BR h265 ,").
std::string HelpFor(const std::string& help, const std::string& option) {
    std::string text;
    bool within = false;
    for (const std::string& line : Lines(help)) {
        const std::size_t start = line.find_first_not_of(' ');
        const bool names = start != std::string::npos && line[start] == '-';
        if (names && within) {
            break;
        }
        within = within || (names && line.compare(start, option.size() + 1, option + " ") == 0);
        if (within) {
            text += line + "\n";
        }
    }
    return text;
}

std::string ManualFor(const std::string& manual, const std::string& option) {
    std::string escaped;
    for (const char letter : option) {
        escaped += letter == '-' ? std::string("\\-") : std::string(1, letter);
    }
    const std::size_t start = manual.find(".BI " + escaped + " ");
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = manual.find("\n.TP\n", start);
    std::string text;
    for (std::string line : Lines(manual.substr(start, end - start))) {
        for (std::size_t at = line.find("\\-"); at != std::string::npos; at = line.find("\\-")) {
            line.erase(at, 1);
        }
        if (line.rfind(".BR ", 0) == 0) {
            line.erase(line.find(' ', 4), 1);
        }
        if (line.rfind(".B ", 0) == 0 || line.rfind(".BR ", 0) == 0) {
            line.erase(0, line.find(' ') + 1);
        }
        text += line + " ";
    }
    return text;
}

// Where `name` stands in `text` as a word of its own: "h264" not inside "h264-smart". Nothing
// when it does not.
std::optional<std::size_t> WordAt(const std::string& text, const std::string& name) {
    const auto inWord = [](char letter) {
        return std::isalnum(static_cast<unsigned char>(letter)) != 0 || letter == '-';
    };
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || !inWord(text[at - 1])) && (end == text.size() || !inWord(text[end]))) {
            return at;
        }
    }
    return std::nullopt;
}

struct NamedChoices {
    const char* name;
    const char* option;
    std::vector<std::string> names; // the plan's list
    std::string byDefault;          // a camera's without the option
};

void PrintTo(const NamedChoices& row, std::ostream* out) {
    *out << row.name;
}

class HelpAndManual : public testing::TestWithParam<NamedChoices> {};

// The help and the manual page offer every name of the plan's list for the option, and say which
// one a camera has without it: a name added to the plan's list and to neither fails here.
TEST_P(HelpAndManual, OfferEveryNameOfThePlansList) {
    const NamedChoices& row = GetParam();
    const std::string help = HelpFor(Estimate({"--help"}).out, row.option);
    ASSERT_NE(help, "") << row.option << " is not in the help";
    std::ifstream file(NVR_SOURCE_DIR "/estimate/nvr-estimate.1.in");
    const std::string manual =
        ManualFor(std::string(std::istreambuf_iterator<char>(file), {}), row.option);
    ASSERT_NE(manual, "") << row.option << " is not on the manual page";
    ASSERT_FALSE(row.names.empty());
    for (const std::string& name : row.names) {
        EXPECT_TRUE(WordAt(help, name)) << name << " is not in the help: " << help;
        EXPECT_TRUE(WordAt(manual, name)) << name << " is not on the manual page: " << manual;
    }
    EXPECT_TRUE(WordAt(help, "(" + row.byDefault + ")")) << help;
    const std::optional<std::size_t> named = WordAt(manual, row.byDefault);
    ASSERT_TRUE(named) << manual;
    const std::string marked = " (default)";
    EXPECT_EQ(manual.compare(*named + row.byDefault.size(), marked.size(), marked), 0) << manual;
}

INSTANTIATE_TEST_SUITE_P(
    EstimateOutput, HelpAndManual,
    testing::Values(NamedChoices{"Codecs", "--codec", nvr::plan::CodecTexts(),
                                 std::string(nvr::plan::CodecName(nvr::plan::Camera{}.codec))},
                    NamedChoices{"Scenes", "--scene", nvr::plan::SceneTexts(),
                                 std::string(nvr::plan::SceneName(nvr::plan::Camera{}.scene))}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace

namespace {

// A plan of `count` recorders "R1", "R2", ... of eight cameras each; recorder `broken` (from 1,
// 0 for none) asks for no disk at all.
std::string ManyRecorders(int count, int broken) {
    std::string text = R"({"version": 2, "recorders": [)";
    for (int recorder = 1; recorder <= count; ++recorder) {
        text += recorder > 1 ? ", " : "";
        text += R"({"name": "R)" + std::to_string(recorder) + R"(", "retention-days": 10)";
        text += recorder == broken ? R"(, "disks": 0})" : "}";
    }
    return text + "]}";
}

bool AnyLineStarts(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& line : lines) {
        if (line.rfind(start, 0) == 0) {
            return true;
        }
    }
    return false;
}

TEST(EstimateOutput, ALargePlanIsWrittenWhileItIsRead) {
    // Far more report before the fault than is held back: what was computed has been written.
    const Outcome outcome = Estimate({"--format", "csv", "-"}, ManyRecorders(3000, 3000));
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(Lines(outcome.err),
              (std::vector<std::string>{R"(nvr-estimate: recorder 3000 "R3000": disks: the number )"
                                        R"(of disks must be 1 to 1024, not 0)"}));
    EXPECT_GT(outcome.out.size(), nvr::estimate::kHeldReportBytes);
    const std::vector<std::string> lines = Lines(outcome.out);
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines[0].rfind("kind,recorder,recorder_name,", 0), 0U) << lines[0];
    EXPECT_EQ(lines[1].rfind(R"(camera,1,"R1",1,)", 0), 0U) << lines[1];
    // Cut at the end of the last recorder before the fault: no row of the fault's, no totals.
    EXPECT_EQ(lines.back().rfind(R"(recorder,2999,"R2999",)", 0), 0U) << lines.back();
    EXPECT_FALSE(AnyLineStarts(lines, "camera,3000,"));
    EXPECT_FALSE(AnyLineStarts(lines, "plan,"));
}

TEST(EstimateOutput, APlanRefusedWithinTheHeldStartWritesNothing) {
    for (const std::string format : {"text", "csv", "json"}) {
        const Outcome outcome = Estimate({"--format", format, "-"}, ManyRecorders(3000, 2));
        EXPECT_EQ(outcome.status, 2) << format;
        EXPECT_EQ(outcome.out, "") << format;
        EXPECT_EQ(Lines(outcome.err).size(), 1U) << format << outcome.err;
    }
}

// The plan's own keys may come in any order around the recorders: the report is the same.
TEST(EstimateOutput, TheHeadAfterTheRecordersGivesTheSameReport) {
    const std::string recorders =
        R"("recorders": [{"name": "A", "source": "estimated", "resolution": "4MP", "codec": "h265"},
                         {"name": "B", "disk": "8 TB", "retention-days": 20}])";
    const std::string head =
        R"("version": 2, "capacity-rule": "window", "model": {"reference-bit-rate": 4000})";
    // "{" first + ", " + second "}", appended piece by piece.
    const auto object = [](const std::string& first, const std::string& second) {
        std::string text = "{";
        text.append(first).append(", ").append(second).append("}");
        return text;
    };
    for (const std::string format : {"text", "csv", "json"}) {
        const Outcome first = Estimate({"--format", format, "-"}, object(head, recorders));
        const Outcome last = Estimate({"--format", format, "-"}, object(recorders, head));
        const Outcome plain =
            Estimate({"--format", format, "-"}, R"({"version": 2, )" + recorders + "}");
        ASSERT_EQ(first.status, 0) << first.err;
        EXPECT_EQ(last.status, 0) << last.err;
        EXPECT_EQ(last.out, first.out) << format;
        // The head changes the figures, so the comparison above can fail.
        EXPECT_NE(plain.out, first.out) << format;
    }
}

} // namespace

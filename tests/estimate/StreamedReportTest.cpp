// SPDX-License-Identifier: MIT
// nvr-estimate reads a plan one recorder at a time; the planner and the library compute a plan
// held whole. Both must give the same report, byte for byte, and refuse a plan with the same
// lines, wherever the plan's own keys (project, network, prices) stand around the recorders.

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/EstimateCommand.h"
#include "plan/PlanJson.h"
#include "plan/Report.h"
#include "plan/ReportWriters.h"

namespace {

using OrderedJson = nlohmann::ordered_json;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs the streaming command as if from the command line: the plan text is handed over through
// `in`, with "-" as the plan argument and the chosen format. Whatever the command writes to its
// two streams comes back as strings, beside its status.
Outcome Estimate(const std::string& format, const std::string& plan) {
    std::istringstream in(plan);
    std::ostringstream out;
    std::ostringstream err;
    const int status = nvr::estimate::RunEstimate({"--format", format, "-"}, in, out, err);
    return Outcome{status, out.str(), err.str()};
}

// Reads the same text as a whole plan with the library, computes it, and writes it with the
// matching writer. Any format other than "csv" or "json" gets the text report. std::get throws if
// the plan was refused, so only plans that read without errors may come here.
std::string Whole(const std::string& format, const std::string& text) {
    const nvr::plan::PlanOrErrors read = nvr::plan::ReadPlanJson(text);
    const nvr::plan::PlanReport report = nvr::plan::Compute(std::get<nvr::plan::Plan>(read));
    return format == "csv"    ? nvr::plan::CsvReport(report)
           : format == "json" ? nvr::plan::JsonReport(report)
                              : nvr::plan::TextReport(report);
}

// Builds the error output a refused plan must give: one line per library error, in the library's
// order, each prefixed "nvr-estimate: " and ended by a newline. std::get throws if the plan read
// cleanly, so only refused plans may come here.
std::string Refusal(const std::string& text) {
    const nvr::plan::PlanOrErrors read = nvr::plan::ReadPlanJson(text);
    std::string lines;
    for (const nvr::plan::PlanError& error : std::get<nvr::plan::PlanErrors>(read)) {
        lines += "nvr-estimate: " + error.Text() + "\n";
    }
    return lines;
}

std::string FileText(const std::string& path) {
    // Binary mode keeps the file's bytes, line endings included, exactly as stored, so both
    // readers get the very same text.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The plan with its other keys all before the recorders, or all after them.
enum class Keys { AsWritten, BeforeTheRecorders, AfterTheRecorders };

// Moves every key other than "recorders" to one side of the recorder list, so that both readers
// meet the plan's own keys before or after the recorders. The ordered_json type keeps keys in
// insertion order. Example: version, project, recorders, network, prices becomes version, project,
// network, prices, recorders for BeforeTheRecorders, and recorders, version, project, network,
// prices for AfterTheRecorders. The result is dumped with a one-space indent, so its layout also
// differs from the file's.
std::string Arranged(const std::string& text, Keys keys) {
    if (keys == Keys::AsWritten) {
        return text;
    }
    const OrderedJson plan = OrderedJson::parse(text);
    OrderedJson arranged = OrderedJson::object();
    if (keys == Keys::AfterTheRecorders) {
        // Inserting the list first fixes its place at the head. The assignment further down then
        // only replaces the value where it already stands, because operator[] on an existing key
        // of ordered_json does not move it.
        arranged["recorders"] = plan.at("recorders");
    }
    for (const auto& [key, value] : plan.items()) {
        if (key != "recorders") {
            arranged[key] = value;
        }
    }
    // For BeforeTheRecorders this is the first insertion, so the list lands after every other key.
    arranged["recorders"] = plan.at("recorders");
    return arranged.dump(1);
}

// Gives the suffix used in test names and failure messages: BeforeTheRecorders prints as
// "HeadFirst" and AfterTheRecorders as "HeadLast". The empty return is reached only for a value
// outside the three enumerators.
const char* KeysName(Keys keys) {
    switch (keys) {
    case Keys::AsWritten:
        return "AsWritten";
    case Keys::BeforeTheRecorders:
        return "HeadFirst";
    case Keys::AfterTheRecorders:
        return "HeadLast";
    }
    return "";
}

// Three recorders, two of one title: the network names the first of them. Each recorder has
// one camera of the window's first table, 1920x1080 Standard at 30 fps with audio: 6.864 Mbit/s.
const std::string kTwoOfOneTitle = R"({
  "version": 2,
  "project": {"name": "Depot", "customer": "Depot Ltd"},
  "recorders": [
    {"name": "A", "channels": 4, "quality": "Standard", "cameras": [{}]},
    {"name": "B", "channels": 4, "quality": "Standard", "cameras": [{}, {"enabled": false}]},
    {"name": "A", "channels": 4, "quality": "Standard", "cameras": [{}]}
  ],
  "network": {
    "uplinks": [{"name": "Core", "capacity": "100 Mbit/s"}],
    "switches": [
      {"name": "S1", "behind": "Core", "poe-standard": "802.3af", "poe-budget": 30,
       "cameras": [{"recorder": "A", "poe-class": 4}, {"recorder": "B", "poe-class": 2}]}
    ],
    "viewing": [
      {"name": "Desk", "at": "S1", "recorder": "A", "viewers": 1, "cameras-watched": 1,
       "stream": "main"},
      {"name": "Office", "recorder": "B", "viewers": 2, "cameras-watched": 1, "stream": "main"}
    ]
  },
  "prices": {"currency": "EUR", "camera": 100, "switch": 50}
})";

// One plan to stream. When isFile is set, plan is a path to be read first; otherwise it is the
// JSON text itself.
struct StreamCase {
    std::string name;
    std::string plan; // a file of docs/examples, or the text itself
    bool isFile;
};

// Seven example files found under NVR_SOURCE_DIR, which must expand to a string literal for the
// concatenation to compile, plus the inline two-of-one-title plan. Each name becomes the first
// part of a test name.
std::vector<StreamCase> StreamCases() {
    std::vector<StreamCase> cases;
    for (const char* example :
         {"campus", "office", "one-recorder", "shop", "sites", "three-recorders", "warehouse"}) {
        cases.push_back(
            {example, std::string(NVR_SOURCE_DIR "/docs/examples/") + example + ".json", true});
    }
    cases.push_back({"TwoOfOneTitle", kTwoOfOneTitle, false});
    return cases;
}

// googletest calls this to print a parameter in test output; only the name is shown, not the whole
// plan text.
void PrintTo(const StreamCase& streamCase, std::ostream* out) {
    *out << streamCase.name;
}

using StreamParam = std::tuple<StreamCase, std::string, Keys>;

class StreamedReport : public testing::TestWithParam<StreamParam> {};

TEST_P(StreamedReport, IsTheWholePlansReport) {
    const auto& [source, format, keys] = GetParam();
    // The plan is rearranged before either run, so the streaming command and the whole-plan
    // library read exactly the same bytes.
    const std::string text = Arranged(source.isFile ? FileText(source.plan) : source.plan, keys);
    const Outcome streamed = Estimate(format, text);
    // ASSERT rather than EXPECT: with a non-zero status there is no report to compare, and the
    // error output is printed to show why.
    ASSERT_EQ(streamed.status, 0) << streamed.err;
    EXPECT_EQ(streamed.err, "");
    EXPECT_EQ(streamed.out, Whole(format, text));
    // For JSON output the text must also be a fixed point of nlohmann's layout. It is parsed,
    // dumped again with an indent of 2, no ASCII escaping and invalid UTF-8 replaced, a newline is
    // added, and the result is compared. A streamed report that differed in spacing or key order
    // would fail here even if its values agreed.
    if (format == "json") {
        // Written in pieces, laid out as the library lays out the whole document.
        EXPECT_EQ(OrderedJson::parse(streamed.out)
                          .dump(2, ' ', false, OrderedJson::error_handler_t::replace) +
                      "\n",
                  streamed.out);
    }
}

// Every plan runs in every format under every arrangement: 8 plans x 3 formats x 3 arrangements =
// 72 tests.
INSTANTIATE_TEST_SUITE_P(Examples, StreamedReport,
                         testing::Combine(testing::ValuesIn(StreamCases()),
                                          testing::Values("text", "csv", "json"),
                                          testing::Values(Keys::AsWritten, Keys::BeforeTheRecorders,
                                                          Keys::AfterTheRecorders)),
                         [](const testing::TestParamInfo<StreamParam>& row) {
                             std::string name = std::get<0>(row.param).name + "_" +
                                                std::get<1>(row.param) + "_" +
                                                KeysName(std::get<2>(row.param));
                             // googletest accepts only letters, digits and underscores in test
                             // names, so "one-recorder_csv_AsWritten" becomes
                             // "one_recorder_csv_AsWritten".
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Splits a CSV row at every comma, with no quoting undone. std::getline yields nothing after a
// final comma, so "a," gives one field, not two.
std::vector<std::string> Fields(const std::string& row) {
    std::vector<std::string> fields;
    std::istringstream in(row);
    for (std::string field; std::getline(in, field, ',');) {
        fields.push_back(field);
    }
    return fields;
}

// The recorder rows' outgoing rate: the viewing of "A" goes to the first recorder of that title,
// 1 viewer x 1 camera x 6.864 Mbit/s; "B"'s 2 viewers watch its one camera switched on, 13.728;
// the second "A" is viewed by no one. Written as each recorder is read, before the network's
// figures are done, whether the network comes before or after the recorders.
TEST(StreamedReport, EachRecorderRowHasItsOwnViewing) {
    // Only the two rearranged forms are tried, so the network is seen entirely before the
    // recorders in one run and entirely after them in the other.
    for (const Keys keys : {Keys::BeforeTheRecorders, Keys::AfterTheRecorders}) {
        const Outcome outcome = Estimate("csv", Arranged(kTwoOfOneTitle, keys));
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        std::istringstream in(outcome.out);
        std::vector<std::string> header;
        std::vector<std::string> outgoing;
        for (std::string row; std::getline(in, row);) {
            const std::vector<std::string> fields = Fields(row);
            // The first line is taken as the header; after it, only rows whose first field is
            // "recorder" are collected.
            if (header.empty()) {
                header = fields;
            } else if (fields.front() == "recorder") {
                // The column is looked up by its name in the header. If the name is missing, find
                // returns end, the index equals the header's size, and the ASSERT below stops the
                // test unless the row happens to be longer.
                const auto column =
                    std::find(header.begin(), header.end(), "outgoing_mbit_per_second") -
                    header.begin();
                ASSERT_LT(static_cast<std::size_t>(column), fields.size());
                outgoing.push_back(fields[static_cast<std::size_t>(column)]);
            }
        }
        // One figure per recorder, in plan order, each with three decimals.
        EXPECT_EQ(outgoing, (std::vector<std::string>{"6.864", "13.728", "0.000"}))
            << KeysName(keys);
    }
}

// One plan the command must refuse: the recorders list's items and the network object are spliced
// into a version-2 plan. expected is the exact error output, with paths counted from 1, as in
// "switches[2]" for the second switch.
struct RefusedCase {
    std::string name;
    std::string recorders; // the list's items
    std::string network;   // the network object
    std::string expected;  // worked out from the rules by hand
};

// Five network faults. A switch camera names an unknown recorder. A camera number, 3, lies past
// A's 2 cameras. A camera is claimed by a second switch after S took all of A's cameras. A viewing
// entry has no recorder, reported as the empty name "". The last case has a network fault and a
// recorder fault (0 disks) at once, and expects the network line first.
const std::vector<RefusedCase> kRefused = {
    {"NoSuchRecorder", R"({"name": "A", "cameras": [{}]})",
     R"({"switches": [{"name": "S", "cameras": [{"recorder": "Z"}]}]})",
     "nvr-estimate: plan: network.switches[1].cameras[1].recorder: \"Z\" is no recorder of the "
     "plan\n"},
    {"CameraBeyondTheRecorders", R"({"name": "A", "cameras": [{}, {}]})",
     R"({"switches": [{"name": "S", "cameras": [{"recorder": "A", "cameras": [3]}]}]})",
     "nvr-estimate: plan: network.switches[1].cameras[1].cameras: camera 3 is not one of the 2 "
     "cameras of \"A\"\n"},
    {"CameraBehindTwoSwitches", R"({"name": "A", "cameras": [{}]}, {"name": "B"})",
     R"({"switches": [{"name": "S", "cameras": [{"recorder": "A"}]},
                      {"name": "T", "cameras": [{"recorder": "A", "cameras": [1]}]}]})",
     "nvr-estimate: plan: network.switches[2].cameras[1].cameras: camera 1 of \"A\" is behind "
     "\"S\" "
     "already\n"},
    {"ViewingNamesNoneOfTwo", R"({"name": "A"}, {"name": "B"})",
     R"({"viewing": [{"name": "Desk"}]})",
     "nvr-estimate: plan: network.viewing[1].recorder: \"\" is no recorder of the plan\n"},
    {"ARecorderFaultToo", R"({"name": "A", "disks": 0}, {"name": "B"})",
     R"({"viewing": [{"name": "Desk", "recorder": "C"}]})",
     "nvr-estimate: plan: network.viewing[1].recorder: \"C\" is no recorder of the plan\n"
     "nvr-estimate: recorder 1 \"A\": disks: the number of disks must be 1 to 1024, not 0\n"},
};

void PrintTo(const RefusedCase& refused, std::ostream* out) {
    *out << refused.name;
}

using RefusedParam = std::tuple<RefusedCase, Keys>;

class StreamedRefusal : public testing::TestWithParam<RefusedParam> {};

TEST_P(StreamedRefusal, SaysTheWholePlansFaults) {
    const auto& [refused, keys] = GetParam();
    // AsWritten is never used for these cases, so the network always stands wholly before or
    // wholly after the recorders.
    const std::string text = Arranged(R"({"version": 2, "recorders": [)" + refused.recorders +
                                          R"(], "network": )" + refused.network + "}",
                                      keys);
    // Each format must refuse alike: status 2, nothing on standard output, and an error output
    // equal both to the hand-worked text and to what the library reports for the whole plan.
    for (const std::string format : {"text", "csv", "json"}) {
        const Outcome outcome = Estimate(format, text);
        EXPECT_EQ(outcome.status, 2) << format;
        EXPECT_EQ(outcome.out, "") << format;
        EXPECT_EQ(outcome.err, refused.expected) << format;
        EXPECT_EQ(outcome.err, Refusal(text)) << format;
    }
}

// 5 cases x 2 arrangements = 10 tests, named as in "NoSuchRecorder_HeadLast".
INSTANTIATE_TEST_SUITE_P(Network, StreamedRefusal,
                         testing::Combine(testing::ValuesIn(kRefused),
                                          testing::Values(Keys::BeforeTheRecorders,
                                                          Keys::AfterTheRecorders)),
                         [](const testing::TestParamInfo<RefusedParam>& row) {
                             return std::get<0>(row.param).name + "_" +
                                    KeysName(std::get<1>(row.param));
                         });

} // namespace

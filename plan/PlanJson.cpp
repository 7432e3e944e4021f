// SPDX-License-Identifier: MIT
#include "plan/PlanJson.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "plan/CameraSettingsJson.h"
#include "plan/Keys.h"
#include "plan/Layout.h"
#include "plan/PlanFileReader.h"
#include "plan/StreamRate.h"
#include "plan/Validate.h"

namespace nvr::plan {

namespace {

using Json = nlohmann::json;

// Recorder and camera counted from 1, 0 for none, so that the plan's own errors sort first.
std::tuple<std::size_t, std::size_t, std::string> PlaceOf(const PlanError& error) {
    return {error.recorder ? *error.recorder + 1 : 0, error.camera ? *error.camera + 1 : 0,
            error.field};
}

// Written in the order a reader expects them, not sorted.
using OrderedJson = nlohmann::ordered_json;

OrderedJson CameraJson(const Camera& camera) {
    OrderedJson json;
    json[keys::kName] = camera.name;
    AddCameraSettings(json, camera);
    return json;
}

OrderedJson ModelJson(const BitRateModel& model) {
    OrderedJson json;
    json["reference-bit-rate"] = model.referenceKbps;
    json["pixel-exponent"] = model.pixelExponent;
    json["peak-factor"] = model.peakFactor;
    for (std::size_t codec = 0; codec < model.codec.size(); ++codec) {
        json["codec"][std::string(CodecName(static_cast<Codec>(codec)))] = model.codec[codec];
    }
    for (std::size_t scene = 0; scene < model.scene.size(); ++scene) {
        json["scene"][std::string(SceneName(static_cast<Scene>(scene)))] = model.scene[scene];
    }
    for (std::size_t quality = 0; quality < model.quality.size(); ++quality) {
        json["quality"][QualityTexts()[quality]] = model.quality[quality];
    }
    return json;
}

OrderedJson RecorderJson(const Recorder& recorder) {
    OrderedJson json;
    json[keys::kName] = recorder.name;
    json[keys::kChannels] = recorder.channels;
    json[keys::kDisk] = recorder.storage.disk;
    json[keys::kDisks] = recorder.storage.disks;
    json[keys::kLayout] = std::string(LayoutName(recorder.storage.layout));
    if (recorder.retentionDays) {
        json[keys::kRetentionDays] = *recorder.retentionDays;
    }
    json[keys::kCameras] = OrderedJson::array();
    for (const Camera& camera : recorder.cameras) {
        json[keys::kCameras].push_back(CameraJson(camera));
    }
    return json;
}

} // namespace

PlanOrErrors ReadPlanJson(std::string_view json) {
    PlanFileReader reader;
    if (!Json::sax_parse(json.begin(), json.end(), &reader)) {
        return std::move(reader.Errors()); // the syntax error alone
    }
    PlanErrors errors = std::move(reader.Errors());
    if (!reader.WasObject()) {
        return errors; // nothing of a plan to judge
    }
    Plan plan = std::move(reader.Result());
    // A value of the wrong type was left at its default, which may break a rule on its own; the
    // type error already names that field.
    std::set<std::tuple<std::size_t, std::size_t, std::string>> named;
    for (const PlanError& error : errors) {
        named.insert(PlaceOf(error));
    }
    for (PlanError& error : Validate(plan)) {
        if (named.count(PlaceOf(error)) == 0) {
            errors.push_back(std::move(error));
        }
    }
    if (!errors.empty()) {
        std::stable_sort(errors.begin(), errors.end(), [](const PlanError& a, const PlanError& b) {
            const auto placeA = PlaceOf(a);
            const auto placeB = PlaceOf(b);
            return std::tie(std::get<0>(placeA), std::get<1>(placeA)) <
                   std::tie(std::get<0>(placeB), std::get<1>(placeB));
        });
        return errors;
    }
    return plan;
}

std::string WritePlanJson(const Plan& plan) {
    OrderedJson json;
    json[keys::kVersion] = kPlanVersion;
    if (plan.model) {
        json[keys::kModel] = ModelJson(*plan.model);
    }
    json[keys::kRecorders] = OrderedJson::array();
    for (const Recorder& recorder : plan.recorders) {
        json[keys::kRecorders].push_back(RecorderJson(recorder));
    }
    return json.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

} // namespace nvr::plan

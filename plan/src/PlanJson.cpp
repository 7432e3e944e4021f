// SPDX-License-Identifier: MIT
#include "plan/PlanJson.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "CameraSettingsJson.h"
#include "NetworkJson.h"
#include "PlanFaults.h"
#include "PlanFileReader.h"
#include "plan/Capacity.h"
#include "plan/CommonSettings.h"
#include "plan/Keys.h"
#include "plan/Layout.h"
#include "plan/Rules.h"
#include "plan/StreamRate.h"
#include "plan/Validate.h"

namespace nvr::plan {

namespace {

using Json = nlohmann::json;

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
    json[keys::kReferenceBitRate] = model.referenceKbps;
    json[keys::kPixelExponent] = model.pixelExponent;
    json[keys::kPeakFactor] = model.peakFactor;
    for (std::size_t codec = 0; codec < model.codec.size(); ++codec) {
        json[keys::kCodec][std::string(CodecName(static_cast<Codec>(codec)))] = model.codec[codec];
    }
    for (std::size_t scene = 0; scene < model.scene.size(); ++scene) {
        json[keys::kScene][std::string(SceneName(static_cast<Scene>(scene)))] = model.scene[scene];
    }
    for (std::size_t quality = 0; quality < model.quality.size(); ++quality) {
        json[keys::kQuality][QualityTexts()[quality]] = model.quality[quality];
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
    json[keys::kGroups] = recorder.storage.groups;
    json[keys::kHotSpares] = recorder.storage.hotSpares;
    // Without a reserve of its own, the recorder keeps the capacity rule's.
    if (recorder.storage.reservePercent) {
        json[keys::kReservePercent] = *recorder.storage.reservePercent;
    }
    if (recorder.storage.reserveGB) {
        json[keys::kReserveGB] = *recorder.storage.reserveGB;
    }
    if (recorder.retentionDays) {
        json[keys::kRetentionDays] = *recorder.retentionDays;
    }
    json[keys::kRetentionMarginPercent] = recorder.retentionMarginPercent;
    OrderedJson limits = OrderedJson::object();
    if (recorder.limits.cameras) {
        limits[keys::kLimitCameras] = *recorder.limits.cameras;
    }
    if (recorder.limits.incomingMbps) {
        limits[keys::kIncomingMbps] = *recorder.limits.incomingMbps;
    }
    if (recorder.limits.bays) {
        limits[keys::kBays] = *recorder.limits.bays;
    }
    if (recorder.limits.largestDisk) {
        limits[keys::kLargestDisk] = *recorder.limits.largestDisk;
    }
    json[keys::kLimits] = std::move(limits);
    if (!recorder.preset.empty()) {
        json[keys::kPreset] = recorder.preset;
    }
    json[keys::kCameras] = OrderedJson::array();
    for (const Camera& camera : recorder.cameras) {
        json[keys::kCameras].push_back(CameraJson(camera));
    }
    return json;
}

// A camera setting a recorder may give for all its cameras.
bool IsRecorderWideSetting(const std::string& key) {
    return std::find(keys::kCameraSettingKeys.begin(), keys::kCameraSettingKeys.end(), key) !=
           keys::kCameraSettingKeys.end();
}

// The camera settings a recorder may give for all its cameras, in the order a recorder's object
// writes those it gives while it lists its cameras: by name.
const std::vector<std::string_view>& RecorderWideSettingsByName() {
    static const std::vector<std::string_view> byName = [] {
        std::vector<std::string_view> names(keys::kCameraSettingKeys.begin(),
                                            keys::kCameraSettingKeys.end());
        std::sort(names.begin(), names.end());
        return names;
    }();
    return byName;
}

// Drops from `json` each key not in `given` whose value is what leaving it out means.
void DropUnwritten(OrderedJson& json, const GivenKeys& given, const OrderedJson& meant) {
    std::vector<std::string> drop;
    for (const auto& [key, value] : json.items()) {
        if (!given.Has(key) && meant.contains(key) && meant[key] == value) {
            drop.push_back(key);
        }
    }
    for (const std::string& key : drop) {
        json.erase(key);
    }
}

OrderedJson ShapedRecorderJson(const Recorder& recorder, const RecorderShape& shape) {
    OrderedJson json = RecorderJson(recorder);
    OrderedJson cameras = std::move(json[keys::kCameras]);
    json.erase(keys::kCameras);
    DropUnwritten(json, shape.keys, RecorderJson(Recorder{}));

    // What a camera that leaves a key out has: the recorder's setting, else the default.
    OrderedJson meant = CameraJson(Camera{});
    const bool sameCameras = !cameras.empty() && std::all_of(cameras.begin(), cameras.end(),
                                                             [&](const OrderedJson& camera) {
                                                                 return camera == cameras.front();
                                                             });
    // Without a list the file gives one camera of the recorder's settings per channel.
    if (!shape.keys.Has(keys::kCameras) && IsChannelCount(recorder.channels) && sameCameras &&
        cameras.size() == static_cast<std::size_t>(recorder.channels) &&
        cameras.front()[keys::kName] == meant[keys::kName] &&
        cameras.front()[keys::kEnabled] == meant[keys::kEnabled]) {
        for (const auto& [key, value] : cameras.front().items()) {
            if (IsRecorderWideSetting(key) && (shape.keys.Has(key) || value != meant[key])) {
                json[key] = value;
            }
        }
        return json;
    }
    static const GivenKeys kNoKeys;
    const auto ownKeys = [&](std::size_t position) -> const GivenKeys& {
        return position < shape.cameras.size() ? shape.cameras[position] : kNoKeys;
    };
    for (const std::string_view key : RecorderWideSettingsByName()) {
        if (!shape.keys.Has(key) || cameras.empty()) {
            continue;
        }
        // Given once for the recorder: the value of the first camera that took it from there.
        std::size_t from = 0;
        while (from < cameras.size() && ownKeys(from).Has(key)) {
            ++from;
        }
        // A setting written only where it is said (a model name) may be said by none.
        if (const OrderedJson& taken = cameras[from < cameras.size() ? from : 0];
            taken.contains(key)) {
            json[key] = meant[key] = taken[key];
        }
    }
    for (std::size_t position = 0; position < cameras.size(); ++position) {
        DropUnwritten(cameras[position], ownKeys(position), meant);
    }
    json[keys::kCameras] = std::move(cameras);
    return json;
}

} // namespace

PlanFile ReadPlanFile(std::string_view json) {
    PlanFile file;
    PlanFileReader reader(json);
    if (!Json::sax_parse(json.begin(), json.end(), &reader)) {
        file.unreadable = std::move(reader.Errors()); // the syntax error alone
        return file;
    }
    file.unreadable = std::move(reader.Errors());
    if (!reader.WasObject()) {
        return file; // nothing of a plan to judge
    }
    file.plan = std::move(reader.Result());
    file.shape = std::move(reader.Shape());
    PlanErrors judged;
    AddUnnamed(judged, Validate(*file.plan), PlacesOf(file.unreadable));
    for (PlanError& error : judged) {
        // A fault of the plan as a whole (its version, no recorders) is none a plan being edited
        // can have.
        (error.recorder ? file.faults : file.unreadable).push_back(std::move(error));
    }
    return file;
}

PlanErrors PlanFile::AllFaults() const {
    PlanErrors errors = unreadable;
    errors.insert(errors.end(), faults.begin(), faults.end());
    SortByPlace(errors);
    return errors;
}

PlanOrErrors ReadPlanJson(std::string_view json) {
    PlanFile file = ReadPlanFile(json);
    if (!file.plan || !file.unreadable.empty() || !file.faults.empty()) {
        const std::vector<RecorderShape>& shapes = file.shape.recorders;
        SayFaultsWhereGiven(file.faults, [&shapes](std::size_t recorder) {
            return recorder < shapes.size() ? &shapes[recorder] : nullptr;
        });
        return file.AllFaults();
    }
    return std::move(*file.plan);
}

std::string WritePlanJson(const Plan& plan) {
    return WritePlanJson(plan, FileShape{});
}

std::string WritePlanJson(const Plan& plan, const FileShape& shape) {
    OrderedJson json;
    if (shape.schema) {
        json[keys::kSchema] = *shape.schema;
    }
    json[keys::kVersion] = kPlanVersion;
    json[keys::kCapacityRule] = std::string(CapacityRuleName(plan.capacityRule));
    if (plan.project) {
        json[keys::kProject] = ProjectJson(*plan.project);
    }
    if (plan.model) {
        json[keys::kModel] = ModelJson(*plan.model);
    }
    json[keys::kRecorders] = OrderedJson::array();
    for (std::size_t i = 0; i < plan.recorders.size(); ++i) {
        json[keys::kRecorders].push_back(
            i < shape.recorders.size() ? ShapedRecorderJson(plan.recorders[i], shape.recorders[i])
                                       : RecorderJson(plan.recorders[i]));
    }
    if (plan.network) {
        json[keys::kNetwork] = NetworkJson(*plan.network);
    }
    if (plan.prices) {
        json[keys::kPrices] = PricesJson(*plan.prices);
    }
    return json.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

} // namespace nvr::plan

// SPDX-License-Identifier: MIT
#include "plan/PlanJson.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "plan/Layout.h"
#include "plan/Validate.h"

namespace nvr::plan {

namespace {

using Json = nlohmann::json;

// Where a value sits in the file, for the errors found there.
struct Place {
    std::optional<std::size_t> recorder;
    std::string recorderName;
    std::optional<std::size_t> camera;
    std::string cameraName;
};

std::string NameIn(const Json& object) {
    const auto found = object.find("name");
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Turns the parsed document into a Plan, noting every key it does not know and every value of the
// wrong type; such a value leaves the setting at its default.
class PlanReader {
public:
    Plan Read(const Json& document) {
        Plan plan;
        plan.version = 0;
        const Place top;
        if (!document.is_object()) {
            Fault(top, "", "a plan file holds one JSON object, not " + TypeOf(document));
            return plan;
        }
        bool hasVersion = false;
        bool hasRecorders = false;
        for (const auto& [key, value] : document.items()) {
            if (key == "version") {
                hasVersion = true;
                ReadInt(top, key, value, plan.version);
            } else if (key == "recorders") {
                hasRecorders = true;
                if (!value.is_array()) {
                    Fault(top, key, "must be a list of recorders, not " + TypeOf(value));
                    continue;
                }
                plan.recorders.reserve(value.size());
                for (std::size_t position = 0; position < value.size(); ++position) {
                    plan.recorders.push_back(ReadRecorder(value[position], position));
                }
            } else if (key != "$schema") {
                Fault(top, key, "unknown key");
            }
        }
        if (!hasVersion) {
            Fault(top, "version",
                  "missing; this program reads version " + std::to_string(kPlanVersion));
            plan.version = kPlanVersion;
        }
        if (!hasRecorders) {
            Fault(top, "recorders", "missing");
        }
        return plan;
    }

    PlanErrors& Errors() { return m_errors; }

private:
    Recorder ReadRecorder(const Json& value, std::size_t position) {
        Recorder recorder;
        Place place{position, {}, std::nullopt, {}};
        if (!value.is_object()) {
            Fault(place, "", "a recorder is a JSON object, not " + TypeOf(value));
            return recorder;
        }
        place.recorderName = NameIn(value);
        // Camera settings given for the recorder apply to each of its cameras, as the window's ALL
        // row sets every row; a camera's own settings come on top.
        Camera common;
        const Json* cameras = nullptr;
        for (const auto& [key, item] : value.items()) {
            if (key == "name") {
                ReadString(place, key, item, recorder.name);
            } else if (key == "channels") {
                ReadInt(place, key, item, recorder.channels);
            } else if (key == "disk") {
                ReadDisk(place, item, recorder.storage.disk);
            } else if (key == "disks") {
                ReadInt(place, key, item, recorder.storage.disks);
            } else if (key == "layout") {
                ReadLayout(place, item, recorder.storage.layout);
            } else if (key == "retention-days") {
                double days = 0.0;
                if (ReadNumber(place, key, item, days)) {
                    recorder.retentionDays = days;
                }
            } else if (key == "cameras") {
                if (item.is_array()) {
                    cameras = &item;
                } else {
                    Fault(place, key, "must be a list of cameras, not " + TypeOf(item));
                }
            } else if (!ReadCameraSetting(place, key, item, common)) {
                Fault(place, key, "unknown key");
            }
        }
        if (cameras == nullptr) {
            const bool countKnown = std::find(std::begin(kChannelCounts), std::end(kChannelCounts),
                                              recorder.channels) != std::end(kChannelCounts);
            recorder.cameras.assign(countKnown ? static_cast<std::size_t>(recorder.channels) : 0,
                                    common);
            return recorder;
        }
        recorder.cameras.reserve(cameras->size());
        for (std::size_t camera = 0; camera < cameras->size(); ++camera) {
            recorder.cameras.push_back(ReadCamera(place, (*cameras)[camera], camera, common));
        }
        return recorder;
    }

    Camera ReadCamera(Place place, const Json& value, std::size_t position, const Camera& common) {
        Camera camera = common;
        place.camera = position;
        if (!value.is_object()) {
            Fault(place, "", "a camera is a JSON object, not " + TypeOf(value));
            return camera;
        }
        place.cameraName = NameIn(value);
        for (const auto& [key, item] : value.items()) {
            if (key == "name") {
                ReadString(place, key, item, camera.name);
            } else if (key == "enabled") {
                ReadBool(place, key, item, camera.enabled);
            } else if (!ReadCameraSetting(place, key, item, camera)) {
                Fault(place, key, "unknown key");
            }
        }
        return camera;
    }

    // The settings a recorder may give for all of its cameras; false for any other key.
    bool ReadCameraSetting(const Place& place, const std::string& key, const Json& item,
                           Camera& camera) {
        if (key == "resolution") {
            ReadString(place, key, item, camera.resolution);
        } else if (key == "quality") {
            ReadString(place, key, item, camera.quality);
        } else if (key == "frame-rate") {
            ReadInt(place, key, item, camera.frameRate);
        } else if (key == "audio") {
            ReadBool(place, key, item, camera.audio);
        } else if (key == "hours-per-day") {
            ReadNumber(place, key, item, camera.hoursPerDay);
        } else {
            return false;
        }
        return true;
    }

    void ReadDisk(const Place& place, const Json& item, std::string& disk) {
        if (item.is_string()) {
            disk = item.get<std::string>();
        } else if (item.is_number_unsigned()) {
            disk = std::to_string(item.get<std::uint64_t>());
        } else if (item.is_number_integer()) {
            disk = std::to_string(item.get<std::int64_t>()); // negative: Validate says so
        } else {
            Fault(place, "disk",
                  "must be a disk label or a whole number of GB, not " + TypeOf(item));
        }
    }

    void ReadLayout(const Place& place, const Json& item, ArrayLayout& layout) {
        if (!item.is_string()) {
            Fault(place, "layout", "must be text, not " + TypeOf(item));
            return;
        }
        const std::optional<ArrayLayout> found = LayoutFromName(item.get<std::string>());
        if (!found) {
            Fault(place, "layout",
                  "must be single, jbod, raid0, raid1, raid5, raid6 or raid10, not " +
                      item.dump(-1, ' ', false, Json::error_handler_t::replace));
            return;
        }
        layout = *found;
    }

    void ReadString(const Place& place, const std::string& key, const Json& item,
                    std::string& text) {
        if (item.is_string()) {
            text = item.get<std::string>();
        } else {
            Fault(place, key, "must be text, not " + TypeOf(item));
        }
    }

    void ReadBool(const Place& place, const std::string& key, const Json& item, bool& flag) {
        if (item.is_boolean()) {
            flag = item.get<bool>();
        } else {
            Fault(place, key, "must be true or false, not " + TypeOf(item));
        }
    }

    void ReadInt(const Place& place, const std::string& key, const Json& item, int& number) {
        if (item.is_number_integer()) {
            // Out of int's range it cannot be any count or rate; the nearest end keeps it wrong.
            if (item.is_number_unsigned()) {
                number = static_cast<int>(std::min<std::uint64_t>(item.get<std::uint64_t>(),
                                                                  std::numeric_limits<int>::max()));
            } else {
                number = static_cast<int>(std::clamp<std::int64_t>(
                    item.get<std::int64_t>(), std::numeric_limits<int>::min(),
                    std::numeric_limits<int>::max()));
            }
        } else {
            Fault(place, key, "must be a whole number, not " + TypeOf(item));
        }
    }

    bool ReadNumber(const Place& place, const std::string& key, const Json& item, double& number) {
        if (item.is_number()) {
            number = item.get<double>();
            return true;
        }
        Fault(place, key, "must be a number, not " + TypeOf(item));
        return false;
    }

    static std::string TypeOf(const Json& item) {
        if (item.is_number_float()) {
            return "the fraction " + item.dump();
        }
        if (item.is_number()) {
            return "the number " + item.dump();
        }
        if (item.is_string()) {
            return "the text " + item.dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        if (item.is_boolean()) {
            return item.get<bool>() ? "true" : "false";
        }
        if (item.is_null()) {
            return "null";
        }
        return item.is_array() ? "a list" : "an object";
    }

    void Fault(const Place& place, const std::string& field, std::string message) {
        m_errors.push_back(PlanError{place.recorder, place.recorderName, place.camera,
                                     place.cameraName, field, std::move(message)});
    }

    PlanErrors m_errors;
};

// Recorder and camera counted from 1, 0 for none, so that the plan's own errors sort first.
std::tuple<std::size_t, std::size_t, std::string> PlaceOf(const PlanError& error) {
    return {error.recorder ? *error.recorder + 1 : 0, error.camera ? *error.camera + 1 : 0,
            error.field};
}

// Written in the order a reader expects them, not sorted.
using OrderedJson = nlohmann::ordered_json;

OrderedJson CameraJson(const Camera& camera) {
    OrderedJson json;
    json["name"] = camera.name;
    json["enabled"] = camera.enabled;
    json["resolution"] = camera.resolution;
    json["quality"] = camera.quality;
    json["frame-rate"] = camera.frameRate;
    json["audio"] = camera.audio;
    json["hours-per-day"] = camera.hoursPerDay;
    return json;
}

OrderedJson RecorderJson(const Recorder& recorder) {
    OrderedJson json;
    json["name"] = recorder.name;
    json["channels"] = recorder.channels;
    json["disk"] = recorder.storage.disk;
    json["disks"] = recorder.storage.disks;
    json["layout"] = std::string(LayoutName(recorder.storage.layout));
    if (recorder.retentionDays) {
        json["retention-days"] = *recorder.retentionDays;
    }
    json["cameras"] = OrderedJson::array();
    for (const Camera& camera : recorder.cameras) {
        json["cameras"].push_back(CameraJson(camera));
    }
    return json;
}

} // namespace

PlanOrErrors ReadPlanJson(std::string_view json) {
    Json document;
    try {
        document = Json::parse(json);
    } catch (const Json::exception& error) {
        // Syntax errors, and numbers beyond a double, which the library throws as out of range.
        std::string message = error.what();
        // "[json.exception.parse_error.101] parse error at line 1, ...": the tag says nothing.
        if (const std::size_t end = message.find("] "); end != std::string::npos) {
            message.erase(0, end + 2);
        }
        return PlanErrors{
            PlanError{std::nullopt, {}, std::nullopt, {}, {}, "not JSON: " + message}};
    }
    PlanReader reader;
    Plan plan = reader.Read(document);
    PlanErrors errors = std::move(reader.Errors());
    if (!document.is_object()) {
        return errors; // nothing of a plan to judge
    }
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
            return std::get<0>(PlaceOf(a)) < std::get<0>(PlaceOf(b)) ||
                   (std::get<0>(PlaceOf(a)) == std::get<0>(PlaceOf(b)) &&
                    std::get<1>(PlaceOf(a)) < std::get<1>(PlaceOf(b)));
        });
        return errors;
    }
    return plan;
}

std::string WritePlanJson(const Plan& plan) {
    OrderedJson json;
    json["version"] = plan.version;
    json["recorders"] = OrderedJson::array();
    for (const Recorder& recorder : plan.recorders) {
        json["recorders"].push_back(RecorderJson(recorder));
    }
    return json.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

} // namespace nvr::plan

// SPDX-License-Identifier: MIT
#include "plan/CameraPresets.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "CameraSettingsJson.h"
#include "plan/Keys.h"
#include "plan/PlanJson.h"

namespace nvr::plan {

namespace {

// Reads, writes and looks up camera presets, which are named camera settings kept in a JSON object
// under the key "presets". ReadPresets checks that outline, wraps the entries as cameras of one
// recorder of kMaxChannels channels and hands the whole to ReadPlanJson, so presets are judged by
// the plan's own rules. It then rewords the faults to name presets instead of cameras.
// WritePresets writes the settings back, and FindPreset searches the user's file before the
// shipped list, so a user preset hides a shipped one of the same name. PresetOf and ApplyPreset
// move settings between a camera and a preset, while the camera keeps its own name and enabled
// state.
constexpr char kPresets[] = "presets";

// The shipped presets, read by the same rules as the user's. Rates are estimated from the model;
// cameras record without audio, as most fixed cameras sold today are set up.
constexpr char kShipped[] = R"({"version": 2, "presets": [
  {"name": "2 MP bullet, H.264, 25 fps, medium scene", "source": "estimated",
   "resolution": "2MP", "codec": "h264", "frame-rate": 25, "scene": "medium", "audio": false},
  {"name": "2 MP dome, H.265, 15 fps, low scene", "source": "estimated", "resolution": "2MP",
   "codec": "h265", "frame-rate": 15, "scene": "low", "audio": false},
  {"name": "4 MP dome, H.265, 20 fps, medium scene", "source": "estimated", "resolution": "4MP",
   "codec": "h265", "frame-rate": 20, "scene": "medium", "audio": false},
  {"name": "4 MP bullet, smart H.265, 20 fps, high scene", "source": "estimated",
   "resolution": "4MP", "codec": "h265-smart", "frame-rate": 20, "scene": "high",
   "audio": false},
  {"name": "4 MP dome on motion, H.265, 20 fps, with a 640x360 second stream",
   "source": "estimated", "resolution": "4MP", "codec": "h265", "frame-rate": 20,
   "scene": "medium", "audio": false, "recording": "motion",
   "motion": {"activity-percent": 30, "pre-record-seconds": 5, "post-record-seconds": 10,
              "events-per-hour": 6},
   "second-stream": {"source": "estimated", "resolution": "640x360", "codec": "h265",
                     "frame-rate": 10, "scene": "medium"}},
  {"name": "5 MP fisheye, H.265, 15 fps, medium scene", "source": "estimated",
   "resolution": "5MP", "codec": "h265", "frame-rate": 15, "scene": "medium", "audio": false},
  {"name": "8 MP bullet, H.265, 15 fps, medium scene", "source": "estimated",
   "resolution": "3840x2160", "codec": "h265", "frame-rate": 15, "scene": "medium",
   "audio": false},
  {"name": "8 MP turret, H.264, 25 fps, medium scene", "source": "estimated",
   "resolution": "3840x2160", "codec": "h264", "frame-rate": 25, "scene": "medium",
   "audio": false},
  {"name": "12 MP fisheye, H.265, 10 fps, low scene", "source": "estimated",
   "resolution": "12MP", "codec": "h265", "frame-rate": 10, "scene": "low", "audio": false},
  {"name": "2 MP PTZ, H.264, 30 fps, high scene, audio", "source": "estimated",
   "resolution": "2MP", "codec": "h264", "frame-rate": 30, "scene": "high", "audio": true}
]})";

// A fault of the preset file itself, naming no recorder or camera, with kPresets in the slot after
// those four empty ones.
PlanError PresetFault(std::string message) {
    return PlanError{std::nullopt, {}, std::nullopt, {}, kPresets, std::move(message)};
}

} // namespace

PresetsOrErrors ReadPresets(std::string_view json) {
    // Parsing without a callback and without exceptions turns malformed text into a discarded
    // value instead of a throw, which the check below catches.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains(kPresets) ||
        !document.at(kPresets).is_array()) {
        return PlanErrors{PresetFault("a preset file is a JSON object with a list \"presets\"")};
    }
    // Each preset is a camera of one recorder, read and judged by the plan's own rules.
    nlohmann::json cameras = nlohmann::json::array();
    std::vector<std::string> names;
    for (const nlohmann::json& entry : document.at(kPresets)) {
        if (!entry.is_object() || !entry.contains(keys::kName) ||
            !entry.at(keys::kName).is_string() ||
            entry.at(keys::kName).get<std::string>().empty()) {
            // Reading stops at the first entry without a name; names.size() + 1 is that entry's
            // 1-based number, so the third entry gives "preset 3 needs a name, as text".
            return PlanErrors{PresetFault("preset " + std::to_string(names.size() + 1) +
                                          " needs a name, as text")};
        }
        // Names are pushed in entry order, so names[i] belongs to camera i of the built recorder,
        // which maps camera faults back to presets below.
        names.push_back(entry.at(keys::kName).get<std::string>());
        nlohmann::json camera = entry;
        camera.erase(keys::kPreset);
        cameras.push_back(std::move(camera));
    }
    // The file's own version is not carried over; the built plan always carries kPlanVersion.
    const nlohmann::json plan = {
        {keys::kVersion, kPlanVersion},
        {keys::kRecorders, {{{keys::kChannels, kMaxChannels}, {keys::kCameras, cameras}}}}};
    // Presets beyond kMaxChannels would not fit the one recorder's channels, so that case gets its
    // own fault and the plan is never read.
    PlanOrErrors read =
        cameras.size() > static_cast<std::size_t>(kMaxChannels)
            ? PlanOrErrors(
                  PlanErrors{PresetFault("at most " + std::to_string(kMaxChannels) + " presets")})
            : ReadPlanJson(plan.dump());
    if (auto* errors = std::get_if<PlanErrors>(&read)) {
        // The recorder is built here, so its position and name are cleared from every fault; a
        // camera fault becomes "preset "<name>": <message>".
        for (PlanError& error : *errors) {
            error.recorder.reset();
            error.recorderName.clear();
            if (error.camera) {
                error.message = "preset " + Quoted(names[*error.camera]) + ": " + error.message;
                error.camera.reset();
                error.cameraName.clear();
            }
        }
        return std::move(*errors);
    }
    Presets presets;
    // On success the presets follow file order, each named by the camera's name read from its
    // entry.
    for (Camera& camera : std::get<Plan>(read).recorders.front().cameras) {
        presets.push_back(CameraPreset{camera.name, std::move(camera)});
    }
    return presets;
}

std::string WritePresets(const Presets& presets) {
    nlohmann::ordered_json json;
    json[keys::kVersion] = kPlanVersion;
    json[kPresets] = nlohmann::ordered_json::array();
    for (const CameraPreset& preset : presets) {
        nlohmann::ordered_json entry;
        entry[keys::kName] = preset.name;
        Camera camera = preset.camera;
        // The preset link and the enabled flag are dropped, so an entry holds only the name and
        // the settings.
        camera.preset.clear();
        AddCameraSettings(entry, camera);
        entry.erase(keys::kEnabled);
        json[kPresets].push_back(std::move(entry));
    }
    // Two-space indent and non-ASCII kept as UTF-8; invalid UTF-8 is replaced instead of throwing;
    // the file ends with a newline.
    return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

const Presets& ShippedPresets() {
    // Built once on first use; if the shipped text ever fails the rules, the list is empty rather
    // than an error.
    static const Presets presets = [] {
        PresetsOrErrors read = ReadPresets(kShipped);
        return std::holds_alternative<Presets>(read) ? std::get<Presets>(std::move(read))
                                                     : Presets{};
    }();
    return presets;
}

std::string UserPresetsPath() {
    // A non-empty XDG_CONFIG_HOME wins, then HOME with "/.config"; with neither the path is empty.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config != nullptr && *config != '\0') {
        folder = config;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folder = std::string(home) + "/.config";
    } else {
        return {};
    }
    return folder + "/nvr-calculator/camera-presets.json";
}

PresetsOrErrors ReadUserPresets() {
    const std::string path = UserPresetsPath();
    std::ifstream file(path, std::ios::binary);
    // A missing or unreadable file, or no path at all, means no user presets, not a fault.
    if (path.empty() || !file) {
        return Presets{};
    }
    const std::string json((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    PresetsOrErrors read = ReadPresets(json);
    if (auto* errors = std::get_if<PlanErrors>(&read)) {
        for (PlanError& error : *errors) {
            // Each fault is prefixed with the quoted path, so the message names the file it came
            // from.
            error.message = Quoted(path) + ": " + error.message;
        }
    }
    return read;
}

const CameraPreset* FindPreset(const Presets& user, std::string_view name) {
    // The user's list is searched first, then the shipped one; the first match wins. The pointer
    // points into `user` or into the static shipped list.
    for (const Presets* list : {&user, &ShippedPresets()}) {
        for (const CameraPreset& preset : *list) {
            if (preset.name == name) {
                return &preset;
            }
        }
    }
    return nullptr;
}

CameraPreset PresetOf(const Camera& camera, std::string name) {
    // The stored camera has no name and no preset link, and is switched on, whatever the source
    // camera was.
    CameraPreset preset{std::move(name), camera};
    preset.camera.name.clear();
    preset.camera.enabled = true;
    preset.camera.preset.clear();
    return preset;
}

void PutPreset(Presets& presets, CameraPreset preset) {
    // A preset of an existing name replaces that one in place, keeping its position; a new name is
    // appended.
    for (CameraPreset& kept : presets) {
        if (kept.name == preset.name) {
            kept = std::move(preset);
            return;
        }
    }
    presets.push_back(std::move(preset));
}

void ApplyPreset(Camera& camera, const CameraPreset& preset) {
    // Every setting comes from the preset, but the camera keeps its name and enabled state and
    // records the preset's name as its link.
    Camera settings = preset.camera;
    settings.name = camera.name;
    settings.enabled = camera.enabled;
    settings.preset = preset.name;
    camera = std::move(settings);
}

} // namespace nvr::plan

// SPDX-License-Identifier: MIT
#include "plan/PlanError.h"

#include <nlohmann/json.hpp>

namespace nvr::plan {

namespace {

void AppendPlace(std::string& text, std::string_view what, std::size_t position,
                 const std::string& name) {
    text += what;
    text += ' ';
    text += std::to_string(position + 1);
    if (!name.empty()) {
        text += ' ';
        text += Quoted(name);
    }
}

} // namespace

std::string Quoted(std::string_view text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string PlanError::Text() const {
    std::string text;
    if (recorder) {
        AppendPlace(text, "recorder", *recorder, recorderName);
    } else {
        text += "plan";
    }
    if (camera) {
        text += ", ";
        AppendPlace(text, "camera", *camera, cameraName);
    }
    text += ": ";
    if (!field.empty()) {
        text += field;
        text += ": ";
    }
    text += message;
    return text;
}

} // namespace nvr::plan

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "plan/Plan.h"

// A camera with the choices of a row of the calculator window, the rest at its defaults.
inline nvr::plan::Camera RowCamera(std::string name, bool enabled, std::string resolution,
                                   std::string quality, int frameRate, bool audio,
                                   double hoursPerDay) {
    nvr::plan::Camera camera;
    camera.name = std::move(name);
    camera.enabled = enabled;
    camera.resolution = std::move(resolution);
    camera.quality = std::move(quality);
    camera.frameRate = frameRate;
    camera.audio = audio;
    camera.hoursPerDay = hoursPerDay;
    return camera;
}

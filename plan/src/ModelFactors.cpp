// SPDX-License-Identifier: MIT
#include "plan/ModelFactors.h"

#include "plan/Keys.h"
#include "plan/StreamRate.h"
#include "plan/Validate.h"

namespace nvr::plan {

namespace {

// The factor's place in the model: the three single factors first, then the three lists.
double& FactorIn(BitRateModel& model, std::size_t factor) {
    // Indices 0 to 2 are the single factors. From 3 the index runs through codec, then scene, then
    // quality, the same order in which ModelFactors lists their names, so index 3 is codec[0].
    switch (factor) {
    case 0:
        return model.referenceKbps;
    case 1:
        return model.pixelExponent;
    case 2:
        return model.peakFactor;
    default:
        break;
    }
    std::size_t at = factor - 3;
    if (at < model.codec.size()) {
        return model.codec[at];
    }
    at -= model.codec.size();
    if (at < model.scene.size()) {
        return model.scene[at];
    }
    // Whatever is left after the codec and scene lists is passed to quality.at as an index into
    // quality.
    return model.quality.at(at - model.scene.size());
}

} // namespace

// Built once, on the first call. It holds the three single factors with their own ranges, then one
// "group.member" entry per codec, scene and quality, each ranging from kMinFactor to kMaxFactor. A
// position in this list is the index FactorValue and SetFactor take.
const std::vector<ModelFactor>& ModelFactors() {
    static const std::vector<ModelFactor> factors = [] {
        std::vector<ModelFactor> list = {{keys::kReferenceBitRate, 1.0, kMaxGivenKbps},
                                         {keys::kPixelExponent, 0.0, kMaxPixelExponent},
                                         {keys::kPeakFactor, 1.0, kMaxFactor}};
        const auto add = [&](const char* group, std::string_view name) {
            list.push_back({std::string(group) + "." + std::string(name), kMinFactor, kMaxFactor});
        };
        // A default model, used here only for the lengths of its lists.
        const BitRateModel model;
        // Codec and scene names come from casting each position to the enum, which takes the
        // lists' positions and the enumerators to be in the same order.
        for (std::size_t codec = 0; codec < model.codec.size(); ++codec) {
            add(keys::kCodec, CodecName(static_cast<Codec>(codec)));
        }
        for (std::size_t scene = 0; scene < model.scene.size(); ++scene) {
            add(keys::kScene, SceneName(static_cast<Scene>(scene)));
        }
        for (const std::string& quality : QualityTexts()) {
            add(keys::kQuality, quality);
        }
        return list;
    }();
    return factors;
}

// FactorIn needs a mutable model, so the value is read through a copy and the caller's model is
// left untouched.
double FactorValue(const BitRateModel& model, std::size_t factor) {
    BitRateModel copy = model;
    return FactorIn(copy, factor);
}

void SetFactor(BitRateModel& model, std::size_t factor, double value) {
    FactorIn(model, factor) = value;
}

} // namespace nvr::plan

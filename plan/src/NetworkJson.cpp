// SPDX-License-Identifier: MIT
#include "NetworkJson.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "plan/Keys.h"
#include "plan/PlanError.h"
#include "plan/Rules.h"

namespace nvr::plan {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// "network.switches[2]": an entry of a list, counted from 1 as a person counts.
std::string Entry(const std::string& list, std::size_t index) {
    return list + "[" + std::to_string(index + 1) + "]";
}

// Joins a path and a key with a dot. Together with Entry it builds the paths that faults are
// reported at, down to a key inside one entry of a list.
std::string Field(const std::string& object, std::string_view key) {
    return object + "." + std::string(key);
}

// Reads the values of one object's keys with what `read` does for each; a key it does not take
// is a fault, as is anything but an object.
template <typename Read>
void ReadObject(const Json& json, const std::string& field, const FaultSink& fault, Read read) {
    // Anything but an object is one fault for the whole field, and none of its keys are read.
    if (!json.is_object()) {
        fault(field, "must be an object, not " + JsonTypeText(json));
        return;
    }
    // Each key is offered to `read` with its own path. When `read` returns false the key is
    // reported as unknown and reading goes on with the next key; a key it takes reports its own
    // value faults.
    for (const auto& item : json.items()) {
        const std::string key = item.key();
        if (!read(key, item.value(), Field(field, key))) {
            fault(Field(field, key), "unknown key");
        }
    }
}

// Entries are read in order, each with its path counted from 1. Anything but a list is one fault,
// and `read` is never called.
template <typename Read>
void ReadList(const Json& json, const std::string& field, const FaultSink& fault, Read read) {
    if (!json.is_array()) {
        fault(field, "must be a list, not " + JsonTypeText(json));
        return;
    }
    for (std::size_t index = 0; index < json.size(); ++index) {
        read(json[index], Entry(field, index));
    }
}

// On a wrong type the fault is reported and `text` keeps what it held, so the caller's default
// stands.
void ReadText(const Json& json, const std::string& field, const FaultSink& fault,
              std::string& text) {
    if (json.is_string()) {
        text = json.get<std::string>();
    } else {
        fault(field, "must be text, not " + JsonTypeText(json));
    }
}

// Any JSON number, integer or fraction, is read as a double. On a wrong type `number` is left as
// it was.
void ReadNumber(const Json& json, const std::string& field, const FaultSink& fault,
                double& number) {
    if (json.is_number()) {
        number = json.get<double>();
    } else {
        fault(field, "must be a number, not " + JsonTypeText(json));
    }
}

// A missing key never reaches here, so the optional stays empty. A key given with anything but a
// number, null included, is a fault rather than a way to clear the value.
void ReadOptionalNumber(const Json& json, const std::string& field, const FaultSink& fault,
                        std::optional<double>& number) {
    if (json.is_number()) {
        number = json.get<double>();
    } else {
        fault(field, "must be a number, not " + JsonTypeText(json));
    }
}

// A whole number, "3" or "3.0"; out of int's range the nearest end, which the rules refuse.
std::optional<int> WholeNumber(const Json& json) {
    // The trunc test refuses a fraction such as 2.5 but accepts 3.0, so a whole number written
    // with a decimal point passes.
    if (!json.is_number() || std::trunc(json.get<double>()) != json.get<double>()) {
        return std::nullopt;
    }
    // Unsigned values are read as uint64 and capped without passing through double. Example:
    // 5000000000 becomes 2147483647, which the rules then refuse.
    if (json.is_number_unsigned()) {
        return static_cast<int>(
            std::min<std::uint64_t>(json.get<std::uint64_t>(), std::numeric_limits<int>::max()));
    }
    // Signed and float values are clamped as doubles, which hold every int exactly. Example:
    // -5000000000 becomes INT_MIN.
    return static_cast<int>(std::clamp(json.get<double>(), double{std::numeric_limits<int>::min()},
                                       double{std::numeric_limits<int>::max()}));
}

// On failure the fault names the value's actual type, and `number` is left unchanged.
void ReadInt(const Json& json, const std::string& field, const FaultSink& fault, int& number) {
    if (const std::optional<int> whole = WholeNumber(json)) {
        number = *whole;
    } else {
        fault(field, "must be a whole number, not " + JsonTypeText(json));
    }
}

// A capacity: Mbit/s as a number, or a text "1 Gbit/s".
void ReadCapacity(const Json& json, const std::string& field, const FaultSink& fault,
                  double& mbps) {
    // A number is taken as Mbit/s as it stands. Text goes through CapacityFromText, and text it
    // cannot read falls to the same fault as any other type.
    if (json.is_number()) {
        mbps = json.get<double>();
    } else if (const std::optional<double> read =
                   json.is_string() ? CapacityFromText(json.get<std::string>()) : std::nullopt) {
        mbps = *read;
    } else {
        fault(field, "must be Mbit/s as a number or a text such as \"1 Gbit/s\" or \"100 "
                     "Mbit/s\", not " +
                         JsonTypeText(json));
    }
}

// Reads one group of cameras fed by a switch. The recorder is text, the cameras are a list of
// whole numbers, and the PoE class and watts are optional.
void ReadCameraGroup(const Json& json, const std::string& field, const FaultSink& fault,
                     CameraGroup& group) {
    ReadObject(
        json, field, fault, [&](const std::string& key, const Json& value, const std::string& at) {
            if (key == keys::kRecorder) {
                ReadText(value, at, fault, group.recorder);
            } else if (key == keys::kCameras) {
                ReadList(value, at, fault, [&](const Json& entry, const std::string& entryField) {
                    // A 0 is pushed before each entry is read, so an entry that is not whole stays
                    // in the list as 0 next to its fault, and later entries keep their positions.
                    group.cameras.push_back(0);
                    ReadInt(entry, entryField, fault, group.cameras.back());
                });
            } else if (key == keys::kPoeClass) {
                // ReadInt reports a value that is not whole but leaves poeClass at 0. The
                // WholeNumber check keeps that 0 from being stored as a class.
                int poeClass = 0;
                ReadInt(value, at, fault, poeClass);
                if (WholeNumber(value)) {
                    group.poeClass = poeClass;
                }
            } else if (key == keys::kPoeWatts) {
                ReadOptionalNumber(value, at, fault, group.poeWatts);
            } else {
                return false;
            }
            return true;
        });
}

// Uplinks and switches share name, capacity and behind. PoE budget, PoE standard, cameras and
// price are read only when isSwitch is set, so on an uplink those keys are reported as unknown.
void ReadLink(const Json& json, const std::string& field, const FaultSink& fault, NetworkLink& link,
              bool isSwitch) {
    ReadObject(
        json, field, fault, [&](const std::string& key, const Json& value, const std::string& at) {
            if (key == keys::kName) {
                ReadText(value, at, fault, link.name);
            } else if (key == keys::kCapacity) {
                ReadCapacity(value, at, fault, link.capacityMbps);
            } else if (key == keys::kBehind) {
                ReadText(value, at, fault, link.behind);
            } else if (!isSwitch) {
                return false;
            } else if (key == keys::kPoeBudget) {
                ReadOptionalNumber(value, at, fault, link.poeBudgetWatts);
            } else if (key == keys::kPoeStandard) {
                std::string name;
                ReadText(value, at, fault, name);
                // ReadText has already reported a value that is not text, so only text is matched
                // against the standards. An unmatched name gets a fault listing the accepted
                // names.
                if (value.is_string()) {
                    if (const std::optional<PoeStandard> standard = PoeStandardFromName(name)) {
                        link.poeStandard = *standard;
                    } else {
                        fault(at, "must be " + PoeStandardNamesText() + ", not " + Quoted(name));
                    }
                }
            } else if (key == keys::kCameras) {
                ReadList(value, at, fault, [&](const Json& entry, const std::string& entryField) {
                    // Each group is appended before it is read, so a group with faults still takes
                    // its place in the list.
                    link.cameras.emplace_back();
                    ReadCameraGroup(entry, entryField, fault, link.cameras.back());
                });
            } else if (key == keys::kPrice) {
                ReadOptionalNumber(value, at, fault, link.price);
            } else {
                return false;
            }
            return true;
        });
}

// Reads one viewing entry. Its stream must be main or sub, and the two rates are plain numbers.
void ReadViewing(const Json& json, const std::string& field, const FaultSink& fault,
                 Viewing& viewing) {
    ReadObject(json, field, fault,
               [&](const std::string& key, const Json& value, const std::string& at) {
                   if (key == keys::kName) {
                       ReadText(value, at, fault, viewing.name);
                   } else if (key == keys::kAt) {
                       ReadText(value, at, fault, viewing.at);
                   } else if (key == keys::kRecorder) {
                       ReadText(value, at, fault, viewing.recorder);
                   } else if (key == keys::kViewers) {
                       ReadInt(value, at, fault, viewing.viewers);
                   } else if (key == keys::kCamerasWatched) {
                       ReadInt(value, at, fault, viewing.camerasWatched);
                   } else if (key == keys::kStream) {
                       // Comparing a JSON value with a string is false for anything but that
                       // string, so a number or other type falls to the fault. subStream is true
                       // only for "sub".
                       if (value == "main" || value == "sub") {
                           viewing.subStream = value == "sub";
                       } else {
                           fault(at, "must be main or sub, not " + JsonTypeText(value));
                       }
                   } else if (key == keys::kPlaybackMbps) {
                       ReadNumber(value, at, fault, viewing.playbackMbps);
                   } else if (key == keys::kRemoteMbps) {
                       ReadNumber(value, at, fault, viewing.remoteMbps);
                   } else {
                       return false;
                   }
                   return true;
               });
}

// Writes a link with the reader's keys in a fixed order. Optional values that are empty are left
// out, and an uplink ends after name, capacity and behind.
OrderedJson LinkJson(const NetworkLink& link, bool isSwitch) {
    OrderedJson json;
    json[keys::kName] = link.name;
    // A speed offered by name as its text, any other as the number it was typed as.
    if (std::find(kLinkCapacitiesMbps.begin(), kLinkCapacitiesMbps.end(), link.capacityMbps) !=
        kLinkCapacitiesMbps.end()) {
        json[keys::kCapacity] = CapacityText(link.capacityMbps);
    } else {
        json[keys::kCapacity] = link.capacityMbps;
    }
    if (!link.behind.empty()) {
        json[keys::kBehind] = link.behind;
    }
    if (!isSwitch) {
        return json;
    }
    if (link.poeBudgetWatts) {
        json[keys::kPoeBudget] = *link.poeBudgetWatts;
    }
    if (link.poeStandard != PoeStandard::None) {
        json[keys::kPoeStandard] = std::string(PoeStandardName(link.poeStandard));
    }
    // A switch always gets a cameras list, even an empty one.
    json[keys::kCameras] = OrderedJson::array();
    for (const CameraGroup& group : link.cameras) {
        OrderedJson entry;
        entry[keys::kRecorder] = group.recorder;
        // A group's camera list is left out when empty, and its PoE class and watts are left out
        // when unset.
        if (!group.cameras.empty()) {
            entry[keys::kCameras] = group.cameras;
        }
        if (group.poeClass) {
            entry[keys::kPoeClass] = *group.poeClass;
        }
        if (group.poeWatts) {
            entry[keys::kPoeWatts] = *group.poeWatts;
        }
        json[keys::kCameras].push_back(std::move(entry));
    }
    if (link.price) {
        json[keys::kPrice] = *link.price;
    }
    return json;
}

} // namespace

// Names a value for a fault message. Text is shown quoted, and numbers are told apart by their
// stored type, so 3.0 from a file is "the fraction 3.0" while 3 is "the number 3". true, false and
// null appear as dumped.
std::string JsonTypeText(const nlohmann::json& json) {
    switch (json.type()) {
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::string:
        return "the text " + Quoted(json.get<std::string>());
    case Json::value_t::number_float:
        return "the fraction " + json.dump();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "the number " + json.dump();
    default:
        return json.dump();
    }
}

// Reads the network object into `network`. Uplinks and switches share one list reader, chosen by
// key, and each entry is appended before it is read. Lists are appended to, never cleared, so
// links already in `network` stay.
void ReadNetwork(const nlohmann::json& json, Network& network, const FaultSink& fault) {
    ReadObject(
        json, keys::kNetwork, fault,
        [&](const std::string& key, const Json& value, const std::string& at) {
            if (key == keys::kOverheadPercent) {
                ReadOptionalNumber(value, at, fault, network.overheadPercent);
            } else if (key == keys::kUtilisationPercent) {
                ReadOptionalNumber(value, at, fault, network.utilisationPercent);
            } else if (key == keys::kUplinks || key == keys::kSwitches) {
                const bool isSwitch = key == keys::kSwitches;
                std::vector<NetworkLink>& links = isSwitch ? network.switches : network.uplinks;
                ReadList(value, at, fault, [&](const Json& entry, const std::string& entryField) {
                    links.emplace_back();
                    ReadLink(entry, entryField, fault, links.back(), isSwitch);
                });
            } else if (key == keys::kViewing) {
                ReadList(value, at, fault, [&](const Json& entry, const std::string& entryField) {
                    network.viewing.emplace_back();
                    ReadViewing(entry, entryField, fault, network.viewing.back());
                });
            } else {
                return false;
            }
            return true;
        });
}

// Currency is text, and each price is an optional number that stays empty when its key is missing.
void ReadPrices(const nlohmann::json& json, Prices& prices, const FaultSink& fault) {
    ReadObject(json, keys::kPrices, fault,
               [&](const std::string& key, const Json& value, const std::string& at) {
                   if (key == keys::kCurrency) {
                       ReadText(value, at, fault, prices.currency);
                   } else if (key == keys::kCamera) {
                       ReadOptionalNumber(value, at, fault, prices.camera);
                   } else if (key == keys::kRecorder) {
                       ReadOptionalNumber(value, at, fault, prices.recorder);
                   } else if (key == keys::kDisk) {
                       ReadOptionalNumber(value, at, fault, prices.disk);
                   } else if (key == keys::kSwitch) {
                       ReadOptionalNumber(value, at, fault, prices.networkSwitch);
                   } else {
                       return false;
                   }
                   return true;
               });
}

// The project's three keys are all text, and any other key is reported as unknown.
void ReadProject(const nlohmann::json& json, Project& project, const FaultSink& fault) {
    ReadObject(json, keys::kProject, fault,
               [&](const std::string& key, const Json& value, const std::string& at) {
                   if (key == keys::kName) {
                       ReadText(value, at, fault, project.name);
                   } else if (key == keys::kCustomer) {
                       ReadText(value, at, fault, project.customer);
                   } else if (key == keys::kInstaller) {
                       ReadText(value, at, fault, project.installer);
                   } else {
                       return false;
                   }
                   return true;
               });
}

// The percentages are written only when set. The uplinks, switches and viewing lists are always
// written, even when empty.
nlohmann::ordered_json NetworkJson(const Network& network) {
    OrderedJson json;
    if (network.overheadPercent) {
        json[keys::kOverheadPercent] = *network.overheadPercent;
    }
    if (network.utilisationPercent) {
        json[keys::kUtilisationPercent] = *network.utilisationPercent;
    }
    json[keys::kUplinks] = OrderedJson::array();
    for (const NetworkLink& link : network.uplinks) {
        json[keys::kUplinks].push_back(LinkJson(link, false));
    }
    json[keys::kSwitches] = OrderedJson::array();
    for (const NetworkLink& link : network.switches) {
        json[keys::kSwitches].push_back(LinkJson(link, true));
    }
    json[keys::kViewing] = OrderedJson::array();
    for (const Viewing& viewing : network.viewing) {
        OrderedJson entry;
        entry[keys::kName] = viewing.name;
        // `at` is left out when empty. The other viewing keys are always written.
        if (!viewing.at.empty()) {
            entry[keys::kAt] = viewing.at;
        }
        entry[keys::kRecorder] = viewing.recorder;
        entry[keys::kViewers] = viewing.viewers;
        entry[keys::kCamerasWatched] = viewing.camerasWatched;
        // The stream is written as "main" or "sub", the same two texts ReadViewing accepts.
        entry[keys::kStream] = viewing.subStream ? "sub" : "main";
        entry[keys::kPlaybackMbps] = viewing.playbackMbps;
        entry[keys::kRemoteMbps] = viewing.remoteMbps;
        json[keys::kViewing].push_back(std::move(entry));
    }
    return json;
}

// Currency is always written. A price is written only when set, so an unset price is absent rather
// than 0, and ReadPrices leaves it empty.
nlohmann::ordered_json PricesJson(const Prices& prices) {
    OrderedJson json;
    json[keys::kCurrency] = prices.currency;
    const auto add = [&](const char* key, const std::optional<double>& price) {
        if (price) {
            json[key] = *price;
        }
    };
    add(keys::kCamera, prices.camera);
    add(keys::kRecorder, prices.recorder);
    add(keys::kDisk, prices.disk);
    add(keys::kSwitch, prices.networkSwitch);
    return json;
}

// All three project fields are always written, even when empty.
nlohmann::ordered_json ProjectJson(const Project& project) {
    return OrderedJson{{keys::kName, project.name},
                       {keys::kCustomer, project.customer},
                       {keys::kInstaller, project.installer}};
}

} // namespace nvr::plan

// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "plan/Network.h"

// A plan file's "network", "prices" and "project" objects, read from and written to JSON.
namespace nvr::plan {

// Told of each fault found while reading: the field ("network.switches[2].capacity", positions
// counted from 1) and what is wrong with it. A value of the wrong type leaves its setting as it
// was.
using FaultSink = std::function<void(const std::string& field, std::string message)>;

void ReadNetwork(const nlohmann::json& json, Network& network, const FaultSink& fault);
void ReadPrices(const nlohmann::json& json, Prices& prices, const FaultSink& fault);
void ReadProject(const nlohmann::json& json, Project& project, const FaultSink& fault);

// Written as the readers read them back, to equal settings.
nlohmann::ordered_json NetworkJson(const Network& network);
nlohmann::ordered_json PricesJson(const Prices& prices);
nlohmann::ordered_json ProjectJson(const Project& project);

// The value as a fault names it: "the text \"x\"", "the number 3", "a list".
std::string JsonTypeText(const nlohmann::json& json);

} // namespace nvr::plan

// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace nvr::plan {

// A document built in memory through the calls a JsonStream takes, so that one function can
// write the same members either way: a camera's settings, into a plan file or the JSON report.
class JsonTree {
public:
    // Members and items go into `json`, made an object or a list by the first.
    explicit JsonTree(nlohmann::ordered_json& json) : m_json(json) {}

    template <typename Value> void Put(std::string_view key, const Value& value) {
        m_json[std::string(key)] = value;
    }
    template <typename Value> void Add(const Value& value) { m_json.push_back(value); }

    template <typename Fill> void Object(std::string_view key, const Fill& fill) {
        JsonTree member(m_json[std::string(key)] = nlohmann::ordered_json::object());
        fill(member);
    }
    template <typename Fill> void List(std::string_view key, const Fill& fill) {
        JsonTree member(m_json[std::string(key)] = nlohmann::ordered_json::array());
        fill(member);
    }
    template <typename Fill> void AddObject(const Fill& fill) {
        m_json.push_back(nlohmann::ordered_json::object());
        JsonTree item(m_json.back());
        fill(item);
    }

private:
    nlohmann::ordered_json& m_json;
};

} // namespace nvr::plan

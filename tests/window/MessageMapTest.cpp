// SPDX-License-Identifier: MIT
#include "window/MessageMap.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "window/CommandTarget.h"

using namespace nvr::window;

namespace {

struct Call {
    std::string handler;
    int id;
    bool operator==(const Call&) const = default;
};

// A base map with one entry and a derived map whose entries overlap on purpose.
class BaseTarget : public CommandTarget {
public:
    std::vector<Call> calls;
    void OnBaseCommand() { calls.push_back({"base", 0}); }

protected:
    const MessageMap* GetMessageMap() const override { return &Map(); }
    static const MessageMap& Map() {
        static const MessageMapEntry entries[] = {
            MapCommand<&BaseTarget::OnBaseCommand>(Notification::Clicked, 900),
        };
        static const MessageMap map{nullptr, entries};
        return map;
    }
};

class Target : public BaseTarget {
public:
    void OnPaint() { calls.push_back({"paint", 0}); }
    void OnRange(int id) { calls.push_back({"range", id}); }
    bool OnHandledRange(int id) {
        calls.push_back({"handled-range", id});
        return true;
    }
    void OnSingle() { calls.push_back({"single", 0}); }
    void OnSelection() { calls.push_back({"selection", 0}); }

protected:
    const MessageMap* GetMessageMap() const override {
        static const MessageMapEntry entries[] = {
            MapMessage<&Target::OnPaint>(MessageKind::Paint),
            MapCommandRange<&Target::OnRange>(Notification::Clicked, 100, 115),
            MapCommand<&Target::OnSingle>(Notification::Clicked, 107), // shadowed by the range
            MapCommandRange<&Target::OnHandledRange>(Notification::Clicked, 200, 202),
            MapCommand<&Target::OnSelection>(Notification::SelChange, 100),
        };
        static const MessageMap map{&BaseTarget::Map(), entries};
        return &map;
    }
};

struct DispatchCase {
    const char* name;
    MessageKind message;
    int notification;
    int id;
    bool handled;
    std::vector<Call> calls;
};

class MessageMapDispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(MessageMapDispatch, RunsTheFirstMatchingEntryOnly) {
    const DispatchCase& c = GetParam();
    Target target;
    EXPECT_EQ(target.Dispatch(c.message, c.notification, c.id), c.handled);
    EXPECT_EQ(target.calls, c.calls);
}

const DispatchCase kDispatchCases[] = {
    {"RangeStartGetsItsId",
     MessageKind::Command,
     Notification::Clicked,
     100,
     true,
     {{"range", 100}}},
    {"RangeEndGetsItsId", MessageKind::Command, Notification::Clicked, 115, true, {{"range", 115}}},
    {"FirstMatchWinsOverALaterSingleEntry",
     MessageKind::Command,
     Notification::Clicked,
     107,
     true,
     {{"range", 107}}},
    {"JustPastTheRangeMatchesNothing", MessageKind::Command, Notification::Clicked, 116, false, {}},
    {"HandlerReturningAFlagGetsTheId",
     MessageKind::Command,
     Notification::Clicked,
     201,
     true,
     {{"handled-range", 201}}},
    {"NotificationCodeMustMatch",
     MessageKind::Command,
     Notification::SelChange,
     100,
     true,
     {{"selection", 0}}},
    {"OtherCodeOnARangeMatchesNothing",
     MessageKind::Command,
     Notification::SelChange,
     101,
     false,
     {}},
    {"UnmatchedCommandFallsToTheBaseMap",
     MessageKind::Command,
     Notification::Clicked,
     900,
     true,
     {{"base", 0}}},
    {"WindowMessageWithoutCommandFields", MessageKind::Paint, 0, 0, true, {{"paint", 0}}},
    {"MessageWithoutEntry", MessageKind::Destroy, 0, 0, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MessageMapDispatch, testing::ValuesIn(kDispatchCases),
                         [](const testing::TestParamInfo<DispatchCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(MessageMap, TargetWithoutMapHandlesNothing) {
    CommandTarget target;
    EXPECT_FALSE(target.Dispatch(MessageKind::Command, Notification::Clicked, 1));
}

} // namespace

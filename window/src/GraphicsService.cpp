// SPDX-License-Identifier: MIT
#include "window/GraphicsService.h"

#include <set>

namespace nvr::window {

namespace GraphicsService {
namespace {

struct State {
    Token next = 1;
    std::set<Token> outstanding;
};

State& TheState() {
    // Built on first use: the application object starts the service during static
    // initialisation, whose order across files is not fixed.
    static State state;
    return state;
}

} // namespace

Token Startup() {
    State& state = TheState();
    const Token token = state.next++;
    state.outstanding.insert(token);
    return token;
}

void Shutdown(Token token) {
    TheState().outstanding.erase(token);
}

bool IsRunning() {
    return !TheState().outstanding.empty();
}

} // namespace GraphicsService

} // namespace nvr::window

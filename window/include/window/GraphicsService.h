// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace nvr::window {

// The image and painting service that logo and picture painting needs. A program starts it once
// for its whole run and gets a token back, which it hands in again to stop it. Painting code asks
// IsRunning() and draws nothing while the service is stopped.
namespace GraphicsService {

using Token = std::uintptr_t;

// Never 0; every start-up gets a token of its own.
Token Startup();
// Stops the start-up that gave `token`; unknown and already returned tokens are ignored.
void Shutdown(Token token);
bool IsRunning();

} // namespace GraphicsService

} // namespace nvr::window

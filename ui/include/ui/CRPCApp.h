// SPDX-License-Identifier: MIT
#pragma once

#include "window/AppBase.h"
#include "window/GraphicsService.h"

// The calculator application: starts the graphics service for the whole run and runs the one
// window modally.
class CRPCApp : public nvr::window::AppBase {
public:
    CRPCApp();
    ~CRPCApp() override;

protected:
    const nvr::window::MessageMap* GetMessageMap() const override;

public:
    bool InitInstance() override;

    nvr::window::GraphicsService::Token m_gdiplusToken = 0;
};

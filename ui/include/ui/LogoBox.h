// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include "window/StaticCtl.h"

// A static control that paints an image of its own, stretched to fill the control, through an
// off-screen MemDC. Without an image it paints nothing.
class LogoBox : public nvr::window::StaticCtl {
    Q_OBJECT

public:
protected:
    bool OnPaint(QPaintEvent& event) override;

private:
    friend class LogoBoxTestAccess; // tests give it an image; the program never does

    QImage m_image; // null: no image
};

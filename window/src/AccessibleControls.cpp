// SPDX-License-Identifier: MIT
#include "window/AccessibleControls.h"

#include "AccessibleDropDownList.h"
#include "AccessibleGroupFrame.h"
#include "AccessibleRadioButton.h"
#include "AccessibleStaticText.h"
#include "AutoRadioButton.h"
#include "GroupFrame.h"
#include "window/DropDownList.h"
#include "window/StaticText.h"

namespace nvr::window {

namespace {

// Qt asks with the name of each class of `object` in turn, most derived first; the layer's
// classes carry no class name of their own, so they are known by their type.
QAccessibleInterface* InterfaceFor(const QString&, QObject* object) {
    if (auto* list = dynamic_cast<DropDownList*>(object)) {
        return new AccessibleDropDownList(list);
    }
    if (auto* radio = dynamic_cast<AutoRadioButton*>(object)) {
        return new AccessibleRadioButton(radio);
    }
    if (auto* text = dynamic_cast<StaticText*>(object)) {
        return new AccessibleStaticText(text);
    }
    if (auto* frame = dynamic_cast<GroupFrame*>(object)) {
        return new AccessibleGroupFrame(frame);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleControls() {
    static const bool installed = [] {
        QAccessible::installFactory(&InterfaceFor);
        return true;
    }();
    (void)installed;
}

} // namespace nvr::window

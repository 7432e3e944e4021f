// SPDX-License-Identifier: MIT
#pragma once

namespace nvr::window {

class ModalDialog;
class WindowCtl;

// One exchange between a dialog's members and its controls, in one direction.
class DataExchange {
public:
    DataExchange(ModalDialog& dialog, bool saveAndValidate)
        : m_dialog(dialog), m_saveAndValidate(saveAndValidate) {}

    // True when values are read from the controls into the members.
    bool IsSaving() const { return m_saveAndValidate; }

    // Attaches `control` to the dialog's control `id` on the first exchange; later exchanges
    // leave it as it is.
    void Control(int id, WindowCtl& control);

    // The radio group that starts at `firstId` (its radio buttons up to the next control that
    // starts a group) against a position: writing checks the button at `value` and clears the
    // others; reading gives the position of the checked button, or -1 when none is checked.
    void Radio(int firstId, int& value);

private:
    ModalDialog& m_dialog;
    bool m_saveAndValidate;
};

} // namespace nvr::window

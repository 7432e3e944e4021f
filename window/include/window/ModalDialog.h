// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>

#include "window/CommandTarget.h"
#include "window/DataExchange.h"
#include "window/DialogTemplate.h"
#include "window/DialogUnits.h"
#include "window/Icon.h"
#include "window/MessageMap.h"
#include "window/WindowCtl.h"
#include "window/WindowMessage.h"

class QDialog;
class QWidget;

namespace nvr::window {

// A dialog built from a window template and run modally. Its controls are created in template
// order and addressed by id; what they do reaches the dialog's message map as notifications:
// a user's click raises Clicked, a user's choice in a list raises SelChange, and nothing the
// program sets raises anything. Every key press is offered to PreTranslateMessage first.
class ModalDialog : public CommandTarget {
public:
    // `parent` is the owner window the dialog stays above. It never owns the dialog's window: the
    // dialog alone does, so a parent that goes first cannot take the window with it.
    explicit ModalDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);
    // A window still up at this point goes without OnDestroy: the derived part, whose handler
    // it would be, is gone already. That is why a dialog keeps whatever it owns in owning members
    // (IconHandle, the control wrappers), which release it whichever way the window goes, and
    // why no derived destructor needs to destroy the window first.
    ~ModalDialog() override;

    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // Creates the window (if Create has not), shows it centred on the screen, inside its free
    // area and scrolling its controls where the screen is too small for them, and runs it until
    // EndDialog; then destroys the window. Returns the value given to EndDialog.
    int DoModal();

    // Creates the window and its controls and runs OnInitDialog, without showing anything.
    // Returns false when the window exists already.
    bool Create();
    // Runs OnDestroy, detaches every wrapper and deletes the window and its controls.
    void DestroyWindow();
    void EndDialog(int result);

    // Runs DoDataExchange: true reads the controls into the members, false writes them.
    bool UpdateData(bool saveAndValidate = true);

    // The dialog's window while it exists, else null.
    QDialog* Window() const;
    // The widget of control `id`, or null when there is none.
    QWidget* ControlWidget(int id) const;
    // A handle on control `id` owned by the dialog, or null when there is none.
    WindowCtl* GetDlgItem(int id);
    bool IsButtonChecked(int id) const;
    void CheckButton(int id, bool checked); // raises no notification

    void SetWindowText(const QString& title);
    QString GetWindowText() const;
    // Large (title bar, task switcher) or small icon; an empty handle takes the icon away. The
    // window keeps its own copy, so the handle may go at any time.
    void SetIcon(const IconHandle& icon, bool bigIcon);

    const DialogTemplate& Template() const { return m_template; }
    // Pixels per dialog unit of this dialog's font; valid once the window exists.
    const DialogUnits& Units() const;

    // Delivers a control's notification through the message map; the commands Ok and Cancel,
    // when no entry takes them, end the dialog (OnOK, OnCancel).
    void SendCommand(int notification, int id);

protected:
    virtual void DoDataExchange(DataExchange& exchange);
    // True when the key message has been dealt with and must not reach its target. The base
    // does the dialog's own keyboard handling: Enter sends Ok, Esc sends Cancel, and the arrow
    // keys on a check box or push button move the focus within the control's group (see
    // MoveInGroup); every other key goes on to its target, where Qt's focus navigation handles
    // Tab and the lists, fields and radio buttons take their arrow keys themselves.
    virtual bool PreTranslateMessage(const WindowMessage& message);
    // Runs the first data exchange (attaching the wrappers). True leaves the first focus to the
    // window system.
    virtual bool OnInitDialog();

    // Default handling that a message-map handler passes the message on to.
    void OnPaint();   // the dialog's own painting
    void OnDestroy(); // nothing to release in the base
    void OnOK();
    void OnCancel();

private:
    friend class DataExchange;
    // The Qt window; defined in ModalDialog.cpp and used nowhere else.
    class DialogWindow;

    void Attached(WindowCtl& control);
    void CreateControls();
    // Moves the focus from `from` to the next (or previous) control of its group in template
    // order, the group running from the nearest control that starts one up to the next that
    // does, round from its end to its start; static texts, group boxes and hidden or disabled
    // controls are passed over. False when `from` is no control of the template.
    bool MoveInGroup(const QWidget* from, bool forward);
    // Detaches every wrapper and deletes the window and its controls, without OnDestroy.
    void TearDownWindow();

    const DialogTemplate& m_template;
    QPointer<QWidget> m_parent; // not owned
    std::unique_ptr<DialogWindow> m_window;
    std::optional<DialogUnits> m_units;
    std::map<int, QWidget*> m_byId;
    std::vector<QPointer<QWidget>> m_controls;   // template order; null where nothing was made
    std::vector<QPointer<WindowCtl>> m_attached; // detached when the window goes
    std::map<int, std::unique_ptr<WindowCtl>> m_items;
    int m_result = 0;
};

} // namespace nvr::window

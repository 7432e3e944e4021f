#include "window/ModalDialog.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QPushButton>

#include "window/AppBase.h"
#include "window/ControlFactory.h"
#include "window/DialogWindow.h"

ModalDialog::ModalDialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : m_template(dialogTemplate), m_parent(parent) {}

ModalDialog::~ModalDialog() {
    DestroyWindow();
}

int ModalDialog::DoModal() {
    Create();
    m_window->PlaceOnScreen();
    m_window->exec();
    DestroyWindow();
    return m_result;
}

bool ModalDialog::Create() {
    if (m_window) {
        return false;
    }
    m_result = 0;
    m_window = std::make_unique<DialogWindow>(*this, m_parent);
    const QFont font = DialogFont(m_template.fontFace, m_template.fontPoints);
    m_window->setFont(font);
    m_units = DialogUnits::FromFont(font);
    // A window of its own (a taskbar entry), fixed in size, with a close box and a window menu
    // but no minimise or maximise box.
    m_window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    m_window->setWindowTitle(QString::fromStdString(m_template.title));
    m_window->setFixedSize(m_units->ToPixelsX(m_template.width),
                           m_units->ToPixelsY(m_template.height));
    CreateControls();
    OnInitDialog();
    return true;
}

void ModalDialog::CreateControls() {
    m_byId.clear();
    std::vector<QWidget*> created; // template order; null for controls without a widget
    std::vector<QPointer<AutoRadioButton>> group;
    const auto closeGroup = [&group] {
        for (const QPointer<AutoRadioButton>& radio : group) {
            radio->SetGroup(group);
        }
        group.clear();
    };
    for (const ControlTemplate& control : m_template.controls) {
        QWidget* widget = CreateControl(control, m_window.get(), *m_units);
        created.push_back(widget);
        if ((control.style & ControlStyle::Group) != 0) {
            closeGroup();
        }
        if (auto* radio = dynamic_cast<AutoRadioButton*>(widget)) {
            group.push_back(radio);
        }
        if (widget == nullptr || control.id == kNoControlId) {
            continue;
        }
        m_byId.emplace(control.id, widget);
        const int id = control.id;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            QObject::connect(button, &QAbstractButton::clicked, m_window.get(),
                             [this, id] { SendCommand(Notification::Clicked, id); });
        } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
            QObject::connect(box, &QComboBox::activated, m_window.get(),
                             [this, id] { SendCommand(Notification::SelChange, id); });
        }
    }
    closeGroup();
    m_controls.assign(created.begin(), created.end());
    // The first control of the template lies on top.
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
        if (*it != nullptr) {
            (*it)->raise();
        }
    }
}

void ModalDialog::DestroyWindow() {
    if (!m_window) {
        return;
    }
    if (!Dispatch(MessageKind::Destroy)) {
        OnDestroy();
    }
    for (const QPointer<WindowCtl>& control : m_attached) {
        if (control) {
            control->Detach();
        }
    }
    m_attached.clear();
    m_items.clear();
    m_byId.clear();
    m_controls.clear();
    m_window.reset();
}

void ModalDialog::EndDialog(int result) {
    m_result = result;
    if (m_window) {
        m_window->done(result);
    }
}

bool ModalDialog::UpdateData(bool saveAndValidate) {
    DataExchange exchange(*this, saveAndValidate);
    DoDataExchange(exchange);
    return true;
}

QDialog* ModalDialog::Window() const {
    return m_window.get();
}

QWidget* ModalDialog::ControlWidget(int id) const {
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

WindowCtl* ModalDialog::GetDlgItem(int id) {
    QWidget* widget = ControlWidget(id);
    if (widget == nullptr) {
        return nullptr;
    }
    std::unique_ptr<WindowCtl>& item = m_items[id];
    if (!item) {
        item = std::make_unique<WindowCtl>();
        item->Attach(widget, id);
    }
    return item.get();
}

bool ModalDialog::IsButtonChecked(int id) const {
    const auto* button = qobject_cast<const QAbstractButton*>(ControlWidget(id));
    return button != nullptr && button->isChecked();
}

void ModalDialog::CheckButton(int id, bool checked) {
    if (auto* button = qobject_cast<QAbstractButton*>(ControlWidget(id))) {
        button->setChecked(checked);
    }
}

void ModalDialog::SetWindowText(const QString& title) {
    if (m_window) {
        m_window->setWindowTitle(title);
    }
}

QString ModalDialog::GetWindowText() const {
    return m_window ? m_window->windowTitle() : QString();
}

void ModalDialog::SetIcon(IconHandle icon, bool bigIcon) {
    // Qt keeps one icon per window and picks the size it needs from it, so the large and the
    // small icon are the same icon.
    (void)bigIcon;
    if (m_window) {
        m_window->setWindowIcon(icon != nullptr ? *icon : QIcon());
    }
}

const DialogUnits& ModalDialog::Units() const {
    return *m_units;
}

void ModalDialog::SendCommand(int notification, int id) {
    if (Dispatch(MessageKind::Command, notification, id)) {
        return;
    }
    if (notification == Notification::Clicked && id == CommandId::Ok) {
        OnOK();
    } else if (notification == Notification::Clicked && id == CommandId::Cancel) {
        OnCancel();
    } else if (AppBase* app = AppBase::Current()) {
        app->Dispatch(MessageKind::Command, notification, id);
    }
}

void ModalDialog::DoDataExchange(DataExchange&) {}

bool ModalDialog::PreTranslateMessage(const WindowMessage& message) {
    if (message.type != MessageType::KeyDown) {
        return false;
    }
    if (message.wParam == VirtualKey::Return) {
        SendCommand(Notification::Clicked, CommandId::Ok);
        return true;
    }
    if (message.wParam == VirtualKey::Escape) {
        SendCommand(Notification::Clicked, CommandId::Cancel);
        return true;
    }
    const bool back = message.wParam == VirtualKey::Left || message.wParam == VirtualKey::Up;
    const bool forward = message.wParam == VirtualKey::Right || message.wParam == VirtualKey::Down;
    if ((back || forward) && (qobject_cast<QCheckBox*>(message.target) != nullptr ||
                              qobject_cast<QPushButton*>(message.target) != nullptr)) {
        return MoveInGroup(message.target, forward);
    }
    return false;
}

bool ModalDialog::MoveInGroup(const QWidget* from, bool forward) {
    const auto at = std::find(m_controls.begin(), m_controls.end(), from);
    if (at == m_controls.end()) {
        return false;
    }
    const auto& controls = m_template.controls;
    const auto startsGroup = [&controls](std::size_t i) {
        return (controls[i].style & ControlStyle::Group) != 0;
    };
    const auto self = static_cast<std::size_t>(at - m_controls.begin());
    std::size_t first = self;
    while (first > 0 && !startsGroup(first)) {
        --first;
    }
    std::size_t end = self + 1;
    while (end < controls.size() && !startsGroup(end)) {
        ++end;
    }
    const std::size_t size = end - first;
    for (std::size_t step = 1; step < size; ++step) {
        const std::size_t offset = (self - first + (forward ? step : size - step)) % size;
        const std::size_t i = first + offset;
        QWidget* next = m_controls[i];
        const ControlKind kind = controls[i].kind;
        if (next == nullptr || kind == ControlKind::Static || kind == ControlKind::GroupBox ||
            next->isHidden() || !next->isEnabled()) {
            continue;
        }
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return true; // alone in its group: the focus stays
}

bool ModalDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void ModalDialog::OnPaint() {
    if (m_window) {
        m_window->PaintDefault();
    }
}

void ModalDialog::OnDestroy() {}

void ModalDialog::OnOK() {
    UpdateData(true);
    EndDialog(CommandId::Ok);
}

void ModalDialog::OnCancel() {
    EndDialog(CommandId::Cancel);
}

void ModalDialog::Attached(WindowCtl& control) {
    m_attached.emplace_back(&control);
}

#include "window/ModalDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QIcon>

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
    return false;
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

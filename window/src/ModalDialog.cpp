// SPDX-License-Identifier: MIT
#include "window/ModalDialog.h"

#include <algorithm>
#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include "AutoRadioButton.h"
#include "ControlFactory.h"
#include "window/AccessibleControls.h"
#include "window/AppBase.h"
#include "window/ScreenPlacement.h"

namespace nvr::window {

// The Qt window of a ModalDialog. It offers every key press and release meant for itself or one
// of its controls to the dialog's pre-translation first, keeps Qt's own Enter and Esc handling
// (default button, reject) out, and turns a close request into the Cancel command.
class ModalDialog::DialogWindow : public QDialog {
public:
    explicit DialogWindow(ModalDialog& owner);
    ~DialogWindow() override;

    // The dialog's own painting of the paint request in progress.
    void PaintDefault();

    // Puts the window, not yet shown, centred on its screen and wholly inside the screen's free
    // area. When the controls need more room than that area gives, the window takes what there is
    // and its controls scroll, following the keyboard focus; when they fit nothing changes.
    void PlaceOnScreen();

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ScrollControls(QSize windowSize);

    ModalDialog& m_owner;
    QPointer<QScrollArea> m_scrollArea;
    QPaintEvent* m_paint = nullptr;
};

namespace {

bool IsEnterOrEscape(const QKeyEvent& event) {
    const int key = event.key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

} // namespace

ModalDialog::DialogWindow::DialogWindow(ModalDialog& owner) : m_owner(owner) {
    qApp->installEventFilter(this);
}

ModalDialog::DialogWindow::~DialogWindow() {
    qApp->removeEventFilter(this);
}

void ModalDialog::DialogWindow::PaintDefault() {
    if (m_paint != nullptr) {
        QDialog::paintEvent(m_paint);
    }
}

void ModalDialog::DialogWindow::PlaceOnScreen() {
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const std::optional<ScreenPlacement> placement = PlaceOnItsScreen(*this, size(), scrollBar);
    if (!placement) {
        return;
    }
    if (placement->scrollsX || placement->scrollsY) {
        ScrollControls(placement->windowSize);
    }
    move(placement->position);
}

void ModalDialog::DialogWindow::ScrollControls(QSize windowSize) {
    if (m_scrollArea) {
        return;
    }
    // The controls move, in their stacking order and each as shown or hidden as it was, onto one
    // client widget of the dialog's size, which the scroll area shows a part of. They stay in
    // this window, so the focus chain (the tab order) is untouched.
    auto* client = new QWidget(this);
    client->setFixedSize(size());
    const QObjectList children = this->children();
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget == client || widget->isWindow()) {
            continue;
        }
        const bool hidden = widget->isHidden();
        widget->setParent(client);
        widget->setVisible(!hidden);
    }
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->setWidget(client);
    setFixedSize(windowSize);
    m_scrollArea->setGeometry(rect());
    m_scrollArea->show();
    // A control reached with the keyboard comes into view.
    connect(qApp, &QApplication::focusChanged, m_scrollArea,
            [area = m_scrollArea.data(), client](QWidget*, QWidget* now) {
                if (now != nullptr && client->isAncestorOf(now)) {
                    area->ensureWidgetVisible(now);
                }
            });
}

void ModalDialog::DialogWindow::accept() {
    m_owner.SendCommand(Notification::Clicked, CommandId::Ok);
}

void ModalDialog::DialogWindow::reject() {
    m_owner.SendCommand(Notification::Clicked, CommandId::Cancel);
}

bool ModalDialog::DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
        return false;
    }
    auto* target = qobject_cast<QWidget*>(watched);
    if (target == nullptr || (target != this && !isAncestorOf(target))) {
        return false;
    }
    if (type == QEvent::KeyPress && !testAttribute(Qt::WA_KeyboardFocusChange)) {
        // The keyboard is in use: from now on the focused control shows its focus, whatever key
        // it was and whether or not the focus has moved yet.
        setAttribute(Qt::WA_KeyboardFocusChange);
        if (QWidget* focus = focusWidget()) {
            focus->update();
        }
    }
    // Offered at the key's first receiver only. Qt hands a key that its receiver leaves
    // unhandled on to the receiver's parent, and to nothing else; a key the user types starts at
    // the window's focus widget, or at the window when no control has focus. So a key that
    // reaches a parent of the focus widget has come up from below, where it was offered; a key
    // the program sends to some other control starts there and is offered there.
    const QWidget* focus = focusWidget();
    if (focus != nullptr && target != focus && target->isAncestorOf(focus)) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);

    WindowMessage message;
    message.target = target;
    message.type = type == QEvent::KeyPress ? MessageType::KeyDown : MessageType::KeyUp;
    message.wParam = VirtualKeyFromEvent(key);
    return m_owner.PreTranslateMessage(message);
}

void ModalDialog::DialogWindow::keyPressEvent(QKeyEvent* event) {
    // Whatever Enter and Esc do in a dialog happens in the pre-translation; here they end.
    if (IsEnterOrEscape(*event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ModalDialog::DialogWindow::closeEvent(QCloseEvent* event) {
    // The close box, the window menu and Alt+F4: the dialog decides through its Cancel command.
    event->ignore();
    m_owner.SendCommand(Notification::Clicked, CommandId::Cancel);
}

void ModalDialog::DialogWindow::paintEvent(QPaintEvent* event) {
    m_paint = event;
    if (!m_owner.Dispatch(MessageKind::Paint)) {
        QDialog::paintEvent(event);
    }
    m_paint = nullptr;
}

ModalDialog::ModalDialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : m_template(dialogTemplate), m_parent(parent) {}

ModalDialog::~ModalDialog() {
    TearDownWindow();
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
    InstallAccessibleControls();
    m_window = std::make_unique<DialogWindow>(*this);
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
    if (m_parent) {
        // The parent is the window's owner for the window system only, never its Qt parent.
        m_window->winId();
        if (QWindow* owner = m_parent->window()->windowHandle()) {
            m_window->windowHandle()->setTransientParent(owner);
        }
    }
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
    TearDownWindow();
}

void ModalDialog::TearDownWindow() {
    if (!m_window) {
        return;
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

void ModalDialog::SetIcon(const IconHandle& icon, bool bigIcon) {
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

} // namespace nvr::window

#include "window/DialogWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>

#include "window/ModalDialog.h"

namespace {

bool IsEnterOrEscape(const QKeyEvent& event) {
    const int key = event.key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

} // namespace

DialogWindow::DialogWindow(ModalDialog& owner, QWidget* parent) : QDialog(parent), m_owner(owner) {
    qApp->installEventFilter(this);
}

DialogWindow::~DialogWindow() {
    qApp->removeEventFilter(this);
}

void DialogWindow::PaintDefault() {
    if (m_paint != nullptr) {
        QDialog::paintEvent(m_paint);
    }
}

void DialogWindow::accept() {
    m_owner.SendCommand(Notification::Clicked, CommandId::Ok);
}

void DialogWindow::reject() {
    m_owner.SendCommand(Notification::Clicked, CommandId::Cancel);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
        return false;
    }
    auto* target = qobject_cast<QWidget*>(watched);
    if (target == nullptr || (target != this && !isAncestorOf(target))) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const bool handedOn = event == m_offeredEvent && m_offeredTarget && target != m_offeredTarget &&
                          target->isAncestorOf(m_offeredTarget) &&
                          key.timestamp() == m_offeredTimestamp;
    // The window is the last stop of a key handed on: whatever comes after it is a new key.
    const bool lastStop = target == this;
    m_offeredEvent = lastStop ? nullptr : event;
    m_offeredTarget = lastStop ? nullptr : target;
    m_offeredTimestamp = key.timestamp();
    if (handedOn) {
        return false;
    }

    WindowMessage message;
    message.target = target;
    message.type = type == QEvent::KeyPress ? MessageType::KeyDown : MessageType::KeyUp;
    message.wParam = VirtualKeyFromEvent(key);
    return m_owner.PreTranslateMessage(message);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    // Whatever Enter and Esc do in a dialog happens in the pre-translation; here they end.
    if (IsEnterOrEscape(*event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The close box, the window menu and Alt+F4: the dialog decides through its Cancel command.
    event->ignore();
    m_owner.SendCommand(Notification::Clicked, CommandId::Cancel);
}

void DialogWindow::paintEvent(QPaintEvent* event) {
    m_paint = event;
    if (!m_owner.Dispatch(MessageKind::Paint)) {
        QDialog::paintEvent(event);
    }
    m_paint = nullptr;
}

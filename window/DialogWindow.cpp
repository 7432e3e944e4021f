#include "window/DialogWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include "window/ModalDialog.h"
#include "window/ScreenPlacement.h"

namespace {

// The frame that desktops commonly put around a dialog: a title bar and thin borders. Assumed where
// the window system tells the frame only once the window is shown.
constexpr QMargins kAssumedFrame(4, 32, 4, 4);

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

void DialogWindow::PlaceOnScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    QMargins frame;
    if (QWindow* native = windowHandle()) {
        frame = native->frameMargins();
    }
    if (frame.isNull()) {
        frame = kAssumedFrame;
    }
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const nvr::window::ScreenPlacement placement =
        nvr::window::PlaceOnScreen(size(), frame, screen->availableGeometry(), scrollBar);
    if (placement.scrollsX || placement.scrollsY) {
        ScrollControls(placement.windowSize);
    }
    move(placement.position);
}

QScrollArea* DialogWindow::ScrollArea() const {
    return m_scrollArea.data();
}

void DialogWindow::ScrollControls(QSize windowSize) {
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
    if (type == QEvent::KeyPress && !testAttribute(Qt::WA_KeyboardFocusChange)) {
        // The keyboard is in use: from now on the focused control shows its focus, whatever key
        // it was and whether or not the focus has moved yet.
        setAttribute(Qt::WA_KeyboardFocusChange);
        if (QWidget* focus = focusWidget()) {
            focus->update();
        }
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

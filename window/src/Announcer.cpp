// SPDX-License-Identifier: MIT
#include "window/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QTimer>

namespace nvr::window {

namespace {

// A notification named by the message. Orca reads a notification out when it is shown, which a
// show event tells it (Qt's bridge to AT-SPI carries that event as a "showing" state change).
class AccessibleAnnouncer : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncer(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<const Announcer*>(widget())->Message()
                                      : QAccessibleWidget::text(t);
    }

    // The application, as for a window of its own. A screen reader says a notification inside a
    // dialog after the dialog's title and every label in it (Orca 43 puts the ancestors of a
    // notification before it when its window is a dialog); one whose parent is the application
    // it says alone, wherever the focus is. The notification is no child of its widget's window
    // for screen readers, then: no one moves to it, it is only heard.
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    }
};

QAccessibleInterface* InterfaceFor(const QString&, QObject* object) {
    if (auto* announcer = dynamic_cast<Announcer*>(object)) {
        return new AccessibleAnnouncer(announcer);
    }
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(&InterfaceFor);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(0, 0);
}

void Announcer::Announce(const QString& message) {
    if (message.isEmpty() || m_then.contains(message)) {
        return;
    }
    if (m_first.isEmpty() && m_then.isEmpty()) {
        QTimer::singleShot(0, this, &Announcer::Speak);
    }
    m_then << message;
}

void Announcer::AnnounceFirst(const QString& message) {
    if (message.isEmpty()) {
        return;
    }
    if (m_first.isEmpty() && m_then.isEmpty()) {
        QTimer::singleShot(0, this, &Announcer::Speak);
    }
    m_first.prepend(message);
}

void Announcer::Speak() {
    m_message = (m_first + m_then).join(' ');
    m_first.clear();
    m_then.clear();
    if (m_message.isEmpty() || !QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace nvr::window

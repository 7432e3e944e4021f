// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace nvr::window {

// Has the screen reader say a message without moving the focus: an object in the window whose role
// is a notification, which screen readers read out each time it is shown. It takes no room and
// draws nothing; what it says, a sighted user sees elsewhere in the window. What is asked within
// one turn of the event loop is said at once, as one message, so that a later part does not cut
// off an earlier one.
class Announcer : public QWidget {
public:
    explicit Announcer(QWidget* parent);

    // Says `message` after whatever is already due; an empty message adds nothing.
    void Announce(const QString& message);
    // Says `message` before whatever else is due in this turn, even what was asked first.
    void AnnounceFirst(const QString& message);
    // The last message said, whole.
    QString Message() const { return m_message; }

private:
    void Speak();

    QStringList m_first;
    QStringList m_then;
    QString m_message;
};

} // namespace nvr::window

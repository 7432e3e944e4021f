// SPDX-License-Identifier: MIT
#include "window/WindowCtl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>

#include "window/StaticText.h"

namespace nvr::window {

WindowCtl::WindowCtl() = default;

WindowCtl::~WindowCtl() {
    Detach();
}

// Any earlier widget is released first, so one wrapper filters at most one widget at a time;
// through the filter, that widget's paint events reach OnPaint.
void WindowCtl::Attach(QWidget* widget, int id) {
    Detach();
    m_widget = widget;
    m_id = id;
    if (widget != nullptr) {
        widget->installEventFilter(this);
    }
}

// Also run by the destructor, so the widget is left with no filter pointing at a deleted wrapper;
// afterwards the wrapper holds no widget and id 0.
void WindowCtl::Detach() {
    if (m_widget) {
        m_widget->removeEventFilter(this);
    }
    m_widget = nullptr;
    m_id = 0;
}

void WindowCtl::Show(bool show) {
    if (m_widget) {
        m_widget->setVisible(show);
    }
}

bool WindowCtl::IsVisible() const {
    // Tests the widget's own hidden flag, so a control that was not hidden itself counts as
    // visible even while its window is not shown.
    return m_widget && !m_widget->isHidden();
}

void WindowCtl::Enable(bool enable) {
    if (m_widget) {
        m_widget->setEnabled(enable);
    }
}

bool WindowCtl::IsEnabled() const {
    return m_widget && m_widget->isEnabled();
}

void WindowCtl::SetText(const QString& text) {
    QWidget* widget = m_widget;
    // StaticText is tried first so that its change is announced; any widget kind not listed is
    // left unchanged.
    if (auto* shown = dynamic_cast<StaticText*>(widget)) {
        shown->SetShownText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    }
    // A drop-down list's text is its selected entry; it is changed by selecting.
}

void WindowCtl::SetText(std::wstring_view text) {
    SetText(QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size())));
}

QString WindowCtl::Text() const {
    QWidget* widget = m_widget;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        return group->title();
    }
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        return box->currentIndex() < 0 ? QString() : box->currentText();
    }
    return {};
}

// Cuts the text to at most maxLength UTF-16 units, and a negative limit gives an empty string.
QString WindowCtl::Text(int maxLength) const {
    QString text = Text();
    if (text.size() <= maxLength) {
        return text;
    }
    qsizetype length = maxLength < 0 ? 0 : maxLength;
    // A cut that would split a surrogate pair drops the whole pair: with maxLength 3, and the
    // third and fourth units forming one pair, only two units are kept.
    if (length > 0 && text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate()) {
        --length;
    }
    text.truncate(length);
    return text;
}

// By default the widget paints itself as usual.
bool WindowCtl::OnPaint(QPaintEvent&) {
    return false;
}

bool WindowCtl::eventFilter(QObject* watched, QEvent* event) {
    // Only paint events of the attached widget go to OnPaint; when it returns true, the widget's
    // own painting is skipped.
    if (watched == m_widget && event->type() == QEvent::Paint) {
        return OnPaint(static_cast<QPaintEvent&>(*event));
    }
    return QObject::eventFilter(watched, event);
}

} // namespace nvr::window

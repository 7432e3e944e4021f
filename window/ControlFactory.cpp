#include "window/ControlFactory.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "window/DialogStyle.h"
#include "window/GroupFrame.h"

namespace {

// Dialog units of a drop-down list's closed selection field.
constexpr int kClosedComboHeight = 12;

// A drop-down list that makes its popup only when it first drops down. QComboBox answers a
// change of style by making its popup at once, only to restyle it; every list here gets the
// dialog style as it is created, and making all of their popups then more than doubled a
// window's start-up. A popup made later takes the list's style by itself.
class DropDownList : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::StyleChange && findChild<QAbstractItemView*>() == nullptr) {
            QWidget::changeEvent(event);
            return;
        }
        QComboBox::changeEvent(event);
    }
};

bool Has(const ControlTemplate& control, std::uint32_t style) {
    return (control.style & style) != 0;
}

Qt::Alignment HorizontalAlignment(const ControlTemplate& control) {
    if (Has(control, ControlStyle::AlignCenter)) {
        return Qt::AlignHCenter;
    }
    if (Has(control, ControlStyle::AlignRight)) {
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

QWidget* CreateWidget(const ControlTemplate& control, QWidget* parent, const DialogUnits& units) {
    const QString text = QString::fromStdString(control.text);
    switch (control.kind) {
    case ControlKind::RadioButton: {
        auto* radio = new AutoRadioButton(text, parent);
        radio->setAutoExclusive(false);
        return radio;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text, parent);
        // Enter must never press a button by itself; the dialog decides what Enter does.
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }
    case ControlKind::GroupBox: {
        auto* group = new GroupFrame(text, parent);
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        return group;
    }
    case ControlKind::Static: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        const bool oneLine = Has(control, ControlStyle::CenterVertically);
        label->setAlignment(HorizontalAlignment(control) |
                            (oneLine ? Qt::AlignVCenter : Qt::AlignTop));
        label->setWordWrap(!oneLine);
        // Clicks on a static text go to whatever lies beneath it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(text, parent);
        if (Has(control, ControlStyle::ReadOnly)) {
            edit->setReadOnly(true);
            // A read-only field shows the window's colour, not that of a field to type in.
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            edit->setPalette(palette);
        }
        edit->setFrame(Has(control, ControlStyle::Border));
        edit->setAlignment(HorizontalAlignment(control) | Qt::AlignVCenter);
        return edit;
    }
    case ControlKind::ComboBox: {
        auto* box = new DropDownList(parent);
        box->setEditable(false);
        box->setInsertPolicy(QComboBox::NoInsert);
        const int closed = units.ToPixelsY(kClosedComboHeight);
        const int itemHeight = box->fontMetrics().height() + 2;
        box->setMaxVisibleItems(
            std::max(1, (units.ToPixelsY(control.height) - closed) / std::max(1, itemHeight)));
        return box;
    }
    }
    return nullptr;
}

Qt::FocusPolicy FocusPolicy(const ControlTemplate& control) {
    switch (control.kind) {
    case ControlKind::Static:
    case ControlKind::GroupBox:
        return Qt::NoFocus;
    case ControlKind::RadioButton:
        return Qt::ClickFocus; // never a tab stop
    default:
        return Has(control, ControlStyle::TabStop) ? Qt::StrongFocus : Qt::ClickFocus;
    }
}

} // namespace

void AutoRadioButton::nextCheckState() {
    for (const QPointer<AutoRadioButton>& other : m_group) {
        if (other && other != this) {
            other->setChecked(false);
        }
    }
    setChecked(true);
}

void AutoRadioButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    const auto self = std::find(m_group.begin(), m_group.end(), this);
    if ((!back && !forward) || self == m_group.end()) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(m_group.size());
    std::ptrdiff_t index = self - m_group.begin();
    for (std::ptrdiff_t step = 1; step < count; ++step) {
        index = (index + (back ? count - 1 : 1)) % count;
        AutoRadioButton* next = m_group[static_cast<std::size_t>(index)];
        if (next != nullptr && next->isVisibleTo(parentWidget()) && next->isEnabled()) {
            next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            next->click();
            break;
        }
    }
    event->accept();
}

QWidget* CreateControl(const ControlTemplate& control, QWidget* parent, const DialogUnits& units) {
    QWidget* widget = CreateWidget(control, parent, units);
    if (widget == nullptr) {
        return nullptr;
    }
    QRect geometry = units.ToPixels(control.x, control.y, control.width, control.height);
    if (control.kind == ControlKind::ComboBox) {
        geometry.setHeight(std::min(geometry.height(), units.ToPixelsY(kClosedComboHeight)));
    }
    widget->setStyle(DialogStyle::Instance());
    widget->setGeometry(geometry);
    widget->setFocusPolicy(FocusPolicy(control));
    widget->setEnabled(!Has(control, ControlStyle::Disabled));
    widget->setVisible(Has(control, ControlStyle::Visible));
    if (control.id != kNoControlId) {
        widget->setObjectName(QString::number(control.id));
    }
    if (!control.description.empty()) {
        widget->setAccessibleName(QString::fromStdString(control.description));
    }
    return widget;
}

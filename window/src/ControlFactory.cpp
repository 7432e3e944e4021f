// SPDX-License-Identifier: MIT
#include "ControlFactory.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "AutoRadioButton.h"
#include "GroupFrame.h"
#include "window/DialogStyle.h"
#include "window/DropDownList.h"
#include "window/StaticText.h"

namespace nvr::window {

namespace {

// Dialog units of a drop-down list's closed selection field.
constexpr int kClosedComboHeight = 12;

// True when any bit of `style` is set.
bool Has(const ControlTemplate& control, std::uint32_t style) {
    return (control.style & style) != 0;
}

// Centre wins when both centre and right are set; neither gives left.
Qt::Alignment HorizontalAlignment(const ControlTemplate& control) {
    if (Has(control, ControlStyle::AlignCenter)) {
        return Qt::AlignHCenter;
    }
    if (Has(control, ControlStyle::AlignRight)) {
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

// Only builds the widget for its kind; placing, focus, state and names are set by CreateControl.
// An unhandled kind gives null.
QWidget* CreateWidget(const ControlTemplate& control, QWidget* parent, const DialogUnits& units) {
    const QString text = QString::fromStdString(control.text);
    switch (control.kind) {
    case ControlKind::RadioButton: {
        return new AutoRadioButton(text, parent);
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
        // Clicks pass through the frame to whatever lies beneath it.
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        return group;
    }
    case ControlKind::Static: {
        auto* label = new StaticText(parent);
        // Plain text, so the template's text is never read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        // CenterVertically means one line: centred vertically and not wrapped; otherwise the text
        // sits at the top and wraps.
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
        // A frame is drawn only with the Border style.
        edit->setFrame(Has(control, ControlStyle::Border));
        edit->setAlignment(HorizontalAlignment(control) | Qt::AlignVCenter);
        return edit;
    }
    case ControlKind::ComboBox: {
        auto* box = new DropDownList(parent);
        box->setEditable(false);
        box->setInsertPolicy(QComboBox::NoInsert);
        // The template height covers the closed field and the dropped list together, so the
        // visible entries are (template height - closed height) / entry height, at least 1: 100
        // px, 20 px closed and 16 px per entry give 5. An entry counts as font height + 2.
        const int closed = units.ToPixelsY(kClosedComboHeight);
        const int itemHeight = box->fontMetrics().height() + 2;
        box->setMaxVisibleItems(
            std::max(1, (units.ToPixelsY(control.height) - closed) / std::max(1, itemHeight)));
        return box;
    }
    }
    return nullptr;
}

// Static texts and frames never take focus; other controls are Tab stops only with TabStop, else
// they take focus only by click.
Qt::FocusPolicy FocusPolicy(const ControlTemplate& control) {
    switch (control.kind) {
    case ControlKind::Static:
    case ControlKind::GroupBox:
        return Qt::NoFocus;
    case ControlKind::RadioButton:
        return Qt::ClickFocus; // until its group gives its one Tab stop (AutoRadioButton)
    default:
        return Has(control, ControlStyle::TabStop) ? Qt::StrongFocus : Qt::ClickFocus;
    }
}

} // namespace

QWidget* CreateControl(const ControlTemplate& control, QWidget* parent, const DialogUnits& units) {
    QWidget* widget = CreateWidget(control, parent, units);
    if (widget == nullptr) {
        return nullptr;
    }
    // The template's dialog units become pixels; a drop-down list is cut to the closed field's
    // height, its template height serving only for the list size set in CreateWidget.
    QRect geometry = units.ToPixels(control.x, control.y, control.width, control.height);
    if (control.kind == ControlKind::ComboBox) {
        geometry.setHeight(std::min(geometry.height(), units.ToPixelsY(kClosedComboHeight)));
    }
    // Every control gets the one shared DialogStyle.
    widget->setStyle(DialogStyle::Instance());
    widget->setGeometry(geometry);
    widget->setFocusPolicy(FocusPolicy(control));
    widget->setEnabled(!Has(control, ControlStyle::Disabled));
    // Shown only with the Visible style, hidden otherwise.
    widget->setVisible(Has(control, ControlStyle::Visible));
    if (control.id != kNoControlId) {
        // The id in decimal, e.g. 1001 gives "1001"; a control with kNoControlId gets no object
        // name.
        widget->setObjectName(QString::number(control.id));
    }
    if (!control.description.empty()) {
        // This name is what the accessible interfaces report ahead of the shown text.
        widget->setAccessibleName(QString::fromStdString(control.description));
    }
    return widget;
}

} // namespace nvr::window

// SPDX-License-Identifier: MIT
#include "FormRows.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QStringList>

#include "Texts.h"
#include "planner/Contrast.h"
#include "window/StaticText.h"

namespace nvr::planner {

namespace {

// Marks the labels made by MakeFaultLabel, so that a form finds its faults to colour them.
constexpr char kFaultProperty[] = "nvrFault";

// The colour is read from the parent's palette rather than the label's own, so a label coloured
// again after a palette change starts from the parent's current background; only WindowText
// differs in the copy it gets.
void ColourFault(QLabel* label) {
    QPalette palette = label->parentWidget()->palette();
    palette.setColor(QPalette::WindowText, FaultColour(palette));
    label->setPalette(palette);
}

} // namespace

nvr::window::StaticText* MakeFaultLabel(const QString& accessibleName, QWidget* parent) {
    auto* label = new nvr::window::StaticText(parent);
    label->setObjectName(accessibleName);
    label->setAccessibleName(accessibleName);
    // A fault quotes what the user typed: shown as typed, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setVisible(false);
    // ColourFaultsIn finds fault labels by this property alone, so a label made any other way
    // keeps its ordinary colour.
    label->setProperty(kFaultProperty, true);
    return label;
}

void ColourFaultsIn(const QWidget* root) {
    // findChildren searches every descendant, not only direct children, so fault labels nested in
    // inner widgets and layouts of the form are coloured too.
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->property(kFaultProperty).toBool()) {
            ColourFault(label);
        }
    }
}

nvr::window::StaticText* MakeFigure(const QString& accessibleName, QWidget* parent) {
    auto* label = new nvr::window::StaticText(parent);
    label->setObjectName(accessibleName);
    label->setAccessibleName(accessibleName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

void AddRow(QFormLayout* form, const QString& label, QWidget* field, QLabel* fault) {
    auto* title = new QLabel(label, form->parentWidget());
    title->setBuddy(field);
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    // Stretch 1 gives the fault label the width the field leaves over, so a long fault wraps
    // beside the field.
    row->addWidget(fault, 1);
    form->addRow(title, row);
}

void ShowFaultTexts(nvr::window::StaticText* label, QWidget* field, const QStringList& lines) {
    // One fault per line on screen; an empty list hides the label.
    label->SetShownText(lines.join('\n'));
    label->setVisible(!lines.isEmpty());
    // The description joins the faults with spaces, so it is read aloud as one passage; with no
    // faults it becomes empty and the field stops announcing the old ones.
    field->setAccessibleDescription(lines.join(' '));
}

void ShowFaults(nvr::window::StaticText* label, QWidget* field,
                const std::vector<const plan::PlanError*>& errors) {
    QStringList lines;
    for (const plan::PlanError* error : errors) {
        lines << ToQString(error->message);
    }
    ShowFaultTexts(label, field, lines);
}

} // namespace nvr::planner

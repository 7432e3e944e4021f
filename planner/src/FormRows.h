// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include <QString>

#include "plan/PlanError.h"

class QFormLayout;
class QLabel;
class QWidget;

namespace nvr::window {
class StaticText;
}

// The pieces the planner's forms are built of: a field with its fault in words beside it, and a
// figure of the results, each read out by screen readers as what it is.
namespace nvr::planner {

// A label for a fault, hidden while there is none, read out by screen readers.
nvr::window::StaticText* MakeFaultLabel(const QString& accessibleName, QWidget* parent);
// Colours every fault label below `root` in red words, readable on the window's background of the
// palette each label's parent has now: called when a form is built and whenever its palette
// changes.
void ColourFaultsIn(const QWidget* root);

// A result: its accessible name says what it is, and screen readers read its text as its value
// (a plain label's accessible name would replace the figure). The figure is plain text, neither
// selectable nor sent as a change of text: a selectable label reports each change of its text,
// Orca does not say those of a label, and the twenty of them at each edit flooded its queue until
// it dropped the notification that says the new figures. It wraps at spaces, so that in a wider
// font the results take more lines, never more width than the page.
nvr::window::StaticText* MakeFigure(const QString& accessibleName, QWidget* parent);

// A row of a form: its label, the buddy of the field itself (not of a row around it, which takes
// no focus), so that the label's letter takes the focus to the field and screen readers read the
// label as the field's name; and the field with the fault beside it. Label and field are
// siblings, since Qt looks for a field's label among its siblings only.
void AddRow(QFormLayout* form, const QString& label, QWidget* field, QLabel* fault);

// Shows the faults beside the field and makes them the field's description, which a screen reader
// reads with the field (a label beside a field is not linked to it).
void ShowFaults(nvr::window::StaticText* label, QWidget* field,
                const std::vector<const plan::PlanError*>& errors);
// The same for faults in words of the planner's own.
void ShowFaultTexts(nvr::window::StaticText* label, QWidget* field, const QStringList& lines);

} // namespace nvr::planner
